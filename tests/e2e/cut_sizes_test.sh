#!/usr/bin/env bash
# Main-menu entry 2 end to end in a real terminal: the cabinet for a 20 cm
# driver, 40 L, 2.2 cm wood and 2 cm margins proposes its range of heights;
# 58.5 (the display, below the stored minimum) is refused, 60 gives the cut
# list, another height of 65 rewrites it; footer key 2 leads to the main
# menu and its key 7 quits with status 0.
set -euo pipefail

bin=${1:?usage: cut_sizes_test.sh /path/to/kaldorex}
command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 1; }

work=$(mktemp -d)
socket="kaldorex-cuts-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

screen() { tm capture-pane -p -t cuts 2>/dev/null || true; }

# Waits up to 10 s for the pane to show a text.
wait_for() {
  local text=$1
  for _ in $(seq 100); do
    if screen | grep -qF -- "$text"; then return 0; fi
    if [[ -s "$work/status" ]]; then
      echo "the program ended with status $(cat "$work/status") before showing: $text" >&2
      cat "$work/stderr" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "timed out waiting for: $text" >&2
  screen >&2
  exit 1
}

# Types a line and Enter; the program queues keys typed ahead.
type_line() {
  tm send-keys -t cuts -l -- "$1"
  tm send-keys -t cuts Enter
}

# Compares rows of the pane, trailing blanks dropped, with "row|text" lines.
failed=0
expect_rows() {
  local rows line row want got
  mapfile -t rows < <(screen | sed 's/ *$//')
  while IFS= read -r line; do
    row=${line%%|*}
    want=${line#*|}
    got=${rows[$((row - 1))]:-}
    if [[ "$got" != "$want" ]]; then
      echo "row $row:" >&2
      echo "  want [$want]" >&2
      echo "  got  [$got]" >&2
      failed=1
    fi
  done
  if ((failed)); then
    screen >&2
    exit 1
  fi
}

# Waits for the program to end after the last key and checks status 0.
expect_exit() {
  for _ in $(seq 100); do
    [[ -s "$work/status" ]] && break
    sleep 0.1
  done
  [[ -s "$work/status" ]] || { echo "the program did not quit on $1" >&2; exit 1; }
  local status
  status=$(cat "$work/status")
  [[ "$status" == 0 ]] || { echo "exit status $status" >&2; exit 1; }
}

export LANG=C.UTF-8 LC_ALL=C.UTF-8
tm new-session -d -s cuts -x 80 -y 25 \
  "TERM=xterm-256color '$bin' 2> '$work/stderr'; echo \$? > '$work/status'"

wait_for "2)   COTES MENUISERIE à volume connu"
tm send-keys -t cuts 2
wait_for "Diamètre de découpe du HP (cm)?"
type_line 20
wait_for "Volume intérieur de l'enceinte souhaité (L) ?"
type_line 40
wait_for "Epaisseur du bois utilisé (cm) (typ:2.2) ?"
type_line 2.2
wait_for "d intérieure de chaque côté du HP (cm) (typ:2) ?"
type_line 2
wait_for "Hauteur extérieure choisie (cm) ?"
type_line 58.5
wait_for " Hors intervalle"
type_line 60
wait_for "3:Quitter  -------"

expect_rows <<'ROWS'
1|                   ***** CALCULS DE COTES DE DECOUPE *****
2|
3|  Volumes de compensation Vcomp à ajouter à Vo(L) avant calculs
4|     Bass-reflex => amortissement léger et Vcomp=1 à 2L
5|     Close => amortissement plus conséquent et Vcomp de l'ordre de 0,2 Vo
6|
7|
8|    Diamètre de découpe du HP (cm)? 20
9|    Volume intérieur de l'enceinte souhaité (L) ? 40
10|    Epaisseur du bois utilisé (cm) (typ:2.2) ? 2.2
11|    d intérieure de chaque côté du HP (cm) (typ:2) ? 2
12|Hauteur extérieure possible      minimale :  58.5 cm   maximale :  68.5 cm
13|Profondeur intérieure correspondante         30.8 cm               26.0 cm
14|
15|         Hauteur extérieure choisie (cm) ? 60
16|
17|     Cotes de découpe exprimées en cm
18|
19|             Face avant et face arrière          60.0 X  28.4
20|             Face supérieure et face inférieure  24.0 X  30.0
21|             Faces latérales                     60.0 X  30.0
22|
23|
24|  -------  1:Autre hauteur     2:Menu principal    3:Quitter  -------
25|
ROWS

tm send-keys -t cuts 1
type_line 65
wait_for "65.0 X  28.4"

expect_rows <<'ROWS'
15|         Hauteur extérieure choisie (cm) ? 65
19|             Face avant et face arrière          65.0 X  28.4
20|             Face supérieure et face inférieure  24.0 X  27.5
21|             Faces latérales                     65.0 X  27.5
24|  -------  1:Autre hauteur     2:Menu principal    3:Quitter  -------
25|
ROWS

tm send-keys -t cuts 2
wait_for "MENU PRINCIPAL"
tm send-keys -t cuts 7
expect_exit "main-menu key 7"
echo "cut sizes e2e: ok"
