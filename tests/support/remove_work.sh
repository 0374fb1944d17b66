# shellcheck shell=bash
# Removes a test's work folder once nothing writes into it any more. The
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
