#!/usr/bin/env bash
# Main-menu entry 4, filter-menu entry 1, end to end in a real terminal: the
# example 2-way crossover (f0 = 2500 Hz, 8 and 6 ohms) is computed, every
# result row is read back from the tmux pane, footer key 1 brings the filter
# menu back, its key 6 the main menu, and key 7 there quits with status 0.
set -euo pipefail

bin=${1:?usage: two_way_test.sh /path/to/kaldorex}
command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 1; }

work=$(mktemp -d)
socket="kaldorex-two-way-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

screen() { tm capture-pane -p -t twoway 2>/dev/null || true; }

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
  tm send-keys -t twoway -l -- "$1"
  tm send-keys -t twoway Enter
}

export LANG=C.UTF-8 LC_ALL=C.UTF-8
tm new-session -d -s twoway -x 80 -y 25 \
  "TERM=xterm-256color '$bin' 2> '$work/stderr'; echo \$? > '$work/status'"

wait_for "4)   FILTRES 2 et 3 voies, compensation Z boomer"
tm send-keys -t twoway 4
wait_for "1°) Filtres passifs 2 voies 6,12,18 dB/oct"
tm send-keys -t twoway 1
wait_for "Fréquence de coupure f0 (Hz) ?"

type_line 2500
wait_for "Impédance à f0 du Boomer-medium (ohm)?"
type_line 8
wait_for "Impédance à f0 du tweeter (ohm) ?"
type_line 6
wait_for "3:Quitter -------"

# Row by row, trailing blanks dropped.
mapfile -t rows < <(screen | sed 's/ *$//')
failed=0
expect_row() {
  local row=$1 want=$2 got=${rows[$(($1 - 1))]:-}
  if [[ "$got" != "$want" ]]; then
    echo "row $row:" >&2
    echo "  want [$want]" >&2
    echo "  got  [$got]" >&2
    failed=1
  fi
}
expect_row 1 "      ****** FILTRAGE PASSIF 2 VOIES ******"
expect_row 3 " Fréquence de coupure f0 (Hz) ? 2500"
expect_row 4 " Impédance à f0 du Boomer-medium (ohm)? 8                    Phase +/- = P1"
expect_row 5 " Impédance à f0 du tweeter (ohm) ? 6                         Phase +/- = P2"
expect_row 7 "         ***** 1ER ET 2EME ORDRE *****"
expect_row 8 "                           L1+(C1//Boomer-medium), C2+(L2//Tweeter)"
expect_row 10 "                         L1(mH)      C1(µF)      C2(µF)      L2(mH)      P1,P2"
expect_row 11 " 6dB/oct Butterworth      0.51                    10.6                   +  +"
expect_row 12 "12dB/oct Butterworth      0.72         5.6         7.5        0.54       +  +"
expect_row 13 "12dB/oct Linkwitz-Riley   1.02         4.0         5.3        0.76       +  -"
expect_row 15 "          *****  3EME ORDRE *****"
expect_row 17 "                L11---L12---(+)Boomer-medium    C21---C22---(+)Tweeter"
expect_row 18 "                    |                               |"
expect_row 19 "                    C1                              L2"
expect_row 21 "Butterworth    L11= 0.76mH  L12= 0.26mH     C21= 7.07µF  C22= 21.2µF"
expect_row 22 "                      C1= 10.6µF                   L2= 0.29mH"
expect_row 24 "   ------- 1:Retour au menu Filtres    2:Menu principal    3:Quitter -------"
expect_row 25 ""
if ((failed)); then
  screen >&2
  exit 1
fi

tm send-keys -t twoway 1
wait_for "***** FILTRES PASSIFS 2 et 3 VOIES *****"
tm send-keys -t twoway 6
wait_for "***** MENU PRINCIPAL DU PROGRAMME KALDOREX *****"
tm send-keys -t twoway 7
for _ in $(seq 100); do
  [[ -s "$work/status" ]] && break
  sleep 0.1
done
[[ -s "$work/status" ]] || { echo "the program did not quit on main-menu key 7" >&2; exit 1; }
status=$(cat "$work/status")
[[ "$status" == 0 ]] || { echo "exit status $status" >&2; exit 1; }
echo "two-way e2e: ok"
