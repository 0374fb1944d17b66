#!/usr/bin/env bash
# Every way out hands the terminal back as it was found: the tty modes
# (stty -g), the pane modes (cursor, autowrap, keypad, ...), no colour left
# on and bracketed paste off. One row per way out, then the same under other
# TERM values and locales without UTF-8 (whose screens must stay readable
# ASCII), Ctrl+Z and fg in a job-control shell, and the terminal closed
# under the program (which must then end, not spin).
set -euo pipefail

bin=${1:?usage: exit_paths_test.sh /path/to/kaldorex}
name=exit_paths
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

menu_entry="8)   A propos de..."

# Main-menu entry 2 up to its first question (texts that read the same in
# ASCII and in UTF-8).
to_first_prompt() {
  tm send-keys -t "$1" 2
  wait_for "$1" "du HP (cm)?"
  wait_format "$1" '#{cursor_flag}' 1
}

to_cut_sizes_footer() {
  to_first_prompt "$1"
  type_line "$1" 20
  wait_for "$1" "(L) ?"
  type_line "$1" 40
  wait_for "$1" "(typ:2.2) ?"
  type_line "$1" 2.2
  wait_for "$1" "(typ:2) ?"
  type_line "$1" 2
  wait_for "$1" "choisie (cm) ?"
  type_line "$1" 60
  wait_for "$1" "3:Quitter  -------"
}

# The ways out: each starts at the main menu of pane $1 and sets `kept` to
# the screen just before the last step, for rows whose screen must stay.
way_key() {
  kept=$(screen "$1")
  tm send-keys -t "$1" "$2"
}
way_footer_quit() {
  to_cut_sizes_footer "$1"
  way_key "$1" 3
}
way_break_then_print() {
  tm send-keys -t "$1" C-c
  way_key "$1" 8
}
way_break_in_line() {
  to_first_prompt "$1"
  tm send-keys -t "$1" 2 0
  wait_for "$1" "du HP (cm)? 20"
  tm send-keys -t "$1" C-c
  way_key "$1" Enter
}
way_signal() {
  kept=$(screen "$1")
  kill -s "$2" "$(pid_of "$1")"
}
way_signal_in_line() {
  to_first_prompt "$1"
  tm send-keys -t "$1" 2
  wait_for "$1" "du HP (cm)? 2"
  way_signal "$1" "$2"
}
way_signal_on_range_message() {
  to_first_prompt "$1"
  type_line "$1" 0
  wait_for "$1" "Diam. HP < 50 cm"
  way_signal "$1" "$2"
}
way_ascii_menu() {
  expect_ascii "$1"
  expect_at "$1" 1 10 "+=======================================================+"
  expect_at "$1" 8 15 "2)   COTES MENUISERIE a volume connu"
  expect_at "$1" 14 15 "5)   Determination experimentale PARAMETRES HP"
  way_key "$1" 7
}
way_ascii_footer() {
  to_cut_sizes_footer "$1"
  expect_ascii "$1"
  expect_at "$1" 3 3 "Volumes de compensation Vcomp a ajouter a Vo(L) avant calculs"
  expect_at "$1" 8 5 "Diametre de decoupe du HP (cm)? 20"
  expect_at "$1" 19 14 "Face avant et face arriere          60.0 X  28.4"
  way_key "$1" 3
}

# Nothing but printable ASCII on the screen: no broken bytes, no stand-in
# the terminal had to make up.
expect_ascii() {
  if screen "$1" | LC_ALL=C grep -q '[^ -~]'; then
    screen "$1" >&2
    fail "$1: the screen holds more than plain ASCII"
  fi
}

