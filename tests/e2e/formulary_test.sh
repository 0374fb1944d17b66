#!/usr/bin/env bash
# Main-menu entry 6 end to end in a real terminal: the formulary menu, topic 8
# turned page by page with the space bar (other keys ignored), each page read
# back with its colours and its prompt on row 25, the formulary menu again
# after the last page, its key 9 to the main menu, and key 7 there quits.
set -euo pipefail

bin=${1:?usage: formulary_test.sh /path/to/kaldorex}
name=formulary
source "$(dirname "$0")/lib.sh"

s=formulary
start "$s"
wait_for "$s" "6)   Petit formulaire ..."
tm send-keys -t "$s" 6
wait_for "$s" "Petit formulaire à l'usage des bricoleurs curieux"

check_formulary_menu() {
  expect_at "$s" 1 8 "╔═══════════════════════════════════════════════════════╗"
  expect_at "$s" 2 8 "║  Petit formulaire à l'usage des bricoleurs curieux    ║"
  expect_at "$s" 5 6 "╔═══════════════════════════════════════════════════════════╗"
  expect_at "$s" 6 6 "║ 1)   Le son : aspect physique                             ║"
  expect_at "$s" 8 6 "║ 2)   Influence de la pièce, éléments d'ac. architecturale ║"
  expect_at "$s" 20 6 "║ 8)   Le filtrage passif en 2 et 3 voies                   ║"
  expect_at "$s" 22 6 "║ 9)   Retour au menu principal du programme kaldorex       ║"
  expect_at "$s" 23 6 "╚═══════════════════════════════════════════════════════════╝"
  [[ -z "$(row "$s" 24)$(row "$s" 25)" ]] || fail "rows 24-25 of the menu are not blank"
  # PC colours in ANSI terms: 8 is 90, 9 is 94, 12 is 91, 3 is 36, 2 is 32.
  read_colors "$s"
  expect_color 1 8 57 90 40
  expect_color 2 11 49 94 40
  expect_color 5 6 61 91 40
  expect_color 6 8 29 36 40
  expect_color 20 8 39 36 40
  expect_color 22 8 51 32 40
}
check_formulary_menu

# Keys without a topic are ignored; 8 opens the filters at page 1.
read_before=$(bytes_read "$s")
tm send-keys -t "$s" 0 x Space
wait_read "$s" $((read_before + 2))
sleep 0.3
expect_at "$s" 2 11 "Petit formulaire"
tm send-keys -t "$s" 8
wait_for "$s" "(Page 1/3)"
wait_for "$s" ".../... = barre espace"

expect_at "$s" 1 20 "Le filtrage passif en 2 et 3 voies"
expect_at "$s" 1 70 "(Page 1/3)"
expect_at "$s" 5 1 "Notations : zbomed= impédance du boomer-medium, ztwee= impédance du tweeter"
expect_at "$s" 7 1 "2 voies  6dB/oct Butterworth   L=159.15494*zbomed/f   C=159154.94/(f*ztwee)"
expect_at "$s" 24 1 "                              C4=79577/(ztwee*f2)    L4=318.31*ztwee/f2"
expect_at "$s" 25 54 ".../... = barre espace"
read_colors "$s"
expect_color 1 20 34 93 40
expect_color 1 70 10 37 40
expect_color 24 31 42 37 40
expect_color 25 54 22 32 40

# Letters, Enter and 9 do not turn the page.
read_before=$(bytes_read "$s")
tm send-keys -t "$s" a Enter 9
wait_read "$s" $((read_before + 2))
sleep 0.3
expect_at "$s" 1 70 "(Page 1/3)"
tm send-keys -t "$s" Space
wait_for "$s" "(Page 2/3)"
wait_for "$s" ".../... = barre espace"
expect_at "$s" 1 1 "Choix de la fréquence de coupure"
expect_at "$s" 8 1 "Valeurs exactes des impédances de HP pour calcul"
expect_at "$s" 11 1 "Pentes de coupure des filtres"
expect_at "$s" 25 54 ".../... = barre espace"
[[ -z "$(row "$s" 24)" ]] || fail "page 2: row 24 still holds page 1"
read_colors "$s"
expect_color 1 1 32 93 40
expect_color 8 1 48 93 40

tm send-keys -t "$s" Space
wait_for "$s" "(Page 3/3)"
wait_for "$s" "barre espace ..."
expect_at "$s" 1 1 "Medium filler au premier ordre"
expect_at "$s" 5 1 "C=(w2/w1-w1/w2)/(z2*w1+z1*w2)  L=(z2*w2+1/C)/(w2^2)"
expect_at "$s" 12 1 "R=1.25*Rcc  C=L/(1562.5*Rcc*Rcc)"
expect_at "$s" 22 1 "     Rs=Zhp(1-10^(A/20))   Rd=Zhp(Zhp-Rs)/Rs"
line=$(row "$s" 25)
[[ "$line" == "$(printf '%63s' '')barre espace ..." ]] || fail "page 3: row 25 is [$line]"
read_colors "$s"
expect_color 5 1 51 36 40
expect_color 14 1 29 93 40
expect_color 25 64 16 32 40

# The space bar on the last page brings the formulary menu back, not the main menu.
tm send-keys -t "$s" Space
wait_for "$s" "9)   Retour au menu principal du programme kaldorex"
check_formulary_menu

tm send-keys -t "$s" 9
wait_for "$s" "***** MENU PRINCIPAL DU PROGRAMME KALDOREX *****"
tm send-keys -t "$s" 7
status=$(wait_exit "$s")
[[ "$status" == 0 ]] || fail "exit status $status"
echo "formulary e2e: ok"
