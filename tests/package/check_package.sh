#!/usr/bin/env bash
# Builds the Debian package in a configured build dir, unpacks it into a scratch root, checks
# its contents, metadata, manual pages and desktop entry, runs the unpacked binary in tmux to
# the main menu and About and quits with key 7, checks that `make install` and `make uninstall`
# round-trip, and runs lintian (errors fail; warnings are shown).
#
#   bash tests/package/check_package.sh build
#
# Every check runs even when an earlier one failed, so one run shows everything that is wrong.
set -uo pipefail

build=${1:?usage: check_package.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
[[ -f "$build/CMakeCache.txt" ]] || { echo "$build is not a configured build dir (run make first)" >&2; exit 2; }
build=$(cd "$build" && pwd)

failures=0
passed=0
pass() { echo "ok: $1"; passed=$((passed + 1)); }
fail() { echo "FAILED: $1" >&2; failures=$((failures + 1)); }
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

# The tools a fresh Debian machine may lack: install them when we can (root), else say so.
need_packages=()
command -v dpkg-shlibdeps >/dev/null || need_packages+=(dpkg-dev)
command -v lintian >/dev/null || need_packages+=(lintian)
command -v tmux >/dev/null || need_packages+=(tmux)
command -v lexgrog >/dev/null || need_packages+=(man-db)
command -v mandoc >/dev/null || need_packages+=(mandoc)
command -v desktop-file-validate >/dev/null || need_packages+=(desktop-file-utils)
if ((${#need_packages[@]})); then
  if [[ $(id -u) == 0 ]]; then
    echo "installing: ${need_packages[*]}"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
      "${need_packages[@]}" </dev/null >/dev/null
  else
    echo "missing (run as root to install them): ${need_packages[*]}" >&2
  fi
fi

# shellcheck source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux_work.sh"

# --- The package ----------------------------------------------------------------------------
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb="$build/kaldorex_${version}_${arch}.deb"
rm -f "$deb"
if ! cmake --build "$build" --target kaldorex kaldorex_docs -j "$(nproc)" >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  fail "the program and its documents build"
  echo "$passed passed, $failures failed"
  exit 1
fi
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1
if [[ ! -f "$deb" ]]; then
  cat "$work/cpack.log" >&2
  fail "cpack makes $(basename "$deb")"
  echo "$passed passed, $failures failed"
  exit 1
fi
pass "cpack makes $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
check "Package is kaldorex" test "$(field Package)" = kaldorex
check "Version is $version" test "$(field Version)" = "$version"
check "the changelog is at version $version" \
  test "$(dpkg-parsechangelog -l "$source_dir/doc/changelog" -S Version)" = "$version"
check "Architecture is $arch" test "$(field Architecture)" = "$arch"
check "Section is science" test "$(field Section)" = science
check "Maintainer is set" grep -q '<.*@.*>' <<<"$(field Maintainer)"
# The C++ runtime is linked into the program; libc stays shared.
check "Depends comes from dpkg-shlibdeps (libc6, without libstdc++6 or libgcc-s1)" \
  bash -c '[[ $0 == *libc6* && $0 != *libstdc++* && $0 != *libgcc* ]]' "$(field Depends)"
check "the description has an English text and a French paragraph" \
  bash -c '[[ $0 == *"keyboard-driven calculator"* && $0 == *"En français"* ]]' "$(field Description)"

root="$work/root"
dpkg -x "$deb" "$root"
for path in usr/bin/kaldorex usr/share/man/man1/kaldorex.1.gz usr/share/man/en/man1/kaldorex.1.gz \
  usr/share/doc/kaldorex/README.md.gz usr/share/doc/kaldorex/copyright \
  usr/share/doc/kaldorex/changelog.gz usr/share/applications/kaldorex.desktop \
  usr/share/icons/hicolor/scalable/apps/kaldorex.svg; do
  check "the package holds /$path" test -s "$root/$path"
done
check "the installed README carries the user guide" \
  bash -c 'zcat "$0" | grep -q "^## Guide de l.utilisateur"' "$root/usr/share/doc/kaldorex/README.md.gz"
check "/usr/bin/kaldorex is executable" test -x "$root/usr/bin/kaldorex"
check "the lintian override is in the package" test -s "$root/usr/share/lintian/overrides/kaldorex"
dynamic=$(readelf -dW "$root/usr/bin/kaldorex")
check "the program needs the shared libc, not the C++ runtime (linked in)" \
  bash -c '[[ $0 == *"[libc.so.6]"* && $0 != *libstdc++* && $0 != *libgcc_s* ]]' "$dynamic"
check "the program is hardened: PIE, BIND_NOW, read-only relocations" \
  bash -c '[[ $0 == *"Flags: NOW PIE"* && $0 == *BIND_NOW* ]] && readelf -lW "$1" | grep -q GNU_RELRO' \
  "$dynamic" "$root/usr/bin/kaldorex"
if readelf -SW "$root/usr/bin/kaldorex" | grep -q '\.relr\.dyn'; then
  # Packed relocations need a libc that reads them; dpkg-shlibdeps does not see that need.
  check "packed relocations: Depends asks for libc6 (>= 2.36)" \
    bash -c '[[ $0 == *"libc6 (>= 2.36)"* ]]' "$(field Depends)"
fi
check "nothing is installed under /usr/local" bash -c '! dpkg-deb -c "$0" | grep -q "usr/local"' "$deb"

# --- Manual pages and the desktop entry -----------------------------------------------------
man_page_renders() {  # the same check lintian makes, warnings included
  local page=$1 out
  out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [[ -z "$out" ]] || { echo "$out" >&2; return 1; }
}
for page in man1/kaldorex.1.gz en/man1/kaldorex.1.gz; do
  check "man -l renders $page without warnings" man_page_renders "$root/usr/share/man/$page"
  check "lexgrog finds the NAME line of $page" bash -c 'lexgrog "$0" >/dev/null' "$root/usr/share/man/$page"
done
french_page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/man1/kaldorex.1.gz" 2>/dev/null)
check "the French page documents the keys, the exit status and the 80x25 terminal" \
  bash -c '[[ $0 == *TOUCHES* && $0 == *"CODE DE RETOUR"* && $0 == *"80 colonnes sur 25 lignes"* ]]' \
  "$french_page"
if command -v mandoc >/dev/null; then
  for page in kaldorex.1 kaldorex.en.1; do
    check "mandoc -Tlint finds no warning in doc/$page" mandoc -Tlint -Wwarning "$source_dir/doc/$page"
  done
fi
desktop="$root/usr/share/applications/kaldorex.desktop"
check "the desktop entry opens in a terminal" grep -qx 'Terminal=true' "$desktop"
check "the desktop entry runs kaldorex" grep -q '^Exec=.*kaldorex' "$desktop"
if command -v desktop-file-validate >/dev/null; then
  check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$desktop"
fi

# --- The unpacked program in a real terminal ------------------------------------------------
screen() { tm capture-pane -p -t package 2>/dev/null || true; }
wait_for() {  # waits up to 10 s for the pane to show a text
  local text=$1
  for _ in $(seq 100); do
    screen | grep -qF -- "$text" && return 0
    [[ -s "$work/status" ]] && break
    sleep 0.1
  done
  echo "never shown: $text" >&2
  [[ -s "$work/status" ]] && echo "the program ended with status $(cat "$work/status"): $(cat "$work/stderr")" >&2
  screen >&2
  return 1
}
run_in_tmux() {
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  # Its memory, if it kept any, would go to the work folder, not the user's.
  tm new-session -d -s package -x 80 -y 25 -c "$work" \
    "TERM=xterm-256color XDG_STATE_HOME='$work/state' '$root/usr/bin/kaldorex' 2> '$work/stderr'; echo \$? > '$work/status'" || return 1
  wait_for "***** MENU PRINCIPAL DU PROGRAMME KALDOREX *****" || return 1
  wait_for "7)            ----- QUITTER -----" || return 1
  # The About screen shows the major version the package carries.
  tm send-keys -t package 8
  wait_for "Version ${version%%.*} " || return 1
  tm send-keys -t package Space
  wait_for "8)   A propos de..." || return 1
  tm send-keys -t package 7
  for _ in $(seq 100); do
    [[ -s "$work/status" ]] && break
    sleep 0.1
  done
  [[ -s "$work/status" ]] || { echo "key 7 did not end the program" >&2; return 1; }
  [[ $(cat "$work/status") == 0 ]] || { echo "exit status $(cat "$work/status")" >&2; return 1; }
}
check "the unpacked kaldorex shows the main menu and About, and key 7 quits with status 0" run_in_tmux

# --- make install PREFIX=... and make uninstall ----------------------------------------------
# Runs $1 without DESTDIR, keeping the record of a real install, so that its own uninstall still
# works afterwards.
keeping_install_record() {
  local saved="$work/saved" status=0 kept
  mkdir -p "$saved"
  for kept in install_manifest.txt install_record.txt; do
    [[ -f "$build/$kept" ]] && cp "$build/$kept" "$saved/"
  done
  (unset DESTDIR; "$1") || status=1
  for kept in install_manifest.txt install_record.txt; do
    rm -f "$build/$kept"
    [[ -f "$saved/$kept" ]] && cp "$saved/$kept" "$build/"
  done
  return $status
}
# Into a new folder below one that already holds a desktop entry of its own and an empty man
# folder: twice, with the package built in between, then uninstall once. What was there stays,
# everything the install created goes, and no Debian-only file is ever installed.
install_and_uninstall() {
  local top="$work/prefix" prefix="$work/prefix/new/place" path left
  mkdir -p "$top/share/applications" "$top/share/man"
  : >"$top/share/applications/other.desktop"
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; return 1; }
  (cd "$build" && cpack -G DEB) >"$work/cpack2.log" 2>&1 || { cat "$work/cpack2.log" >&2; return 1; }
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; return 1; }
  for path in bin/kaldorex share/man/man1/kaldorex.1.gz share/doc/kaldorex/README.md.gz \
    share/applications/kaldorex.desktop; do
    [[ -s "$prefix/$path" ]] || { echo "not installed: $prefix/$path" >&2; return 1; }
  done
  left=$(find "$prefix" -path '*lintian*')
  [[ -z "$left" ]] || { echo "Debian-only file installed: $left" >&2; return 1; }
  cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || { cat "$work/uninstall.log" >&2; return 1; }
  left=$(cd "$top" && find . | sort | tr '\n' ' ')
  [[ "$left" == ". ./share ./share/applications ./share/applications/other.desktop ./share/man " ]] ||
    { echo "after uninstall: $left" >&2; return 1; }
}
check "install into a new prefix twice, then uninstall, leaves what was there and nothing else" \
  keeping_install_record install_and_uninstall
# Building the package installs into a staging folder, which is no install to undo: after it alone,
# uninstall finds nothing to remove, here from a DESTDIR that holds the package's /usr/bin/kaldorex.
uninstall_after_the_package_alone() {
  local staged="$work/staged"
  rm -f "$build/install_record.txt"
  (cd "$build" && cpack -G DEB) >"$work/cpack3.log" 2>&1 || { cat "$work/cpack3.log" >&2; return 1; }
  mkdir -p "$staged/usr/bin"
  : >"$staged/usr/bin/kaldorex"
  if DESTDIR=$staged cmake --build "$build" --target uninstall >"$work/uninstall2.log" 2>&1; then
    echo "uninstall without an install succeeded:" >&2
    cat "$work/uninstall2.log" >&2
    return 1
  fi
  [[ -e "$staged/usr/bin/kaldorex" ]] || { echo "uninstall removed the package's files" >&2; return 1; }
}
check "uninstall after building the package alone removes nothing" \
  keeping_install_record uninstall_after_the_package_alone
# The same in a build dir whose path holds characters that a regular expression reads: building
# the package there writes no install record either.
package_in_a_cxx_folder() {
  local other="$work/c++/build"
  {
    cmake -S "$source_dir" -B "$other" -DCMAKE_BUILD_TYPE=Release -DKALDOREX_TESTS=OFF &&
      cmake --build "$other" --target kaldorex kaldorex_docs -j "$(nproc)" &&
      (cd "$other" && cpack -G DEB)
  } >"$work/other.log" 2>&1 || { cat "$work/other.log" >&2; return 1; }
  [[ ! -e "$other/install_record.txt" ]] ||
    { echo "building the package wrote an install record: $(head -1 "$other/install_record.txt")" >&2; return 1; }
}
check "building the package in a folder named c++ writes no install record" package_in_a_cxx_folder

# --- lintian ---------------------------------------------------------------------------------
if command -v lintian >/dev/null; then
  lintian --fail-on error --display-info "$deb" 2>&1 | grep -v 'running with root privileges'
  check "lintian finds no error" test "${PIPESTATUS[0]}" = 0
else
  fail "lintian is not installed"
fi

echo "package: $passed passed, $failures failed"
((failures == 0))
