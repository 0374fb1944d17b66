#!/bin/sh
# Checks that every #include "folder/file" under src/ keeps to the layers:
#   acoustics/  acoustics/ only (the physics and the 32-bit store)
#   console/    console/ and acoustics/
#   design/     design/ and acoustics/ (the standard library besides)
#   cabinet/, crossover/, measure/, formulary/ (the calculators)
#               itself, console/, design/ and acoustics/; never another
#               calculator or app/ (crossover/ reaches the driver's model
#               through acoustics/, never through cabinet/). Only the screen
#               code (*_screen, *_screens, footers, the formulary's pages)
#               includes console/: a formula file keeps to itself, design/
#               and acoustics/
#   app/        app/, the calculators, console/, design/ and acoustics/;
#               main.cc also terminal/, the device it opens
#   terminal/   terminal/, console/ and design/ (the memory's file)
#   web/        web/, console/ and design/ (the page keeps the memory); main.cc also app/
# An include without a folder is refused too, as it would slip past the rules.
# Prints each include that breaks a rule; exits 1 if there is one.
# Usage: check_layers.sh [root] (the source tree's root, by default this one's).
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
[ -d src ] || {
  echo "check_layers: no src/ in $root" >&2
  exit 2
}

calculators="cabinet crossover measure formulary"

# A calculator's screens and the parts they print; its other files are its
# formulas.
screen_code() {
  case ${1##*/} in
    *_screen.* | *_screens.* | *footer.* | *footers.* | *_pages.*) return 0 ;;
  esac
  return 1
}

# The folders a file may include from: its own folder's rule, then its own
# exceptions.
allowed() {
  folder=$1 file=$2
  case $folder in
    acoustics) echo "acoustics" ;;
    console) echo "console acoustics" ;;
    design) echo "design acoustics" ;;
    cabinet | crossover | measure | formulary)
      if screen_code "$file"; then
        echo "$folder console design acoustics"
      else
        echo "$folder design acoustics"
      fi
      ;;
    app)
      echo "app $calculators console design acoustics"
      [ "$file" = src/app/main.cc ] && echo "terminal"
      ;;
    terminal) echo "terminal console design" ;;
    web)
      echo "web console design"
      [ "$file" = src/web/main.cc ] && echo "app"
      ;;
    *) echo "" ;;
  esac
}

broken=0
for file in $(find src -type f \( -name '*.cc' -o -name '*.h' \) | sort); do
  folder=${file#src/}
  folder=${folder%%/*}
  layers=$(allowed "$folder" "$file" | tr '\n' ' ')
  if [ -z "${layers% }" ]; then
    echo "$file: src/$folder/ is no known layer"
    broken=1
    continue
  fi
  # Each quoted include: its folder is its layer.
  for include in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" |
    tr -d ' '); do
    case $include in
      */*) target=${include%%/*} ;;
      *)
        echo "$file: #include \"$include\" names no folder"
        broken=1
        continue
        ;;
    esac
    case " $layers " in
      *" $target "*) ;;
      *)
        printf '%s: #include "%s": src/%s/ may include only from' "$file" "$include" "$folder"
        # shellcheck disable=SC2086 # one word a layer
        printf ' %s/' $layers
        echo
        broken=1
        ;;
    esac
  done
done
[ "$broken" = 0 ] || exit 1
echo "layers: every include keeps to its layer"
