#!/usr/bin/env bash
# Main-menu entry 4, filter-menu entry 1, end to end in a real terminal: the
# example 2-way crossover (f0 = 2500 Hz, 8 and 6 ohms) is computed, every
# result row is read back from the tmux pane, footer key 1 brings the filter
# menu back, its key 6 the main menu, and key 7 there quits with status 0.
set -euo pipefail

bin=${1:?usage: two_way_test.sh /path/to/kaldorex}
name=two_way
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

s=twoway
start "$s" TERM=xterm-256color

wait_for "$s" "4)   FILTRES 2 et 3 voies, compensation Z boomer"
tm send-keys -t "$s" 4
wait_for "$s" "1°) Filtres passifs 2 voies 6,12,18 dB/oct"
tm send-keys -t "$s" 1
wait_for "$s" "Fréquence de coupure f0 (Hz) ?"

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
25|
ROWS

tm send-keys -t "$s" 1
wait_for "$s" "***** FILTRES PASSIFS 2 et 3 VOIES *****"
tm send-keys -t "$s" 6
wait_for "$s" "***** MENU PRINCIPAL DU PROGRAMME KALDOREX *****"
tm send-keys -t "$s" 7
expect_exit "$s" 0 "main-menu key 7"
echo "two-way e2e: ok"
