#!/usr/bin/env bash
# Main-menu entry 1 end to end in a real terminal: the example driver
# (Fr = 40 Hz, Qts = 0.4, Vas = 50 L) fills both tables, a chosen volume of
# 40 L (after a refused 1001) adds its columns, all read back from the tmux
# pane; footer key 2 leads to the main menu and its key 7 quits with status 0.
set -euo pipefail

bin=${1:?usage: driver_in_cabinet_test.sh /path/to/kaldorex}
name=driver_in_cabinet
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

s=cabinet
start "$s" TERM=xterm-256color

type_example_driver "$s"
wait_for "$s" "3:Quitter  -------"

expect_rows "$s" <<'ROWS'
1|                ***** MONTAGE D'UN H.P. EN ENCEINTE *****
2|HP marque/ref : ? Test HP 21           Diamètre membrane HP (cm) : ? 20
3|Fréq. résonance (Hz)  Fr=? 40          Coeff. surtension total Qts=? 0.4
4|Vas(L) ? 50                       Vb optimal théorique (20VasQts3.3) :   49 L
5|
6|Montage en  BASS REFLEX      Simplifié                Rigoureux
7|Coeff. surtension  S =   5.7     8               5.7      8
8|Volume Vb    (L)         46      64              46       64
9|F-3dB inf.   (Hz)        42      35              42       36
10|Fb Enceinte  (Hz)        39      39              41       37
11|L évent D=4.4(cm)        3.3
12|L évent D=6.9(cm)       10.9     6.3             9.3      7.6
13|L évent D=9.4(cm)       22.8    14.2            19.7     16.5
14|
15|Montage en ENCEINTE CLOSE
16|Coeff. surtension QTC = 0.7071   1
17|Volume   Vc (L)          24      10
18|F-3dB inf   (Hz)         71      79
19|Fc ENCEINTE (Hz)         71     100
20|Niveau à Fc (dB)        -3.0     0.0
21|Vcx1,2 (amortie)         28      11
22|
23|
24|   -------  1:Autre volume      2:Menu principal      3:Quitter  -------
25|                                                                       4:Courbes
ROWS

tm send-keys -t "$s" 1
wait_for "$s" "V choisi ?"
type_line "$s" 1001
# The pane drops the message's trailing blank with the rest of the row's.
wait_for "$s" " 1 L < V < 1000 L"
expect_rows "$s" <<'ROWS'
17|Volume   Vc (L)          24      10             ║  V choisi ?        ║
25|          1 L < V < 1000 L                                             4:Courbes
ROWS
type_line "$s" 40
wait_for "$s" "V choisi ? 40"
wait_for "$s" "   40  |   46"

expect_rows "$s" <<'ROWS'
7|Coeff. surtension  S =   5.7     8       5.0 |   5.7      8       5.0
8|Volume Vb    (L)         46      64      40  |   46       64      40
9|F-3dB inf.   (Hz)        42      35      45  |   42       36      44
10|Fb Enceinte  (Hz)        39      39      39  |   41       37      43
11|L évent D=4.4(cm)        3.3             4.2 |
12|L évent D=6.9(cm)       10.9     6.3    13.2 |   9.3      7.6    10.0
13|L évent D=9.4(cm)       22.8    14.2    26.9 |  19.7     16.5    21.1
14|
15|Montage en ENCEINTE CLOSE
16|Coeff. surtension QTC = 0.7071   1      0.6     ╔════════════════════╗
17|Volume   Vc (L)          24      10      40     ║  V choisi ? 40     ║
18|F-3dB inf   (Hz)         71      79      73     ╚════════════════════╝
19|Fc ENCEINTE (Hz)         71     100      60
20|Niveau à Fc (dB)        -3.0     0.0    -4.4
21|Vcx1,2 (amortie)         28      11      48
24|   -------  1:Autre volume      2:Menu principal      3:Quitter  -------
25|                                                                       4:Courbes
ROWS

tm send-keys -t "$s" 2
wait_for "$s" "MENU PRINCIPAL"
tm send-keys -t "$s" 7
expect_exit "$s" 0 "main-menu key 7"
echo "driver-in-cabinet e2e: ok"
