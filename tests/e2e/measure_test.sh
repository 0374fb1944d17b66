#!/usr/bin/env bash
# Main-menu entry 5 end to end in a real terminal: the example driver is
# measured, every result line is read back from the tmux pane, and key 3 of
# the footer quits with status 0.
set -euo pipefail

bin=${1:?usage: measure_test.sh /path/to/kaldorex}
command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 1; }

work=$(mktemp -d)
socket="kaldorex-measure-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

screen() { tm capture-pane -p -t measure 2>/dev/null || true; }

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
  tm send-keys -t measure -l -- "$1"
  tm send-keys -t measure Enter
}

export LANG=C.UTF-8 LC_ALL=C.UTF-8
tm new-session -d -s measure -x 80 -y 25 \
  "TERM=xterm-256color '$bin' 2> '$work/stderr'; echo \$? > '$work/status'"

wait_for "5)   Détermination expérimentale PARAMETRES HP"
tm send-keys -t measure 5
wait_for "Marque/ref HP: ?"

type_line "Test HP 21"
wait_for "Rcc de la bobine du HP : ?"
type_line 6
wait_for "Impédance maximale à la résonance"
type_line 40
wait_for "F1 lue sur le graphe Z(f) : ?"
type_line 30
wait_for "F2 lue sur le graphe Z(f) : ?"
type_line 53
wait_for "Mad = ?"
type_line 50
wait_for "Fr2 = ?"
type_line 30
wait_for "Dhp = ?"
type_line 17
wait_for "3:Quitter ------"

# Row by row, trailing blanks dropped.
mapfile -t rows < <(screen | sed 's/ *$//')
expect_row() {
  local row=$1 want=$2 got=${rows[$(($1 - 1))]:-}
  if [[ "$got" != "$want" ]]; then
    echo "row $row:" >&2
    echo "  want [$want]" >&2
    echo "  got  [$got]" >&2
    failed=1
  fi
}
failed=0
expect_row 6 "Marque/ref HP: ? Test HP 21            Rcc de la bobine du HP :  6.0 Ohms"
expect_row 7 "Impédance maximale à la résonance                               40.0 Ohms"
expect_row 8 "Impédance moyenne pour lecture graphique de f1 et f2 :          15.5 Ohms"
expect_row 9 "F1 lue sur le graphe Z(f) : 30 Hz      F2 lue sur le graphe Z(f) :  53 Hz"
expect_row 10 "Fréquence de résonance du HP                        Fr =  40 Hz"
expect_row 11 "Coeff. surtension mécanique                         Qm =  4.48"
expect_row 12 "Coeff. surtension électrique                        Qe =  0.79"
expect_row 13 "Coeff. surtension totale                           Qts =  0.67"
expect_row 14 "Masse additionnelle utilisée                       Mad = 50 g"
expect_row 15 "Nouvelle fréquence de résonance obtenue            Fr2 = 30 Hz"
expect_row 16 "Masse mobile de l'équipage                         Mms = 0.065 kg"
expect_row 17 "Diamètre actif du HP                               Dhp = 17.0 cm"
expect_row 18 "Surface active de la membrane HP                   Shp = 0.0227 m²"
expect_row 19 "Vol. d'air équivalent à l'élasticité susp. du HP   Vas =  17.7 L"
expect_row 20 "Facteur de force du HP                              BL = 11.14 N/A"
expect_row 24 "    ------ 1:Retour au menu Param HP    2:Menu principal    3:Quitter ------"
if ((failed)); then
  screen >&2
  exit 1
fi

tm send-keys -t measure 3
for _ in $(seq 100); do
  [[ -s "$work/status" ]] && break
  sleep 0.1
done
[[ -s "$work/status" ]] || { echo "the program did not quit on footer key 3" >&2; exit 1; }
status=$(cat "$work/status")
[[ "$status" == 0 ]] || { echo "exit status $status" >&2; exit 1; }
echo "measure e2e: ok"
