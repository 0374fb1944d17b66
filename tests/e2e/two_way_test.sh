#!/usr/bin/env bash
# Main-menu entry 4, filter-menu entry 1, end to end in a real terminal: the
# example 2-way crossover (f0 = 2500 Hz, 8 and 6 ohms) is computed, every
# result row is read back from the tmux pane; footer key 4 without a driver
# shows the notice page and gives the screen back as it was; footer key 1
# brings the filter menu back, its key 6 the main menu. Then the example
# driver, the 2-way screen again at 2200 Hz, key 4: the values asked, the
# first response page, its impedance, the four pages turned and the screen
# given back; key 3 quits with status 0.
set -euo pipefail

bin=${1:?usage: two_way_test.sh /path/to/kaldorex}
name=two_way
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

s=twoway
start "$s" TERM=xterm-256color

# From the main menu to the 2-way screen's first prompt.
open_two_way() {
  wait_for "$s" "4)   FILTRES 2 et 3 voies, compensation Z boomer"
  tm send-keys -t "$s" 4
  wait_for "$s" "1°) Filtres passifs 2 voies 6,12,18 dB/oct"
  tm send-keys -t "$s" 1
  wait_for "$s" "Fréquence de coupure f0 (Hz) ?"
}

open_two_way

type_line "$s" 2500
wait_for "$s" "Impédance à f0 du Boomer-medium (ohm)?"
type_line "$s" 8
wait_for "$s" "Impédance à f0 du tweeter (ohm) ?"
type_line "$s" 6
wait_for "$s" "3:Quitter -------"

expect_rows "$s" <<'ROWS'
1|      ****** FILTRAGE PASSIF 2 VOIES ******
3| Fréquence de coupure f0 (Hz) ? 2500
4| Impédance à f0 du Boomer-medium (ohm)? 8                    Phase +/- = P1
5| Impédance à f0 du tweeter (ohm) ? 6                         Phase +/- = P2
7|         ***** 1ER ET 2EME ORDRE *****
8|                           L1+(C1//Boomer-medium), C2+(L2//Tweeter)
10|                         L1(mH)      C1(µF)      C2(µF)      L2(mH)      P1,P2
11| 6dB/oct Butterworth      0.51                    10.6                   +  +
12|12dB/oct Butterworth      0.72         5.6         7.5        0.54       +  -
13|12dB/oct Linkwitz-Riley   1.02         4.0         5.3        0.76       +  -
15|          *****  3EME ORDRE *****
17|                L11---L12---(+)Boomer-medium    C21---C22---(+)Tweeter
18|                    |                               |
19|                    C1                              L2
21|Butterworth    L11= 0.76mH  L12= 0.26mH     C21= 7.07µF  C22= 21.2µF
22|                      C1= 10.6µF                   L2= 0.29mH
24|   ------- 1:Retour au menu Filtres    2:Menu principal    3:Quitter -------
25|                                                                       4:Courbes
ROWS
results=$(screen "$s")

tm send-keys -t "$s" 4
wait_for "$s" "Pas de haut-parleur : voir Montage d'un H.P. en enceinte"
expect_rows "$s" <<'ROWS'
1|                      ***** FILTRE 2 VOIES : RÉPONSE *****           (page 1/4)
2|
11|            Pas de haut-parleur : voir Montage d'un H.P. en enceinte
24|
25|                                                               barre espace ...
ROWS
tm send-keys -t "$s" Space
wait_for "$s" "4:Courbes"
expect_screen "$s" "$results" "the 2-way results"

tm send-keys -t "$s" 1
wait_for "$s" "***** FILTRES PASSIFS 2 et 3 VOIES *****"
tm send-keys -t "$s" 6
wait_for "$s" "***** MENU PRINCIPAL DU PROGRAMME KALDOREX *****"

type_example_driver "$s"
wait_for "$s" "4:Courbes"
tm send-keys -t "$s" 2
open_two_way
type_line "$s" 2200
type_line "$s" 6
type_line "$s" 6
wait_for "$s" "4:Courbes"
results=$(screen "$s")

tm send-keys -t "$s" 4
while IFS='|' read -r prompt value; do
  wait_for "$s" "$prompt ?"
  type_line "$s" "$value"
done <<'VALUES'
Résistance bobine Re (ohms)|6
Surtension électrique Qes|0.45
Inductance bobine Le (mH)|0.8
Volume du coffret Vb (L)|40
Accord Fb (Hz, 0 = clos)|0
Re tweeter (ohms)|5.6
Fs tweeter (Hz)|800
Qms tweeter|1.5
Qes tweeter|1.2
Le tweeter (mH)|0.05
Sensibilité tweeter (dB)|90
Atténuation tweeter (dB)|-2
Compensation boomer (0/1)|0
Largeur du baffle (cm)|30
VALUES
wait_for "$s" ".../... = barre espace"
expect_rows "$s" <<'ROWS'
1|                      ***** FILTRE 2 VOIES : RÉPONSE *****           (page 1/4)
2| 6dB/oct Butterworth    L1= 0.43mH  C2= 12.1µF                              +  +
20|     20        50     100     200      500     1k     2k        5k      10k  20k
21|█ Boomer  L(f0)= 82dB                   █ Tweeter L(f0)= 84dB
22|█ Somme   écart= 8.0dB
23|
24|1-3 courbe  R réponse  Z impédance  P param.
25|                                                     .../... = barre espace
ROWS
tm send-keys -t "$s" z
wait_for "$s" "FILTRE 2 VOIES : IMPÉDANCE"
expect_rows "$s" <<'ROWS'
21|█ Impédance Zmin= 5.8 à  8633Hz
24|1 courbe  R réponse  Z impédance  P param.
ROWS
tm send-keys -t "$s" Space Space Space
wait_for "$s" "(page 4/4)"
wait_for "$s" "barre espace ..."
tm send-keys -t "$s" Space
wait_for "$s" "4:Courbes"
expect_screen "$s" "$results" "the 2-way results"
tm send-keys -t "$s" 3
expect_exit "$s" 0 "footer key 3"
echo "two-way e2e: ok"
