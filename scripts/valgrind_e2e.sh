#!/usr/bin/env bash
# One run of the real program under valgrind memcheck in an 80x25 tmux pane:
# About, a formulary page, a vent calculation, the filter menu, then quit.
# Fails on any memory error, on a definite leak, or if the run goes wrong.
#   scripts/valgrind_e2e.sh [path/to/kaldorex]   (default: builds build/kaldorex)
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -ge 1 ]]; then
  bin=$(realpath "$1")
else
  build=${BUILD:-build}
  [[ -f $build/CMakeCache.txt ]] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target kaldorex -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
  bin=$(realpath "$build/kaldorex")
fi
command -v valgrind >/dev/null || { echo "valgrind_e2e.sh: valgrind is not installed" >&2; exit 1; }
command -v tmux >/dev/null || { echo "valgrind_e2e.sh: tmux is not installed" >&2; exit 1; }
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# shellcheck source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/tmux_work.sh"
# The program's memory file goes to the work folder, never the user's.
export XDG_STATE_HOME="$work/state"
fail() {
  echo "valgrind_e2e: $*" >&2
  [[ -f $work/valgrind.log ]] && tail -40 "$work/valgrind.log" >&2
  exit 1
}

cat >"$work/run.sh" <<RUN
valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --track-origins=yes --log-file="$work/valgrind.log" "$bin"
echo \$? >"$work/status"
exec sleep 600
RUN
tm new-session -d -s vg -x 80 -y 25 -c "$work" "env XDG_STATE_HOME='$XDG_STATE_HOME' bash $work/run.sh"

screen() { tm capture-pane -p -t vg 2>/dev/null || true; }
# Valgrind is slow: up to 60 s for each screen.
wait_for() {
  for _ in $(seq 600); do
    if screen | grep -qF -- "$1"; then return 0; fi
    [[ -s $work/status ]] && fail "the program ended (status $(cat "$work/status")) before showing: $1"
    sleep 0.1
  done
  screen >&2
  fail "timed out waiting for: $1"
}
keys() { tm send-keys -t vg "$@"; }
line() {  # a typed value and Enter, once its prompt shows
  wait_for "$1"
  keys -l "$2"
  keys Enter
}

wait_for "MENU PRINCIPAL"
keys 8
wait_for "Barre espace pour retour menu."
keys Space
wait_for "MENU PRINCIPAL"
keys 6
wait_for "9)   Retour au menu principal"
keys 1
wait_for "barre espace"
keys 9  # ignored by a page
keys Space
sleep 1
keys Space Space Space Space Space Space
sleep 1
wait_for "9)   Retour au menu principal"
keys 9
wait_for "MENU PRINCIPAL"
keys 3
wait_for "5)           Retour au menu principal"
keys 1
line "Section de l'évent (cm²)" 40
line "Fréquence de résonance de l'enceinte" 35
line "Volume intérieur de l'enceinte" 60
wait_for "L2="
keys 5
wait_for "MENU PRINCIPAL"
keys 4
wait_for "6°)"
keys 6
wait_for "MENU PRINCIPAL"
keys 7

for _ in $(seq 600); do
  [[ -s $work/status ]] && break
  sleep 0.1
done
[[ -s $work/status ]] || fail "the program did not end"
status=$(cat "$work/status")
grep -q "ERROR SUMMARY: 0 errors" "$work/valgrind.log" || fail "memcheck reported errors"
[[ $status == 0 ]] || fail "exit status $status (99: memcheck found errors or a definite leak)"
grep -E "definitely lost|ERROR SUMMARY|in use at exit" "$work/valgrind.log" | sed 's/^==[0-9]*== */  /'
echo "valgrind_e2e: no memory error and no definite leak"