# name | environment | way out | exit status | screen after (blank with the
# cursor home, kept, or below: kept, moved up a line so that the cursor
# waits at column 1 of a fresh last row for the shell's prompt)
rows=(
  "key7        | -                      | way_key - 7                     | 0   | blank"
  "key9        | -                      | way_key - 9                     | 0   | blank"
  "footer3     | -                      | way_footer_quit                 | 0   | blank"
  "break       | -                      | way_break_then_print            | 0   | blank"
  "breakline   | -                      | way_break_in_line               | 0   | below"
  "sigterm     | -                      | way_signal - TERM               | 143 | kept"
  "sighup      | -                      | way_signal - HUP                | 129 | kept"
  "sigquit     | -                      | way_signal - QUIT               | 131 | kept"
  "ctrlbslash  | -                      | way_key - C-\\                   | 131 | kept"
  "sigsegv     | -                      | way_signal - SEGV               | 139 | kept"
  "termline    | -                      | way_signal_in_line - TERM       | 143 | kept"
  "termmessage | -                      | way_signal_on_range_message - TERM | 143 | kept"
  "hupmessage  | -                      | way_signal_on_range_message - HUP  | 129 | kept"
  "xterm       | TERM=xterm             | way_key - 7                     | 0   | blank"
  "xterm256    | TERM=xterm-256color    | way_key - 7                     | 0   | blank"
  "screen      | TERM=screen            | way_signal - TERM               | 143 | kept"
  "tmux256     | TERM=tmux-256color     | way_footer_quit                 | 0   | blank"
  "linux       | TERM=linux             | way_key - 9                     | 0   | blank"
  "linuxline   | TERM=linux             | way_signal_in_line - HUP        | 129 | kept"
  "noterm      | -u TERM                | way_key - 7                     | 0   | blank"
  "langc       | -u LC_ALL LANG=C       | way_ascii_menu                  | 0   | blank"
  "lcallc      | LC_ALL=C               | way_ascii_footer                | 0   | blank"
  "posix       | -u LC_ALL LANG=POSIX TERM=linux | way_ascii_menu         | 0   | blank"
  "cterm       | -u LC_ALL LANG=C       | way_signal_on_range_message - TERM | 143 | kept"
)

for entry in "${rows[@]}"; do
  IFS='|' read -r s environment way want after <<<"$entry"
  s=$(trim "$s") environment=$(trim "$environment") want=$(trim "$want") after=$(trim "$after")
  read -ra way <<<"$way"
  [[ $environment == - ]] && environment=
  # shellcheck disable=SC2086
  start "$s" probe $environment
  release "$s"
  wait_for "$s" "$menu_entry"
  wait_paste_written "$s" on
  kept=
  # The way's first word is its function, then "-" stands for the pane.
  "${way[0]}" "$s" "${way[@]:2}"
  status=$(wait_exit "$s")
  # A sanitizer build hands SIGSEGV on to the sanitizer, which exits its own way.
  if [[ $s == sigsegv ]] && grep -q Sanitizer "$work/$s.stderr"; then want=$status; fi
  [[ "$status" == "$want" ]] || fail "$s: exit status $status, want $want"
  case $after in
    blank)
      expect_blank "$s"
      # Where the shell's prompt starts: home, even after a break that came
      # when the cursor had been placed for a print.
      wait_format "$s" '#{cursor_y} #{cursor_x}' "0 0"
      ;;
    kept)
      [[ "$(screen "$s")" == "$kept" ]] || {
        screen "$s" >&2
        fail "$s: the screen changed on the way out"
      }
      ;;
    below)
      [[ "$(screen "$s")" == "$(sed 1d <<<"$kept")" ]] || {
        screen "$s" >&2
        fail "$s: the screen changed on the way out, beyond the line made for the prompt"
      }
      wait_format "$s" '#{cursor_y} #{cursor_x}' "24 0"
      ;;
  esac
  wait_paste_written "$s" off
  check_restored "$s"
  tm kill-session -t "$s"
done

# --- Ctrl+Z and fg under a job-control shell (dash: it leaves the tty modes
# and bracketed paste alone, so what it shows is what the program left).
# The program is the job's only process, as when a user starts it: a
# wrapper in the job would stop at once and let the shell write its
# message before the program has given the terminal back.
s=job
tm new-session -d -s $s -x 80 -y 25 -c "$work" "env PS1='$ ' dash -i"
wait_for $s '$'
tm display -p -t $s "$pane_modes" >"$work/$s.modes"
tm pipe-pane -o -t $s "cat >>'$work/$s.stream'"
type_line $s "stty -g >$s.before"
wait_filled $s.before
type_line $s "'$bin' 2>$s.stderr"
wait_for $s "$menu_entry"
wait_paste_written $s on
menu_picture=$(tm capture-pane -p -e -t $s)
tm send-keys -t $s C-z
wait_for $s "Stopped"
wait_paste_written $s off
[[ "$(tm display -p -t $s "$pane_modes")" == "$(cat "$work/$s.modes")" ]] ||
  fail "Ctrl+Z: pane modes [$(tm display -p -t $s "$pane_modes")], before [$(cat "$work/$s.modes")]"
