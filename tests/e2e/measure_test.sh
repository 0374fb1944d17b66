#!/usr/bin/env bash
# Main-menu entry 5 end to end in a real terminal: the example driver is
# measured, every result line is read back from the tmux pane, and key 3 of
# the footer quits with status 0.
set -euo pipefail

bin=${1:?usage: measure_test.sh /path/to/kaldorex}
name=measure
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

s=measure
start "$s" TERM=xterm-256color

wait_for "$s" "5)   Détermination expérimentale PARAMETRES HP"
tm send-keys -t "$s" 5
wait_for "$s" "Marque/ref HP: ?"

type_line "$s" "Test HP 21"
wait_for "$s" "Rcc de la bobine du HP : ?"
type_line "$s" 6
wait_for "$s" "Impédance maximale à la résonance"
type_line "$s" 40
wait_for "$s" "F1 lue sur le graphe Z(f) : ?"
type_line "$s" 30
wait_for "$s" "F2 lue sur le graphe Z(f) : ?"
type_line "$s" 53
wait_for "$s" "Mad = ?"
type_line "$s" 50
wait_for "$s" "Fr2 = ?"
type_line "$s" 30
wait_for "$s" "Dhp = ?"
type_line "$s" 17
wait_for "$s" "3:Quitter ------"

expect_rows "$s" <<'ROWS'
6|Marque/ref HP: ? Test HP 21            Rcc de la bobine du HP :  6.0 Ohms
7|Impédance maximale à la résonance                               40.0 Ohms
8|Impédance moyenne pour lecture graphique de f1 et f2 :          15.5 Ohms
9|F1 lue sur le graphe Z(f) : 30 Hz      F2 lue sur le graphe Z(f) :  53 Hz
10|Fréquence de résonance du HP                        Fr =  40 Hz
11|Coeff. surtension mécanique                         Qm =  4.48
12|Coeff. surtension électrique                        Qe =  0.79
13|Coeff. surtension totale                           Qts =  0.67
14|Masse additionnelle utilisée                       Mad = 50 g
15|Nouvelle fréquence de résonance obtenue            Fr2 = 30 Hz
16|Masse mobile de l'équipage                         Mms = 0.065 kg
17|Diamètre actif du HP                               Dhp = 17.0 cm
18|Surface active de la membrane HP                   Shp = 0.0227 m²
19|Vol. d'air équivalent à l'élasticité susp. du HP   Vas =  17.7 L
20|Facteur de force du HP                              BL = 11.14 N/A
24|    ------ 1:Retour au menu Param HP    2:Menu principal    3:Quitter ------
ROWS

tm send-keys -t "$s" 3
expect_exit "$s" 0 "footer key 3"
echo "measure e2e: ok"
