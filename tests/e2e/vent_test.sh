#!/usr/bin/env bash
# Main-menu entry 3 end to end in a real terminal: the vent length for
# S = 50 cm², f = 40 Hz, V = 50 L, then the section of a vent 50 cm long at
# 100 Hz in 500 L (after a refused frequency of 5000) with both of its
# remarks, all read back from the tmux pane below the menu; menu key 5 leads
# to the main menu and its key 7 quits with status 0.
set -euo pipefail

bin=${1:?usage: vent_test.sh /path/to/kaldorex}
command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 1; }

work=$(mktemp -d)
socket="kaldorex-vent-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

screen() { tm capture-pane -p -t vent 2>/dev/null || true; }

# Waits up to 10 s for the pane to show a text.
wait_for() {
  local text=$1
  for _ in $(seq 100); do
    if screen | grep -qF -- "$text"; then return 0; fi
    if [[ -s "$work/status" ]]; then
      echo "the program ended with status $(cat "$work/status") before showing: $text" >&2
      cat "$work/stderr" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "timed out waiting for: $text" >&2
  screen >&2
  exit 1
}

# Types a line and Enter; the program queues keys typed ahead.
type_line() {
  tm send-keys -t vent -l -- "$1"
  tm send-keys -t vent Enter
}

# Compares rows of the pane, trailing blanks dropped, with "row|text" lines.
failed=0
expect_rows() {
  local rows line row want got
  mapfile -t rows < <(screen | sed 's/ *$//')
  while IFS= read -r line; do
    row=${line%%|*}
    want=${line#*|}
    got=${rows[$((row - 1))]:-}
    if [[ "$got" != "$want" ]]; then
      echo "row $row:" >&2
      echo "  want [$want]" >&2
      echo "  got  [$got]" >&2
      failed=1
    fi
  done
  if ((failed)); then
    screen >&2
    exit 1
  fi
}

# Waits for the program to end after the last key and checks status 0.
expect_exit() {
  for _ in $(seq 100); do
    [[ -s "$work/status" ]] && break
    sleep 0.1
  done
  [[ -s "$work/status" ]] || { echo "the program did not quit on $1" >&2; exit 1; }
  local status
  status=$(cat "$work/status")
  [[ "$status" == 0 ]] || { echo "exit status $status" >&2; exit 1; }
}

export LANG=C.UTF-8 LC_ALL=C.UTF-8
tm new-session -d -s vent -x 80 -y 25 \
  "TERM=xterm-256color '$bin' 2> '$work/stderr'; echo \$? > '$work/status'"

wait_for "3)   EVENT Helmholz/Snyder"
tm send-keys -t vent 3
wait_for "5)           Retour au menu principal"

expect_rows <<'ROWS'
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

tm send-keys -t vent 1
wait_for "Section de l'évent (cm²) ?"
type_line 50
wait_for "Fréquence de résonance de l'enceinte (Hz)  ?"
type_line 40
wait_for "Volume intérieur de l'enceinte (L) ?"
type_line 50
wait_for "L2="

expect_rows <<'ROWS'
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

tm send-keys -t vent 2
wait_for "Longueur de l'évent (cm) ?"
type_line 50
wait_for "Fréquence de résonance de l'enceinte (Hz)  ?"
type_line 5000
wait_for " 10 Hz < f < 1000 Hz"
type_line 100
wait_for "Volume intérieur de l'enceinte (L) ?"
type_line 500
wait_for "Envisager un labyrinthe"

expect_rows <<'ROWS'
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

tm send-keys -t vent 5
wait_for "MENU PRINCIPAL"
tm send-keys -t vent 7
expect_exit "main-menu key 7"
echo "vent e2e: ok"
