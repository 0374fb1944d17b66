#!/usr/bin/env bash
# The shell in a real terminal: the main menu's texts, places and colours as
# the terminal shows them, keys it ignores, About and back, quitting with 7
# and 9, the break key, and a resize below 80x25 and back.
set -euo pipefail

bin=${1:?usage: shell_test.sh /path/to/kaldorex}
name=shell
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

# The main menu, as the pane shows it.
check_menu() {
  local s=$1
  expect_at "$s" 1 10 "╔═══════════════════════════════════════════════════════╗"
  expect_at "$s" 2 10 "║   ***** MENU PRINCIPAL DU PROGRAMME KALDOREX *****    ║"
  expect_at "$s" 3 10 "╚═══════════════════════════════════════════════════════╝"
  expect_at "$s" 4 10 "╔═══════════════════════════════════════════════════════╗"
  expect_at "$s" 5 10 "║                                                       ║"
  expect_at "$s" 6 10 "║    1)   Montage d'un HP en ENCEINTE                   ║"
  expect_at "$s" 8 10 "║    2)   COTES MENUISERIE à volume connu               ║"
  expect_at "$s" 10 10 "║    3)   EVENT Helmholz/Snyder                         ║"
  expect_at "$s" 12 10 "║    4)   FILTRES 2 et 3 voies, compensation Z boomer   ║"
  expect_at "$s" 14 10 "║    5)   Détermination expérimentale PARAMETRES HP     ║"
  expect_at "$s" 16 10 "║    6)   Petit formulaire ...                          ║"
  expect_at "$s" 18 10 "║    7)            ----- QUITTER -----                  ║"
  expect_at "$s" 20 10 "║    8)   A propos de...                                ║"
  expect_at "$s" 22 10 "║                                                       ║"
  expect_at "$s" 23 10 "╚═══════════════════════════════════════════════════════╝"
  local r line
  for ((r = 1; r <= 23; r++)); do
    line=$(row "$s" $r)
    [[ "${line:0:9}" =~ ^\ *$ ]] || fail "row $r: something left of the frames"
    [[ -z "${line:66}" ]] || fail "row $r: something right of the frames"
  done
  [[ -z "$(row "$s" 24)$(row "$s" 25)" ]] || fail "rows 24-25 are not blank"

  # Colours in ANSI terms: PC 8 is 90, 9 is 94, 6 (brown) is 33, 3 is 36,
  # 2 is 32; the background is black (40) everywhere.
  read_colors "$s"
  expect_color 1 10 57 90 40
  expect_color 2 10 1 90 40
  expect_color 2 11 3 37 40
  expect_color 2 14 49 94 40
  expect_color 2 66 1 90 40
  expect_color 3 10 57 90 40
  expect_color 4 10 57 33 40
  expect_color 5 11 55 37 40
  # The entry texts, with the trailing blank of entry 2, are cyan.
  local -A entries=([6]="1)   Montage d'un HP en ENCEINTE" [8]="2)   COTES MENUISERIE à volume connu "
    [10]="3)   EVENT Helmholz/Snyder" [12]="4)   FILTRES 2 et 3 voies, compensation Z boomer"
    [14]="5)   Détermination expérimentale PARAMETRES HP" [16]="6)   Petit formulaire ...")
  for r in "${!entries[@]}"; do
    expect_color "$r" 10 1 33 40
    expect_color "$r" 15 "${#entries[$r]}" 36 40
    expect_color "$r" $((15 + ${#entries[$r]})) 1 37 40
    expect_color "$r" 66 1 33 40
  done
  expect_color 18 15 33 32 40
  expect_color 20 15 19 90 40
  expect_color 23 10 57 33 40
  expect_color 24 1 80 37 40
  expect_color 25 1 80 37 40
  [[ "$(tm display -p -t "$s" '#{cursor_flag} #{alternate_on}')" == "0 0" ]] ||
    fail "the menu should show no cursor and use no alternate screen"
}

# --- Menu, ignored keys, About and back, quit with 7.
start menu
wait_for menu "8)   A propos de..."
check_menu menu
menu_picture=$(tm capture-pane -p -e -t menu)

# Keys the menu ignores, then 8: About must be the next screen.
tm send-keys -t menu 0 a Space Enter Up F1
tm send-keys -t menu 8
wait_for menu "Barre espace pour retour menu."
expect_at menu 1 25 "A propos de KALDOREX.EXE"
expect_at menu 4 50 "Version 8  du 12/02/2001"
expect_at menu 17 1 "             Vos suggestions, rapports de plantage sont les bienvenus,"
expect_at menu 22 30 "Bons Bricolages."
expect_at menu 25 48 "Barre espace pour retour menu."
read_colors menu
expect_color 1 25 24 36 40
expect_color 13 18 10 93 40
expect_color 22 30 16 37 40
expect_color 25 48 30 32 40

# Any key but the space bar is dropped; the space bar redraws the menu.
tm send-keys -t menu x Enter 8
sleep 0.1
expect_at menu 1 25 "A propos de KALDOREX.EXE"
tm send-keys -t menu Space
wait_for menu "8)   A propos de..."
[[ "$(tm capture-pane -p -e -t menu)" == "$menu_picture" ]] || fail "the menu came back different"

tm send-keys -t menu 7
[[ "$(wait_exit menu)" == 0 ]] || fail "key 7: exit status $(cat "$work/menu.status")"
expect_blank menu
[[ "$(tm display -p -t menu '#{cursor_x},#{cursor_y}')" == "0,0" ]] || fail "cursor not at 1,1"
check_handed_back menu
[[ ! -s "$work/menu.stderr" ]] || fail "unexpected standard error: $(cat "$work/menu.stderr")"

# --- Key 9 quits too.
start nine
wait_for nine "8)   A propos de..."
tm send-keys -t nine 9
[[ "$(wait_exit nine)" == 0 ]] || fail "key 9: exit status $(cat "$work/nine.status")"
expect_blank nine
check_handed_back nine

# --- Ctrl+C at the menu does nothing until the next print: key 8 then ends
# the program before About prints anything. About clears the screen before
# its first print, so that is what stays.
start break
wait_for break "8)   A propos de..."
tm send-keys -t break C-c
sleep 0.1
expect_at break 20 15 "8)   A propos de..."
tm send-keys -t break 8
[[ "$(wait_exit break)" == 0 ]] || fail "break: exit status $(cat "$work/break.status")"
if screen break | grep -q "A propos de KALDOREX"; then fail "About printed after the break"; fi
expect_blank break
check_handed_back break

# --- A range message blinks yellow on red. Then Ctrl+C while the number is
# asked again: nothing happens until the print that follows the entry, and
# that print ends the program with the screen as it was, moved up a line
# for the shell's prompt.
start line
wait_for line "8)   A propos de..."
tm send-keys -t line 5
wait_format line '#{cursor_flag}' 1
tm send-keys -t line Enter
wait_for line "Rcc de la bobine du HP : ?"
tm send-keys -t line Enter
wait_for line "0,1 < Rcc < 32"
read_colors line
expect_color 25 10 14 93 41 1
wait_format line '#{cursor_flag}' 1
line_picture=$(screen line)
tm send-keys -t line C-c
sleep 0.1
tm send-keys -t line Enter
[[ "$(wait_exit line)" == 0 ]] || fail "break in a line: exit status $(cat "$work/line.status")"
[[ "$(screen line)" == "$(sed 1d <<<"$line_picture")" ]] || fail "the screen changed at the break"
read_colors line
expect_color 24 10 14 93 41 1
check_handed_back line

# --- Resize: too small shows the notice, keys typed there are dropped, and
# the screen comes back as soon as the window is large enough; larger shows
# it top-left.
start size
wait_for size "8)   A propos de..."
tm resize-window -t size -x 70 -y 20
wait_for size "Fenêtre trop petite : 70 x 20."
[[ "$(row size 1)" == "Fenêtre trop petite : 70 x 20. Agrandissez-la à au moins 80 colonnes" ]] ||
  fail "notice row 1: $(row size 1)"
[[ "$(row size 2)" == "et 25 lignes." ]] || fail "notice row 2: $(row size 2)"
[[ -z "$(screen size | sed 1,2d | tr -d ' \n')" ]] || fail "more than the notice on screen"
tm resize-window -t size -x 80 -y 25
wait_for size "8)   A propos de..."
[[ "$(tm capture-pane -p -e -t size)" == "$menu_picture" ]] || fail "menu not repainted whole"

tm resize-window -t size -x 40 -y 25
wait_for size "Fenêtre trop petite : 40 x 25."
read_before=$(bytes_read size)
tm send-keys -t size 8
wait_read size "$read_before"
tm resize-window -t size -x 100 -y 30
wait_for size "8)   A propos de..."
sleep 0.2
screen size | grep -qF "A propos de KALDOREX.EXE" && fail "a key typed at the notice was applied"
tm send-keys -t size 8
wait_for size "A propos de KALDOREX.EXE"
expect_at size 25 48 "Barre espace pour retour menu."
while IFS= read -r line; do
  [[ -z "${line:80}" ]] || fail "something beyond column 80: $line"
done < <(screen size)
[[ -z "$(screen size | sed 1,25d | tr -d ' \n')" ]] || fail "something below row 25"
tm send-keys -t size Space 7
[[ "$(wait_exit size)" == 0 ]] || fail "resize run: exit status $(cat "$work/size.status")"
check_handed_back size

# --- Ctrl+C at the size notice ends the program at once: 80x24, a common
# default, would otherwise have no way out but a larger window.
start sizebreak
wait_for sizebreak "8)   A propos de..."
tm resize-window -t sizebreak -x 80 -y 24
wait_for sizebreak "Fenêtre trop petite : 80 x 24."
tm send-keys -t sizebreak C-c
[[ "$(wait_exit sizebreak)" == 0 ]] || fail "Ctrl+C at the notice: exit status $(cat "$work/sizebreak.status")"
check_handed_back sizebreak

echo "shell e2e: ok"
