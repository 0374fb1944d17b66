#!/usr/bin/env bash
# F2 in a real terminal: the screen as shown goes to a new text file in the
# working folder (here the test's own temporary one), the notice shows on row
# 25 in light green and goes after 2 seconds; at a line entry F2 is not typed.
set -euo pipefail

bin=${1:?usage: screen_save_test.sh /path/to/kaldorex}
name=screen_save
source "$(dirname "$0")/lib.sh"

s=save
start "$s"
wait_for "$s" "8)   A propos de..."
shown=$(screen "$s")

saved_name() {
  row "$s" 25 | sed -n 's/^Écran enregistré : \(kaldorex-[0-9]\{8\}-[0-9]\{6\}\(-[0-9]*\)\?\.txt\)$/\1/p'
}

tm send-keys -t "$s" F2
wait_for "$s" "Écran enregistré : kaldorex-"
file=$(saved_name)
[[ -n "$file" ]] || fail "row 25 does not name the file: [$(row "$s" 25)]"
[[ -f "$work/$file" ]] || fail "$file is not in the working folder"
[[ "$(cat "$work/$file")" == "$shown" ]] ||
  fail "the file is not the screen: $(diff <(echo "$shown") "$work/$file")"
(($(wc -l <"$work/$file") == 25)) || fail "the file has not 25 lines"
read_colors "$s"
expect_color 25 1 10 92 40

# Row 25 blank again, and the menu still answers.
for _ in $(seq 100); do
  [[ -z "$(row "$s" 25)" ]] && break
  sleep 0.05
done
[[ -z "$(row "$s" 25)" ]] || fail "the notice did not go: [$(row "$s" 25)]"
[[ "$(screen "$s")" == "$shown" ]] || fail "the menu is not drawn back as it was"

tm send-keys -t "$s" 1
wait_for "$s" "HP marque/ref : ?"
tm send-keys -t "$s" -l "HP"
wait_for "$s" "? HP"
tm send-keys -t "$s" F2
wait_for "$s" "Écran enregistré : kaldorex-"
second=$(saved_name)
[[ -n "$second" && "$second" != "$file" ]] || fail "no second file: [$(row "$s" 25)]"
[[ "$(sed -n 2p "$work/$second")" == "HP marque/ref : ? HP" ]] ||
  fail "the entry in the file: [$(sed -n 2p "$work/$second")]"
# Typed while the notice shows: kept, and F2 left no blank before it.
tm send-keys -t "$s" -l "X"
tm send-keys -t "$s" Enter
wait_for "$s" "Diamètre membrane HP (cm) : ?"
expect_at "$s" 2 1 "HP marque/ref : ? HPX"
echo "$name: ok"
