#!/usr/bin/env bash
# The curve pages' large-signal quantities end to end in a real terminal: the
# worked example's cone excursion, vent air speed, maximum level and
# impedance after its four values, Dv and Le are typed, a hidden curve, the
# tables given back; then the same pages in a locale without UTF-8, where the
# plot keeps to ASCII.
set -euo pipefail

bin=${1:?usage: curve_quantities_test.sh /path/to/kaldorex}
name=curve_quantities
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

# The example driver with a 21 cm membrane, and a chosen volume of $2 L
# whose damped volume $3 ends the screen.
type_driver() {
  local s=$1 volume=$2 damped=$3
  type_example_driver "$s" 21
  wait_for "$s" "4:Courbes"
  tm send-keys -t "$s" 1
  wait_for "$s" "V choisi ?"
  type_line "$s" "$volume"
  wait_for "$s" "Vcx1,2 (amortie)         28      11 $damped"
}

# The four large-signal values, each at its prompt.
type_large_signal() {
  local s=$1
  wait_for "$s" "(ohms) ?"
  type_line "$s" 6
  wait_for "$s" "Qes ?"
  type_line "$s" 0.45
  wait_for "$s" "Xmax (mm) ?"
  type_line "$s" 5
  wait_for "$s" "Pe (W) ?"
  type_line "$s" 100
}

s=quantities
start "$s" TERM=xterm-256color
type_driver "$s" 40 "     48"
tables=$(screen "$s")
tm send-keys -t "$s" 4
wait_for "$s" "1-6 courbe"
tm send-keys -t "$s" d
type_large_signal "$s"
wait_for "$s" "DÉPLACEMENT MEMBRANE : BASS REFLEX"
wait_for "$s" ".../... = barre espace"
expect_rows "$s" <<'ROWS'
1|                 ***** DÉPLACEMENT MEMBRANE : BASS REFLEX *****      (page 1/2)
2|Re= 6.0 ohm  Qes=0.45  Xmax= 5.0 mm  Pe= 100 W  Sd= 346 cm²
3| 16 ┤▲▲▲▲▲▲▲▲▲▲▲▲▀▄            ·          ·          ·              ·          ·
14|    │····················██·▄▀▀█▄▀▀▀▄▄··········································
19|  0 ┤·          ·              ·          ·          ·    ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
21|█ Simp. S=5.7 Vb=  46L Fb= 39Hz P=  78W █ Simp. S=8   Vb=  64L Fb= 39Hz P=  68W
22|█ Rig.  S=5.7 Vb=  46L Fb= 41Hz P=  84W █ Rig.  S=8   Vb=  64L Fb= 37Hz P=  64W
23|█ Choix simp. Vb=  40L Fb= 39Hz P=  83W █ Choix rig.  Vb=  40L Fb= 43Hz P=  93W
24|1-6 courbe  R réponse  D déplacement  V évent  M niveau  Z impédance  P param.
25|                                                     .../... = barre espace
ROWS
read_colors "$s"
expect_color 1 18 46 36 40   # title
expect_color 14 6 17 90 40   # the Xmax dots
expect_color 24 1 78 90 40   # the keys
expect_color 23 41 39 97 40  # the chosen rigorous box

# V asks Dv alone, then the vent's page; 6 hides the last item.
tm send-keys -t "$s" v
wait_for "$s" "Dv (cm) ?"
type_line "$s" 9.4
wait_for "$s" "VITESSE DE L'AIR DANS L'ÉVENT"
tm send-keys -t "$s" 6
wait_for "$s" "░ Choix rig."
expect_rows "$s" <<'ROWS'
2|Re= 6.0 ohm  Qes=0.45  Xmax= 5.0 mm  Pe= 100 W  Sd= 346 cm²  Dv= 9.4 cm
11| 16 ┤············▄▀▀········▀▄▄▄················································
21|█ Simp. S=5.7 Vb=  46L Fb= 39Hz v= 21m/s█ Simp. S=8   Vb=  64L Fb= 39Hz v= 26m/s
23|█ Choix simp. Vb=  40L Fb= 39Hz v= 19m/s░ Choix rig.  Vb=  40L Fb= 43Hz v= 20m/s
ROWS
read_colors "$s"
expect_color 23 41 40 90 40

