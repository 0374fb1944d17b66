#!/usr/bin/env bash
# The terminal handed back on every way out (signals, a fatal signal, the
# terminal going away), Ctrl+Z and fg, a locale without UTF-8, and a start
# without a terminal.
set -euo pipefail

bin=${1:?usage: terminal_test.sh /path/to/kaldorex}
name=terminal
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

menu_entry="8)   A propos de..."

# --- Signals that end the program: the terminal is given back, the screen
# is left alone, and the status says which signal it was.
for case in TERM:143 HUP:129 QUIT:131 SEGV:139; do
  sig=${case%%:*} want=${case##*:}
  s=sig${sig,,}
  start "$s"
  wait_for "$s" "$menu_entry"
  kill -s "$sig" "$(pid_of "$s")"
  status=$(wait_exit "$s")
  # A sanitizer build hands SIGSEGV on to the sanitizer, which reports it and
  # exits in its own way.
  if [[ $sig == SEGV ]] && grep -q Sanitizer "$work/$s.stderr"; then want=$status; fi
  [[ "$status" == "$want" ]] || fail "SIG$sig: exit status $status, want $want"
  check_handed_back "$s"
  expect_at "$s" 20 15 "$menu_entry"
done

# --- The terminal goes away (SIGHUP ignored, so the program sees the end of
# its input): it ends as if quit, with status 0.
start gone nohup
wait_for gone "$menu_entry"
tm kill-pane -t gone
[[ "$(wait_exit gone gone)" == 0 ]] || fail "end of input: exit status $(cat "$work/gone.status")"

# --- Ctrl+Z under a job-control shell: the terminal is given back while the
# program is stopped; fg brings raw mode and the whole screen back.
tm new-session -d -s job -x 80 -y 25 -c "$work" "env PS1='$ ' bash --norc --noprofile -i"
# (The status is written inside the job: the shell itself would write it at
# the stop, and carry on.)
tm send-keys -t job "stty -g > job.before; bash -c '\"$bin\"; echo \$? > job.status'" Enter
wait_for job "$menu_entry"
menu_picture=$(tm capture-pane -p -e -t job)
tm send-keys -t job C-z
wait_for job "Stopped"
[[ "$(tm display -p -t job '#{cursor_flag} #{wrap_flag}')" == "1 1" ]] ||
  fail "Ctrl+Z: cursor or autowrap not given back"
tm send-keys -t job "stty -g > job.stopped" Enter
for _ in $(seq 200); do [[ -s "$work/job.stopped" ]] && break; sleep 0.05; done
cmp -s "$work/job.before" "$work/job.stopped" || fail "Ctrl+Z: modes not restored"
tm send-keys -t job "fg" Enter
wait_for job "$menu_entry"
for _ in $(seq 200); do
  [[ "$(tm capture-pane -p -e -t job)" == "$menu_picture" ]] && break
  sleep 0.05
done
[[ "$(tm capture-pane -p -e -t job)" == "$menu_picture" ]] || fail "fg: menu not repainted whole"
[[ "$(tm display -p -t job '#{cursor_flag} #{wrap_flag}')" == "0 0" ]] ||
  fail "fg: raw screen modes not back"
tm send-keys -t job 8
wait_for job "Barre espace pour retour menu."  # keys are read again
tm send-keys -t job Space 7
for _ in $(seq 200); do [[ -s "$work/job.status" ]] && break; sleep 0.05; done
[[ "$(cat "$work/job.status" 2>/dev/null)" == 0 ]] || fail "after fg: quit did not end with 0"

# --- Esc then digits typed at once: the entry is cleared, then the digits
# are typed (the bytes are those of Alt+4, which means nothing here).
start esc
wait_for esc "$menu_entry"
tm send-keys -t esc 2
wait_for esc "du HP (cm)?"
tm send-keys -t esc -l 99
wait_for esc "du HP (cm)? 99"
tm send-keys -t esc Escape 4 0
wait_for esc "du HP (cm)? 40"
expect_at esc 8 5 "Diamètre de découpe du HP (cm)? 40"
tm kill-session -t esc

# --- COLORTERM announces 24-bit colour: the PC's own values (brown as
# 170,85,0, not the terminal's dark yellow), and no 16-colour code at all;
# any other value keeps the 16 colours.
for case in truecolor:direct 24bit:direct 256color:sixteen; do
  value=${case%%:*} want=${case##*:}
  s=colour$value
  start "$s" "COLORTERM=$value"
  wait_for "$s" "$menu_entry"
  codes=$(tm capture-pane -p -e -t "$s" | grep -o $'\e\\[[0-9;]*m' | sort -u | tr -d '\e' | tr '\n' ' ')
  if [[ $want == direct ]]; then
    [[ $codes == *"[38;2;170;85;0m"* && $codes != *"[3"[0-7]"m"* && $codes != *"[9"[0-7]"m"* ]] ||
      fail "COLORTERM=$value: want the PC values, got $codes"
  else
    [[ $codes != *"38;2"* && $codes == *"[33m"* ]] || fail "COLORTERM=$value: want 16 colours, got $codes"
  fi
  tm kill-session -t "$s"
done

# --- A locale without UTF-8: plain ASCII stand-ins, never broken bytes.
start ascii LANG=C LC_ALL=C
wait_for ascii "$menu_entry"
expect_at ascii 1 10 "+=======================================================+"
expect_at ascii 6 10 "|    1)   Montage d'un HP en ENCEINTE                   |"
expect_at ascii 8 15 "2)   COTES MENUISERIE a volume connu"
expect_at ascii 14 15 "5)   Determination experimentale PARAMETRES HP"
tm send-keys -t ascii 7
[[ "$(wait_exit ascii)" == 0 ]] || fail "ASCII run: exit status"
check_handed_back ascii

# --- No terminal: one line on standard error, status 1, nothing drawn.
set +e
echo 7 | "$bin" >"$work/notty.out" 2>"$work/notty.err"
status=$?
"$bin" </dev/null >/dev/null 2>"$work/notty2.err"
status2=$?
set -e
[[ $status == 1 && $status2 == 1 ]] || fail "without a terminal: status $status and $status2, want 1"
[[ ! -s "$work/notty.out" ]] || fail "without a terminal: something written on standard output"
[[ $(wc -l <"$work/notty.err") == 1 && -n "$(head -c 20 "$work/notty.err")" ]] ||
  fail "without a terminal: want one line on standard error, got: $(cat "$work/notty.err")"
grep -q "terminal" "$work/notty.err" || fail "the message does not say what is missing"

echo "terminal e2e: ok"