type_line $s "stty -g >$s.stopped"
wait_filled $s.stopped
cmp -s "$work/$s.before" "$work/$s.stopped" || fail "Ctrl+Z: tty modes not restored"
type_line $s fg
for _ in $(seq 200); do
  [[ "$(tm capture-pane -p -e -t $s)" == "$menu_picture" ]] && break
  sleep 0.05
done
[[ "$(tm capture-pane -p -e -t $s)" == "$menu_picture" ]] || fail "fg: the menu not repainted whole"
wait_format $s '#{cursor_flag} #{wrap_flag}' "0 0"
wait_paste_written $s on
tm send-keys -t $s 8
wait_for $s "Barre espace pour retour menu."  # keys are read again
tm send-keys -t $s Space 7
wait_for $s '$'
[[ "$(screen $s | tr -d ' \n')" == '$' ]] || fail "after the quit: more than the prompt on the screen"
type_line $s "echo \$? >$s.status; stty -g >$s.after"
wait_filled $s.after
[[ "$(cat "$work/$s.status")" == 0 ]] || fail "after fg: quit ended with $(cat "$work/$s.status")"
check_restored $s typed
tm kill-session -t $s

# --- `kill %1` on the suspended program: the shell sends SIGTERM then
# SIGCONT (bash does; dash sends SIGTERM alone), and the program ends (it
# must not stop again from the background before it sees the SIGTERM).
s=jobkill
tm new-session -d -s $s -x 80 -y 25 -c "$work" "env PS1='$ ' bash --norc --noprofile -i"
wait_for $s '$'
type_line $s "stty -g >$s.before"
wait_filled $s.before
type_line $s "'$bin' 2>$s.stderr"
wait_for $s "$menu_entry"
tm send-keys -t $s C-z
wait_for $s "Stopped"
type_line $s "kill %1; sleep 0.5; jobs >$s.jobs; stty -g >$s.after"
wait_filled $s.after
grep -q Stopped "$work/$s.jobs" && {
  type_line $s "kill -9 %1"
  fail "kill %1: the program stopped again instead of ending ($(cat "$work/$s.jobs"))"
}
cmp -s "$work/$s.before" "$work/$s.after" || fail "kill %1: tty modes not restored"
tm kill-session -t $s

# --- The terminal closed under the program: it must end, not spin. With
# SIGHUP delivered it dies of it, unless it saw the end of its input first;
# with SIGHUP ignored it sees the end of its input and ends as a quit does.
closed=(
  "panehup     | -     | kill-pane    | menu | 0 129"
  "panenohup   | nohup | kill-pane    | menu | 0"
  "windowline  | nohup | kill-window  | line | 0"
  "sessionline | -     | kill-session | line | 0 129"
)
for entry in "${closed[@]}"; do
  IFS='|' read -r s mode command where want <<<"$entry"
  s=$(trim "$s") mode=$(trim "$mode") command=$(trim "$command") where=$(trim "$where")
  want=$(trim "$want")
  [[ $mode == - ]] && mode=
  # shellcheck disable=SC2086
  start "$s" $mode
  wait_for "$s" "$menu_entry"
  [[ $where == line ]] && to_first_prompt "$s"
  pid=$(pid_of "$s")
  tm "$command" -t "$s"
  status=$(wait_exit "$s" gone)
  [[ " $want " == *" $status "* ]] || fail "$s: exit status $status, want $want"
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$s: still running after the terminal closed ($(ps -o stat=,time= -p "$pid"))"
  fi
done

echo "exit paths e2e: ok"