# M needs nothing more; its scale tops the loudest box.
tm send-keys -t "$s" M
wait_for "$s" "NIVEAU MAXIMAL : BASS REFLEX"
expect_rows "$s" <<'ROWS'
3|114 ┤·          ·              ·          ·          ·              ·          ·
21|█ Simp. S=5.7 Vb=  46L Fb= 39Hz L=108dB █ Simp. S=8   Vb=  64L Fb= 39Hz L=108dB
ROWS
tm send-keys -t "$s" Space
wait_for "$s" "NIVEAU MAXIMAL : ENCEINTE CLOSE"
wait_for "$s" "barre espace ..."
expect_rows "$s" <<'ROWS'
21|█ Qtc=0.7071  Vc=  24L Fc= 71Hz L=108dB █ Qtc=1       Vc=  10L Fc=100Hz L=108dB
22|█ Choix       Vc=  40L Fc= 60Hz L=108dB
24|1-3 courbe  R réponse  D déplacement  M niveau  Z impédance  P param.
ROWS

# Z asks the coil's Le alone, then draws the impedance, Re dotted.
tm send-keys -t "$s" z
wait_for "$s" "Inductance bobine Le (mH) ?"
type_line "$s" 0.5
wait_for "$s" "IMPÉDANCE : ENCEINTE CLOSE"
expect_rows "$s" <<'ROWS'
1|                     ***** IMPÉDANCE : ENCEINTE CLOSE *****          (page 2/2)
2|Re= 6.0 ohm  Qes=0.45  Xmax= 5.0 mm  Pe= 100 W  Sd= 346 cm²  Le= 0.50 mH
3| 80 ┤·          ·              ·          ·          ·              ·          ·
18|    │▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀·················▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
21|█ Qtc=0.7071  Vc=  24L Fc= 71Hz Z≥ 6.0  █ Qtc=1       Vc=  10L Fc=100Hz Z≥ 6.0
22|█ Choix       Vc=  40L Fc= 60Hz Z≥ 6.0
25|                                                               barre espace ...
ROWS
read_colors "$s"
expect_color 1 22 38 36 40   # title
tm send-keys -t "$s" Space
wait_for "$s" "4:Courbes"
expect_screen "$s" "$tables" "the tables"
tm send-keys -t "$s" 3
expect_exit "$s" 0 "footer key 3"

# --- Without UTF-8: the plot's stand-ins, and never a "?" once a page is
# drawn (the prompts have their own).
no_question_mark() {
  if screen "$1" | grep -qF '?'; then
    screen "$1" >&2
    fail "a \"?\" on the curve page $2"
  fi
}

s=ascii
start "$s" TERM=xterm-256color LANG=C LC_ALL=C
type_driver "$s" 1 "      1"
tm send-keys -t "$s" 4
wait_for "$s" "1-6 courbe  R reponse"
wait_for "$s" ".../... = barre espace"
tm send-keys -t "$s" 2
wait_for "$s" ": Simp. S=8"
expect_rows "$s" <<'ROWS'
3| +6 +.          .              .          .          .   #_^^^^^""_ .          .
5|  0 +......................_____________________________"_________________""""""
ROWS
no_question_mark "$s" "of the response"
tm send-keys -t "$s" d
type_large_signal "$s"
wait_for "$s" "DEPLACEMENT MEMBRANE : BASS REFLEX"
wait_for "$s" "Sd= 346 cm2"
expect_at "$s" 21 41 ": Simp. S=8"
no_question_mark "$s" "of the excursion"
tm send-keys -t "$s" v
wait_for "$s" "Dv (cm) ?"
type_line "$s" 9.4
wait_for "$s" "VITESSE DE L'AIR DANS L'EVENT"
no_question_mark "$s" "of the vent"
tm send-keys -t "$s" m
wait_for "$s" "NIVEAU MAXIMAL : BASS REFLEX"
no_question_mark "$s" "of the level"
tm send-keys -t "$s" z
wait_for "$s" "Le (mH) ?"
type_line "$s" 0.5
wait_for "$s" "IMPEDANCE : BASS REFLEX"
wait_for "$s" "Z> 6.0"
no_question_mark "$s" "of the impedance"
tm send-keys -t "$s" Space
wait_for "$s" "IMPEDANCE : ENCEINTE CLOSE"
no_question_mark "$s" "of the closed boxes"
quit_from_last_curve_page "$s"
echo "curve quantities e2e: ok"
