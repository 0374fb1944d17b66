#!/usr/bin/env bash
# Main-menu entry 2 end to end in a real terminal: the cabinet for a 20 cm
# driver, 40 L, 2.2 cm wood and 2 cm margins proposes its range of heights;
# 58.5 (the display, below the stored minimum) is refused, 60 gives the cut
# list, another height of 65 rewrites it; footer key 2 leads to the main
# menu and its key 7 quits with status 0.
set -euo pipefail

bin=${1:?usage: cut_sizes_test.sh /path/to/kaldorex}
name=cut_sizes
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

s=cuts
start "$s" TERM=xterm-256color

wait_for "$s" "2)   COTES MENUISERIE à volume connu"
tm send-keys -t "$s" 2
wait_for "$s" "Diamètre de découpe du HP (cm)?"
type_line "$s" 20
wait_for "$s" "Volume intérieur de l'enceinte souhaité (L) ?"
type_line "$s" 40
wait_for "$s" "Epaisseur du bois utilisé (cm) (typ:2.2) ?"
type_line "$s" 2.2
wait_for "$s" "d intérieure de chaque côté du HP (cm) (typ:2) ?"
type_line "$s" 2
wait_for "$s" "Hauteur extérieure choisie (cm) ?"
type_line "$s" 58.5
wait_for "$s" " Hors intervalle"
type_line "$s" 60
wait_for "$s" "3:Quitter  -------"

expect_rows "$s" <<'ROWS'
1|                   ***** CALCULS DE COTES DE DECOUPE *****
2|
3|  Volumes de compensation Vcomp à ajouter à Vo(L) avant calculs
4|     Bass-reflex => amortissement léger et Vcomp=1 à 2L
5|     Close => amortissement plus conséquent et Vcomp de l'ordre de 0,2 Vo
6|
7|
8|    Diamètre de découpe du HP (cm)? 20
9|    Volume intérieur de l'enceinte souhaité (L) ? 40
10|    Epaisseur du bois utilisé (cm) (typ:2.2) ? 2.2
11|    d intérieure de chaque côté du HP (cm) (typ:2) ? 2
12|Hauteur extérieure possible      minimale :  58.5 cm   maximale :  68.5 cm
13|Profondeur intérieure correspondante         30.8 cm               26.0 cm
14|
15|         Hauteur extérieure choisie (cm) ? 60
16|
17|     Cotes de découpe exprimées en cm
18|
19|             Face avant et face arrière          60.0 X  28.4
20|             Face supérieure et face inférieure  24.0 X  30.0
21|             Faces latérales                     60.0 X  30.0
22|
23|
24|  -------  1:Autre hauteur     2:Menu principal    3:Quitter  -------
25|
ROWS

tm send-keys -t "$s" 1
type_line "$s" 65
wait_for "$s" "65.0 X  28.4"

expect_rows "$s" <<'ROWS'
15|         Hauteur extérieure choisie (cm) ? 65
19|             Face avant et face arrière          65.0 X  28.4
20|             Face supérieure et face inférieure  24.0 X  27.5
21|             Faces latérales                     65.0 X  27.5
24|  -------  1:Autre hauteur     2:Menu principal    3:Quitter  -------
25|
ROWS

tm send-keys -t "$s" 2
wait_for "$s" "MENU PRINCIPAL"
tm send-keys -t "$s" 7
expect_exit "$s" 0 "main-menu key 7"
echo "cut sizes e2e: ok"
