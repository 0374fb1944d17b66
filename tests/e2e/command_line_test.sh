#!/usr/bin/env bash
# The arguments of the real binary: --help and --version print on standard
# output with status 0, anything else is refused on standard error with
# status 2; the same with and without a terminal, which is left as it was.
set -euo pipefail

bin=${1:?usage: command_line_test.sh /path/to/kaldorex}
name=cmdline
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

version="kaldorex 8.0.0"
help_first="kaldorex, calculatrice plein écran pour construire ses enceintes acoustiques :"
help_last="depuis les sources : man ./doc/kaldorex.1"
refused_hint="Usage : kaldorex [--fresh | --help | --version] ; l'aide : kaldorex --help, man kaldorex"

# name | arguments | status | first line out | last line out | first line err
cases=(
  "help    | --help        | 0 | $help_first | $help_last | -"
  "version | --version     | 0 | $version    | $version   | -"
  "unknown | --verbose     | 2 | -           | -          | kaldorex : argument inconnu « --verbose »"
  "extra   | --version -v  | 2 | -           | -          | kaldorex : argument inconnu « -v »"
)

# Files $1.out and $1.err match a case: first and last lines, or empty.
check_streams() {
  local s=$1 first=$2 last=$3 err=$4
  if [[ $first == - ]]; then
    [[ ! -s "$work/$s.out" ]] || fail "$s: standard output not empty: $(cat "$work/$s.out")"
  else
    [[ "$(head -1 "$work/$s.out")" == "$first" ]] || fail "$s: first line [$(head -1 "$work/$s.out")]"
    [[ "$(tail -1 "$work/$s.out")" == "$last" ]] || fail "$s: last line [$(tail -1 "$work/$s.out")]"
  fi
  if [[ $err == - ]]; then
    [[ ! -s "$work/$s.err" ]] || fail "$s: standard error not empty: $(cat "$work/$s.err")"
  else
    [[ "$(wc -l <"$work/$s.err")" == 2 ]] || fail "$s: standard error is not two lines: $(cat "$work/$s.err")"
    [[ "$(head -1 "$work/$s.err")" == "$err" ]] || fail "$s: error [$(head -1 "$work/$s.err")]"
    [[ "$(tail -1 "$work/$s.err")" == "$refused_hint" ]] || fail "$s: hint [$(tail -1 "$work/$s.err")]"
  fi
}

for entry in "${cases[@]}"; do
  IFS='|' read -r s args want first last err <<<"$entry"
  s=$(trim "$s") args=$(trim "$args") want=$(trim "$want")
  first=$(trim "$first") last=$(trim "$last") err=$(trim "$err")

  # No terminal at all: standard input, output and error are files.
  status=0
  # shellcheck disable=SC2086
  "$bin" $args </dev/null >"$work/$s.out" 2>"$work/$s.err" || status=$?
  [[ $status == "$want" ]] || fail "$s without a terminal: status $status, want $want"
  check_streams "$s" "$first" "$last" "$err"

  # On a terminal: standard output is the pane (tall enough for the whole
  # help), standard error a file.
  t=tty-$s
  tm new-session -d -s "$t" -x 80 -y 50 -c "$work" \
    "stty -g >$t.before; '$bin' $args 2>$t.err; echo \$? >$t.status; stty -g >$t.after; exec sleep 600"
  wait_filled "$t.after"
  [[ "$(cat "$work/$t.status")" == "$want" ]] ||
    fail "$s on a terminal: status $(cat "$work/$t.status"), want $want"
  cmp -s "$work/$t.before" "$work/$t.after" || fail "$s: the terminal modes changed"
  # tmux may draw the program's last output a moment after the script's files are written.
  if [[ $last != - ]]; then
    for _ in $(seq 200); do
      screen "$t" | grep -qF -- "$last" && break
      sleep 0.05
    done
  fi
  screen "$t" | sed '/^$/d' >"$work/$t.out"
  check_streams "$t" "$first" "$last" "$err"
done

# A help that cannot be written is no success.
status=0
"$bin" --help >&- 2>/dev/null || status=$?
[[ $status == 1 ]] || fail "--help with standard output closed: status $status, want 1"
