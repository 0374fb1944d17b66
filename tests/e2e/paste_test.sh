#!/usr/bin/env bash
# Pasting in a real terminal (tmux pastes with bracketed-paste codes when the
# program asks for them): pasted digits never pick a menu or footer entry, a
# pasted blank never leaves a space-bar wait, a paste in a line entry is typed
# up to its first line end without ending the entry, and a paste whose end
# never comes gives the keyboard back. The terminal is handed back with
# paste mode off.
set -euo pipefail

bin=${1:?usage: paste_test.sh /path/to/kaldorex}
name="paste"
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

s="paste"
menu_entry="8)   A propos de..."

# Pastes text $1 (tmux turns line feeds into CR, as a terminal does).
paste_text() {
  tm set-buffer -b kx -- "$1"
  tm paste-buffer -p -d -b kx -t $s
}

# The program has read everything sent so far: a key it answers with a
# visible change is typed last, and this waits for that change.
menu_still_shown() {
  sleep 0.2
  wait_for $s "$menu_entry"
  wait_for $s "MENU PRINCIPAL"
}

start $s probe
release $s
wait_for $s "$menu_entry"
wait_paste_written $s on

# --- Pasted digits at the main menu: nothing is chosen, nothing quits.
for text in 7 9 1 2 $'8\n' ' 7' '78'; do paste_text "$text"; done
tm send-keys -t $s 8
wait_for $s "Barre espace pour retour menu."
# --- A pasted blank at a space-bar wait leaves it where it is.
paste_text ' '
paste_text '   '
sleep 0.2
tm send-keys -t $s x
sleep 0.2
screen $s | grep -qF "Barre espace pour retour menu." || fail "a pasted blank left the About screen"
tm send-keys -t $s Space
menu_still_shown

# --- A paste in a line entry: typed up to its first line end, control
# characters dropped, accents kept; the entry goes on until Enter.
tm send-keys -t $s 1
wait_for $s "HP marque/ref : ?"
paste_text $'Boomer\tà cône 21\nDiamètre 20\n'
wait_for $s "HP marque/ref : ? Boomerà cône 21"
sleep 0.2
entry_row=$(screen $s | grep -n 'HP marque/ref' | cut -d: -f1)
entry_text=$(row $s "$entry_row")
[[ "$(tm display -p -t $s '#{cursor_flag} #{cursor_y} #{cursor_x}')" == "1 $((entry_row - 1)) ${#entry_text}" ]] ||
  fail "after the paste the entry should wait at its end ($(tm display -p -t $s '#{cursor_flag} #{cursor_y} #{cursor_x}'))"
if screen $s | grep -qF "Diamètre membrane"; then fail "the paste's line end ended the entry"; fi
tm send-keys -t $s BSpace BSpace
tm send-keys -t $s -l 17
tm send-keys -t $s Enter
wait_for $s "Diamètre membrane HP (cm) : ?"
wait_for $s "HP marque/ref : ? Boomerà cône 17"
# A number pasted with its line end, then Enter typed: read as typed.
paste_text $'20\n'
wait_for $s "Diamètre membrane HP (cm) : ? 20"
tm send-keys -t $s Enter
wait_for $s "Fr=?"
# A paste far longer than a line: 255 characters at most, and the program
# still answers.
paste_text "$(printf '4%.0s' $(seq 3000))"
wait_for $s "$(printf '4%.0s' $(seq 60))"
for _ in $(seq 100); do
  [[ "$(screen $s | tr -cd 4 | wc -c)" == 255 ]] && break
  sleep 0.05
done
[[ "$(screen $s | tr -cd 4 | wc -c)" == 255 ]] ||
  fail "a long paste should leave 255 characters, not $(screen $s | tr -cd 4 | wc -c)"
tm send-keys -t $s Escape
for _ in $(seq 100); do
  [[ "$(screen $s | tr -cd 4 | wc -c)" == 0 ]] && break
  sleep 0.05
done
fr_row=$(screen $s | grep -n 'Fr=?' | cut -d: -f1)
fr_text=$(row $s "$fr_row")
[[ "$fr_text" == *"Fr=?" ]] || fail "Esc should erase the pasted line: [$fr_text]"
wait_format $s '#{cursor_y} #{cursor_x}' "$((fr_row - 1)) $((${#fr_text} + 1))"

# --- A paste whose end comes only after a stall longer than the paste may
# pause: what came first is typed once 2 s have passed without a byte, the
# rest up to its end is dropped, and then the keyboard types again.
tm send-keys -t $s -H 1b 5b 32 30 30 7e 34
wait_for $s "Fr=? 4"
tm send-keys -t $s -H 35 0d 36 0d 1b 5b 32 30 31 7e
tm send-keys -t $s -l 0
tm send-keys -t $s Enter
wait_for $s "Qts=?"
wait_for $s "Fr=? 40"

# --- Pasted digits at a footer never choose: reach the cut-size footer.
tm send-keys -t $s C-c Enter  # the print after the entry ends the program
[[ "$(wait_exit $s)" == 0 ]] || fail "break: exit status $(cat "$work/$s.status")"
wait_paste_written $s off
check_restored $s
tm kill-session -t $s
start $s probe
release $s
wait_for $s "$menu_entry"
tm send-keys -t $s 2
wait_for $s "du HP (cm)?"
for value in 20 40 2.2 2 60; do
  paste_text "$value"
  tm send-keys -t $s Enter
done
wait_for $s "3:Quitter  -------"
wait_for $s "Faces latérales                     60.0 X  30.0"
picture=$(tm capture-pane -p -e -t $s)
for text in 3 2 1 $'3\n'; do paste_text "$text"; done
sleep 0.3
[[ "$(tm capture-pane -p -e -t $s)" == "$picture" ]] || fail "a paste at the footer changed the screen"
tm send-keys -t $s 2
menu_still_shown
tm send-keys -t $s 7
[[ "$(wait_exit $s)" == 0 ]] || fail "key 7: exit status $(cat "$work/$s.status")"
wait_paste_written $s off
check_restored $s
tm kill-session -t $s

# --- A paste that pauses mid-way (a slow link) is still one paste: at the
# brand prompt only its first line is typed, and none of the values after
# its line ends fill the next fields.
start $s
wait_for $s "$menu_entry"
tm send-keys -t $s 1
wait_for $s "HP marque/ref : ?"
read_before=$(bytes_read $s)
tm send-keys -t $s -H 1b 5b 32 30 30 7e
tm send-keys -t $s -l "Haut-parleur 21 cm"
sleep 0.4
tm send-keys -t $s -l ", membrane papier"
tm send-keys -t $s -H 0d 32 35 0d 34 30 0d 30 2e 34 0d 35 30 0d 1b 5b 32 30 31 7e
wait_for $s "HP marque/ref : ? Haut-parleur 21 cm, membrane papier"
# All 61 bytes of the paste read, whatever the load, before looking for its rest.
wait_read $s $((read_before + 60))
sleep 0.3
if screen $s | grep -qF "Diamètre membrane"; then fail "the rest of a paused paste was typed"; fi
tm send-keys -t $s Enter
wait_for $s "Diamètre membrane HP (cm) : ?"
sleep 0.3
[[ "$(screen $s | grep -F 'Diamètre membrane')" == *"(cm) : ?" ]] ||
  fail "something was typed at the diameter prompt: $(screen $s | grep -F 'Diamètre membrane')"
if screen $s | grep -qF "Fr=?"; then fail "a pasted value filled a field"; fi

echo "paste e2e: ok"
