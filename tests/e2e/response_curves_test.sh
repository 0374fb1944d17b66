#!/usr/bin/env bash
# Footer key 4 of the driver-in-cabinet screen end to end in a real terminal:
# the example driver's curves on two pages, keys other than the pages' own
# ignored there, and the tables given back exactly as they were, before and
# after a chosen volume of 40 L; then the main menu and quitting.
set -euo pipefail

bin=${1:?usage: response_curves_test.sh /path/to/kaldorex}
name=response_curves
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

s=curves
start "$s" TERM=xterm-256color

type_example_driver "$s"
wait_for "$s" "4:Courbes"
read_colors "$s"
expect_color 25 72 9 32 40
tables=$(screen "$s")

tm send-keys -t "$s" 4
wait_for "$s" "COURBES DE RÉPONSE : BASS REFLEX"
wait_for "$s" ".../... = barre espace"
expect_rows "$s" <<'ROWS'
1|                 ***** COURBES DE RÉPONSE : BASS REFLEX *****        (page 1/2)
2|Fr=  40 Hz   Qts=0.40   Vas=   50.0 L   pertes de fuite QL=7
3| +6 ┤·          ·              ·          ·          ·              ·          ·
4|    │·          ·              ·          ·          ·              ·          ·
5|  0 ┤······················▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
6|    │····················▄▀▄▀▀··················································
12|    │·          ·██            ·          ·          ·              ·          ·
19|-42 ┤· ▄▀▀      ·              ·          ·          ·              ·          ·
20|     10         20             50         100        200            500       1k
21|█ Simp. S=5.7 Vb=  46L Fb= 39Hz F3= 41Hz█ Simp. S=8   Vb=  64L Fb= 39Hz F3= 36Hz
22|█ Rig.  S=5.7 Vb=  46L Fb= 41Hz F3= 41Hz█ Rig.  S=8   Vb=  64L Fb= 37Hz F3= 36Hz
23|
24|1-6 courbe  R réponse  D déplacement  V évent  M niveau  Z impédance  P param.
25|                                                     .../... = barre espace
ROWS
read_colors "$s"
expect_color 1 18 44 36 40   # title
expect_color 5 6 22 90 40    # the 0 dB dots
expect_color 20 6 2 90 40    # a frequency label
expect_color 21 1 40 92 40   # simplified S = 5.7
expect_color 21 41 40 96 40  # simplified S = 8
expect_color 22 1 40 95 40   # rigorous S = 5.7
expect_color 22 41 40 93 40  # rigorous S = 8
expect_color 25 54 22 32 40  # the prompt

# Keys other than the space bar and the page's own change nothing on a page
# (the example has no fifth or sixth item).
page=$(screen "$s")
# Read, whatever the load, then given time to show.
read_before=$(bytes_read "$s")
tm send-keys -t "$s" 5 6 7 x Enter Escape Left
wait_read "$s" $((read_before + 8))
sleep 0.3
[[ "$(screen "$s")" == "$page" ]] || fail "a key other than the space bar changed page 1"

tm send-keys -t "$s" Space
wait_for "$s" "COURBES DE RÉPONSE : ENCEINTE CLOSE"
wait_for "$s" "barre espace ..."
expect_rows "$s" <<'ROWS'
1|               ***** COURBES DE RÉPONSE : ENCEINTE CLOSE *****       (page 2/2)
2|Fr=  40 Hz   Qts=0.40   Vas=   50.0 L
5|  0 ┤···································▄▄▄▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
18|    │▄▀▀        ·              ·          ·          ·              ·          ·
20|     10         20             50         100        200            500       1k
21|█ Qtc=0.7071  Vc=  24L Fc= 71Hz F3= 71Hz█ Qtc=1       Vc=  10L Fc=100Hz F3= 79Hz
22|
24|1-3 courbe  R réponse  D déplacement  M niveau  Z impédance  P param.
25|                                                               barre espace ...
ROWS
read_colors "$s"
expect_color 1 16 47 36 40
expect_color 21 1 40 92 40   # Qtc 0.7071
expect_color 21 41 40 93 40  # Qtc 1
expect_color 25 64 16 32 40

page=$(screen "$s")
read_before=$(bytes_read "$s")
tm send-keys -t "$s" 3 v q Enter
wait_read "$s" $((read_before + 3))
sleep 0.3
[[ "$(screen "$s")" == "$page" ]] || fail "a key other than the space bar changed page 2"

tm send-keys -t "$s" Space
wait_for "$s" "MONTAGE D'UN H.P. EN ENCEINTE"
wait_for "$s" "4:Courbes"
expect_screen "$s" "$tables" "the tables"
read_colors "$s"
expect_color 1 17 41 36 40   # the screen's title
expect_color 4 35 43 93 40   # the optimal volume
expect_color 24 3 69 32 40   # the footer
expect_color 25 72 9 32 40   # and its hint

# A chosen volume joins both legends, and the way back keeps its columns.
tm send-keys -t "$s" 1
wait_for "$s" "V choisi ?"
type_line "$s" 40
# The last row the chosen volume changes: the screen is whole from here.
wait_for "$s" "Vcx1,2 (amortie)         28      11      48"
tables=$(screen "$s")
tm send-keys -t "$s" 4
wait_for "$s" "Choix simp."
expect_rows "$s" <<'ROWS'
23|█ Choix simp. Vb=  40L Fb= 39Hz F3= 43Hz█ Choix rig.  Vb=  40L Fb= 43Hz F3= 43Hz
ROWS
read_colors "$s"
expect_color 23 1 40 94 40
expect_color 23 41 40 97 40
tm send-keys -t "$s" Space
wait_for "$s" "Choix       Vc=  40L Fc= 60Hz F3= 73Hz"
tm send-keys -t "$s" Space
wait_for "$s" "4:Courbes"
expect_screen "$s" "$tables" "the tables with the chosen volume"
read_colors "$s"
expect_color 8 39 5 94 40    # the chosen volume cells
expect_color 16 49 22 90 40  # the frame of its entry

tm send-keys -t "$s" 2
wait_for "$s" "MENU PRINCIPAL"
tm send-keys -t "$s" 7
expect_exit "$s" 0 "main-menu key 7"
echo "response curves e2e: ok"
