# shellcheck shell=bash
# A private tmux server in a fresh work folder, both gone at exit: sourced by
# the scripts that drive the real program in panes. Sets `work` and
# `socket`; `tm` runs tmux on that server.

work=$(mktemp -d)
# The server's socket lives in the work folder, so that it goes with it.
socket="$work/tmux.socket"
tm() { tmux -S "$socket" -f /dev/null "$@"; }

# Removes the work folder once nothing writes into it any more. The
# processes still working in it (a pane's script traps the hang-up that
# closes it, and writes the program's status after the program ends) are
# ended first; the removal is retried while a dying one may add a file.
remove_work() {
  local dir cwd pid
  dir=$(realpath -e "$1" 2>/dev/null) || return 0
  for cwd in /proc/[0-9]*/cwd; do
    pid=${cwd#/proc/}
    pid=${pid%/cwd}
    [[ $pid == "$$" || $pid == "$BASHPID" ]] && continue
    case $(readlink "$cwd" 2>/dev/null) in
      "$dir" | "$dir"/*) kill -KILL "$pid" 2>/dev/null || true ;;
    esac
  done
  for _ in $(seq 50); do
    rm -rf "$dir" 2>/dev/null || true
    [[ -e $dir ]] || return 0
    sleep 0.1
  done
  rm -rf "$dir"
}

end_work() {
  tm kill-server 2>/dev/null || true
  remove_work "$work"
}
trap end_work EXIT
