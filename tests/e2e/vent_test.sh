#!/usr/bin/env bash
# Main-menu entry 3 end to end in a real terminal: the vent length for
# S = 50 cm², f = 40 Hz, V = 50 L, then the section of a vent 50 cm long at
# 100 Hz in 500 L (after a refused frequency of 5000) with both of its
# remarks, all read back from the tmux pane below the menu; menu key 5 leads
# to the main menu and its key 7 quits with status 0.
set -euo pipefail

bin=${1:?usage: vent_test.sh /path/to/kaldorex}
name=vent
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

s=vent
start "$s" TERM=xterm-256color

wait_for "$s" "3)   EVENT Helmholz/Snyder"
tm send-keys -t "$s" 3
wait_for "$s" "5)           Retour au menu principal"

expect_rows "$s" <<'ROWS'
1|           ╔═══════════════════════════════════════════════════════╗
2|           ║  ***** MENU CALCULS SUR EVENT (Helmoltz-Snyder) ***** ║
3|           ╚═══════════════════════════════════════════════════════╝
4|    ╔══════════════════════════════════════════════════════════════════════╗
5|    ║    1) Calcul de la LONGUEUR de l'évent en fonction de S ; fb ; Vb    ║
6|    ║    2) Calcul de la SECTION de l'évent  en fonction de L ; fb ; Vb    ║
7|    ║    3) Calcul de la FREQUENCE de résonance  fonc. de   L ; S  ; Vb    ║
8|    ║    4) Calcul du VOLUME de l'enceinte   en fonction de L ; S  ; fb    ║
9|    ║    5)           Retour au menu principal                             ║
10|    ╚══════════════════════════════════════════════════════════════════════╝
11|
ROWS

tm send-keys -t "$s" 1
wait_for "$s" "Section de l'évent (cm²) ?"
type_line "$s" 50
wait_for "$s" "Fréquence de résonance de l'enceinte (Hz)  ?"
type_line "$s" 40
wait_for "$s" "Volume intérieur de l'enceinte (L) ?"
type_line "$s" 50
wait_for "$s" "L2="

expect_rows "$s" <<'ROWS'
11|                   *** Calcul de la longueur d'un évent ***
12|
13|
14|                  Section de l'évent (cm²) ? 50
15|Fréquence de résonance de l'enceinte (Hz)  ? 40
16|        Volume intérieur de l'enceinte (L) ? 50
17|
18|         Longueur   de   l'évent     non   bafflé   L=  18.6 cm
19|
20|         Longueur de l'évent bafflé d'un seul coté L1=  12.8 cm
21|
22|         Longueur de l'évent bafflé des deux côtés L2=  12.2 cm
23|
25|
ROWS

tm send-keys -t "$s" 2
wait_for "$s" "Longueur de l'évent (cm) ?"
type_line "$s" 50
wait_for "$s" "Fréquence de résonance de l'enceinte (Hz)  ?"
type_line "$s" 5000
wait_for "$s" " 10 Hz < f < 1000 Hz"
type_line "$s" 100
wait_for "$s" "Volume intérieur de l'enceinte (L) ?"
type_line "$s" 500
wait_for "$s" "Envisager un labyrinthe"

expect_rows "$s" <<'ROWS'
5|    ║    1) Calcul de la LONGUEUR de l'évent en fonction de S ; fb ; Vb    ║
11|                   *** Calcul de la section d'un évent ***
12|
13|                  Longueur de l'évent (cm) ? 50
14|
15|Fréquence de résonance de l'enceinte (Hz)  ? 100
16|        Volume intérieur de l'enceinte (L) ? 500
17|
18|                        Section de l'évent non bafflé: %8380.82421875  cm²
19|                                  soit un diamètre de: 103.3 cm
20|             Section de l'évent bafflé d'un seul coté: %33806.33984375  cm²
21|                                  soit un diamètre de: 207.5 cm
22|... est-ce bien raisonnable ?
23|Envisager un labyrinthe ou un évent rectangulaire
25|
ROWS

tm send-keys -t "$s" 5
wait_for "$s" "MENU PRINCIPAL"
tm send-keys -t "$s" 7
expect_exit "$s" 0 "main-menu key 7"
echo "vent e2e: ok"
