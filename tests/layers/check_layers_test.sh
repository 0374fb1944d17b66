#!/bin/bash
# The layer check: the tree as it is passes, and a fixture tree with one
# include against each rule has exactly those includes reported.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_layers.sh"
fail() {
  echo "layers test: $*" >&2
  exit 1
}

sh "$check" >/dev/null || fail "the tree breaks a layer: $(sh "$check")"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
# file|include|reported (1) or allowed (0)
cases='src/console/text.h|console/platform.h|0
src/console/text.cc|cabinet/vent.h|1
src/console/fields.cc|design/quantities.h|1
src/design/memory.cc|design/quantities.h|0
src/design/memory.h|console/text_screen.h|1
src/design/memory.h|acoustics/stored.h|0
src/acoustics/stored.h|console/platform.h|1
src/acoustics/model.cc|design/memory.h|1
src/acoustics/model.cc|acoustics/stored.h|0
src/console/text_screen.cc|acoustics/stored.h|0
src/cabinet/vent.cc|acoustics/stored.h|0
src/crossover/two_way.cc|acoustics/stored.h|0
src/crossover/two_way.cc|cabinet/large_signal.h|1
src/app/screens.cc|acoustics/stored.h|0
src/terminal/renderer.cc|acoustics/stored.h|1
src/design/file.cc|crossover/two_way.h|1
src/design/store.cc|app/screens.h|1
src/cabinet/vent_screen.cc|console/fields.h|0
src/cabinet/vent.cc|design/quantities.h|0
src/cabinet/vent.cc|console/fields.h|1
src/crossover/two_way.h|console/text_screen.h|1
src/measure/driver_measurement.cc|console/masks.h|1
src/crossover/two_way.cc|acoustics/impedance.h|0
src/crossover/two_way_screen.cc|acoustics/impedance.h|0
src/crossover/two_way_screen.cc|cabinet/response_curves.h|1
src/crossover/filter_footer.cc|console/footers.h|0
src/cabinet/footers.h|console/footers.h|0
src/formulary/formulary_pages.h|console/colors.h|0
src/formulary/formulary_screens.cc|console/text_screen.h|0
src/cabinet/cut_sizes.cc|crossover/two_way.h|1
src/measure/driver.cc|app/screens.h|1
src/formulary/pages.cc|terminal/restore.h|1
src/crossover/two_way.cc|web/browser_keys.h|1
src/app/screens.cc|formulary/formulary_screens.h|0
src/app/menu.cc|terminal/terminal_platform.h|1
src/app/main.cc|terminal/terminal_platform.h|0
src/app/about.cc|web/browser_platform.h|1
src/terminal/renderer.cc|console/platform.h|0
src/terminal/memory_file.cc|design/kept_memory.h|0
src/terminal/device.cc|app/screens.h|1
src/terminal/input.cc|cabinet/vent.h|1
src/web/main.cc|app/screens.h|0
src/web/browser_keys.cc|app/screens.h|1
src/web/platform.cc|terminal/restore.h|1
src/web/browser_store.h|design/kept_memory.h|0
src/console/masks.cc|numbers.h|1
src/cabinet/vent_screen.h|../console/fields.h|1'
expected=""
while IFS='|' read -r file include reported; do
  mkdir -p "$tree/$(dirname "$file")"
  printf '#include <string>\n#include "%s"  // a comment\n' "$include" >>"$tree/$file"
  [ "$reported" = 1 ] && expected+="$file|$include"$'\n'
done <<<"$cases"

status=0
out=$(sh "$check" "$tree") || status=$?
[ "$status" = 1 ] || fail "exit status $status for a tree that breaks the layers"
got=$(sed -n 's/^\([^:]*\): #include "\([^"]*\)".*/\1|\2/p' <<<"$out" | sort)
want=$(sort <<<"${expected%$'\n'}")
[ "$got" = "$want" ] || fail "reported:"$'\n'"$got"$'\n'"wanted:"$'\n'"$want"
grep -q 'src/app/menu.cc: #include "terminal/terminal_platform.h": src/app/ may include only from app/ cabinet/' <<<"$out" ||
  fail "the report does not name the allowed layers: $out"

mkdir -p "$tree/src/tools"
touch "$tree/src/tools/x.cc"
grep -q "src/tools/ is no known layer" <<<"$(sh "$check" "$tree" || true)" || fail "an unknown folder passes"
echo "layers test: ok"
