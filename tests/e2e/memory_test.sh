#!/usr/bin/env bash
# The memory between runs: a driver typed in one run comes back with Up at
# each prompt of the next, from the memory file under XDG_STATE_HOME (here
# the test's own); --fresh neither reads nor writes it; a terminal that is
# not UTF-8 shows the hint as "^ rappel".
set -euo pipefail

bin=${1:?usage: memory_test.sh /path/to/kaldorex}
name=memory
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

state="$work/shared"
file="$state/kaldorex/memoire.txt"

# First run: the example driver, then quit from the main menu.
start first "XDG_STATE_HOME=$state"
type_example_driver first
wait_for first "3:Quitter  -------"
tm send-keys -t first 2
wait_for first "1)   Montage d'un HP en ENCEINTE"
tm send-keys -t first 7
expect_exit first 0 "key 7"
grep -qx '\[haut-parleur\]' "$file" || fail "no driver kept in $file: $(cat "$file")"
grep -qx 'marque = "Test HP 21"' "$file" || fail "no brand in $file"
grep -qx 'Vas = 50' "$file" || fail "no Vas in $file"
[[ "$(head -1 "$file")" == "kaldorex memoire 1" ]] || fail "first line: $(head -1 "$file")"
[[ "$(stat -c %a "$state/kaldorex")" == 700 ]] || fail "the folder is not private"

# Second run: Up at the brand, then Up or F3 at every prompt, Enter each.
start second "XDG_STATE_HOME=$state"
wait_for second "1)   Montage d'un HP en ENCEINTE"
tm send-keys -t second 1
wait_for second "HP marque/ref : ?"
expect_at second 25 72 "↑ rappel"
tm send-keys -t second Up
wait_for second "HP marque/ref : ? Test HP 21"
tm send-keys -t second Enter
for prompt_key in "Diamètre membrane HP (cm) : ?|Up" "Fr=?|F3" "Qts=?|Up" "Vas(L) ?|Up"; do
  wait_for second "${prompt_key%|*}"
  tm send-keys -t second "${prompt_key#*|}" Enter
done
wait_for second "3:Quitter  -------"
expect_rows second <<'ROWS'
2|HP marque/ref : ? Test HP 21           Diamètre membrane HP (cm) : ? 20
3|Fréq. résonance (Hz)  Fr=? 40          Coeff. surtension total Qts=? 0.4
4|Vas(L) ? 50                       Vb optimal théorique (20VasQts3.3) :   49 L
8|Volume Vb    (L)         46      64              46       64
25|                                                                       4:Courbes
ROWS
tm send-keys -t second 3
expect_exit second 0 "footer key 3"

# --fresh: no hint, no recall, and the file as it was.
cp "$file" "$work/kept"
printf '#!/bin/sh\nexec %q --fresh\n' "$bin" >"$work/kaldorex-fresh"
chmod +x "$work/kaldorex-fresh"
real_bin=$bin bin="$work/kaldorex-fresh"
start fresh "XDG_STATE_HOME=$state"
bin=$real_bin
wait_for fresh "1)   Montage d'un HP en ENCEINTE"
tm send-keys -t fresh 1
wait_for fresh "HP marque/ref : ?"
tm send-keys -t fresh Up
type_line fresh "Autre HP"
wait_for fresh "Diamètre membrane HP (cm) : ?"
[[ -z "$(row fresh 25)" ]] || fail "--fresh: row 25 is [$(row fresh 25)]"
expect_at fresh 2 1 "HP marque/ref : ? Autre HP "
tm send-keys -t fresh C-c
type_line fresh 20
expect_exit fresh 0 "Ctrl+C"
cmp -s "$file" "$work/kept" || fail "--fresh changed the memory file"

# Not UTF-8: the hint's arrow is a caret.
start ascii -u LC_ALL LANG=C "XDG_STATE_HOME=$state"
wait_for ascii "1)   Montage d'un HP en ENCEINTE"
tm send-keys -t ascii 1
wait_for ascii "HP marque/ref : ?"
expect_at ascii 25 72 "^ rappel"
