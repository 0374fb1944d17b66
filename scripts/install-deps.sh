#!/bin/sh
# Installs what building and testing need, only when something is missing.
set -e
# Extra package names may follow, for targets that need more (make bench).
packages="cmake g++ make libgtest-dev tmux $*"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
if [ "$(id -u)" = 0 ]; then
  as_root=""
elif command -v sudo >/dev/null; then
  as_root="sudo"
else
  echo "please install:$missing" >&2
  exit 1
fi

# Another install may hold the package manager's locks: wait for it, up to
# five minutes, rather than fail. dpkg's lock is waited for by apt-get itself;
# the package lists' lock is not, so update is tried again while it is held.
lock_wait=300
update_lists() {
  waited=0
  while :; do
    if out=$($as_root env LC_ALL=C apt-get update -qq 2>&1); then
      [ -z "$out" ] || printf '%s\n' "$out"
      return 0
    fi
    case "$out" in
      *"Could not get lock"* | *"Unable to lock"* | *"Unable to acquire"*) ;;
      *)
        printf '%s\n' "$out" >&2
        return 1
        ;;
    esac
    if [ "$waited" -ge "$lock_wait" ]; then
      printf '%s\n' "$out" >&2
      return 1
    fi
    [ "$waited" -gt 0 ] || echo "waiting for another package install to finish..."
    sleep 5
    waited=$((waited + 5))
  done
}

update_lists
$as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=$lock_wait \
  install -y -qq $missing </dev/null
