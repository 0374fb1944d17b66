#!/usr/bin/env bash
# A measured driver carried to the cone excursion page in a real terminal:
# measured (main menu 5), taken into its box with key 4, then the curves' D,
# where Up recalls the measurement's Rcc as Re and its Qe as Qes; Xmax and Pe
# are typed, and the four values end up in the driver's record.
set -euo pipefail

bin=${1:?usage: measured_excursion_test.sh /path/to/kaldorex}
name=measured_excursion
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

s=measured
start "$s" TERM=xterm-256color
file="$work/state/$s/kaldorex/memoire.txt"

wait_for "$s" "5)   Détermination expérimentale PARAMETRES HP"
tm send-keys -t "$s" 5
wait_for "$s" "Marque/ref HP: ?"
for value in "Test HP 17" 6 40 30 53 50 30 17; do
  type_line "$s" "$value"
done
wait_for "$s" "4:Enceinte"

# Key 4: the driver screen with the measured values typed in, tables drawn.
tm send-keys -t "$s" 4
wait_for "$s" "4:Courbes"
expect_rows "$s" <<'ROWS'
2|HP marque/ref : ? Test HP 17           Diamètre membrane HP (cm) : ? 17
3|Fréq. résonance (Hz)  Fr=? 39.874805   Coeff. surtension total Qts=? 0.67145413
4|Vas(L) ? 17.675589                Vb optimal théorique (20VasQts3.3) :   95 L
ROWS

tm send-keys -t "$s" 4
wait_for "$s" "1-6 courbe"
tm send-keys -t "$s" d
wait_for "$s" "Résistance bobine Re (ohms) ?"
expect_at "$s" 25 72 "↑ rappel"
tm send-keys -t "$s" Up
wait_for "$s" "Re (ohms) ? 6"
tm send-keys -t "$s" Enter
wait_for "$s" "Surtension électrique Qes ?"
expect_at "$s" 25 72 "↑ rappel"
tm send-keys -t "$s" Up
wait_for "$s" "Qes ? 0.789946"
expect_rows "$s" <<'ROWS'
21|Résistance bobine Re (ohms) ? 6         Surtension électrique Qes ? 0.789946
ROWS
tm send-keys -t "$s" Enter
# Nothing measured gives Xmax or Pe: no hint, and the values are typed.
wait_for "$s" "Xmax (mm) ?"
[[ -z "$(row "$s" 25)" ]] || fail "a hint at Xmax, with nothing to recall: [$(row "$s" 25)]"
type_line "$s" 5
wait_for "$s" "Pe (W) ?"
type_line "$s" 100
wait_for "$s" "DÉPLACEMENT MEMBRANE : BASS REFLEX"
wait_for "$s" ".../... = barre espace"
expect_rows "$s" <<'ROWS'
1|                 ***** DÉPLACEMENT MEMBRANE : BASS REFLEX *****      (page 1/2)
2|Re= 6.0 ohm  Qes=0.79  Xmax= 5.0 mm  Pe= 100 W  Sd= 227 cm²
21|█ Simp. S=5.7 Vb=  45L Fb= 23Hz P=  28W █ Simp. S=8   Vb=  64L Fb= 23Hz P=  21W
22|█ Rig.  S=5.7 Vb=  45L Fb= 30Hz P=  19W █ Rig.  S=8   Vb=  64L Fb= 27Hz P=  19W
24|1-6 courbe  R réponse  D déplacement  V évent  M niveau  Z impédance  P param.
25|                                                     .../... = barre espace
ROWS

# The measured driver's record keeps what it was measured with and gains
# the curve pages' values.
record=$(sed -n '/^\[haut-parleur\]$/,$p' "$file")
for line in 'marque = "Test HP 17"' 'Re = 6' 'Qes = 0.789946' 'Bl = 11.140325' 'Xmax = 5' 'Pe = 100'; do
  grep -qxF "$line" <<<"$record" || fail "the record lacks [$line]: $record"
done

tm send-keys -t "$s" Space
wait_for "$s" "barre espace ..."
quit_from_last_curve_page "$s"
echo "measured excursion e2e: ok"
