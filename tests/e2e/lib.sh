# shellcheck shell=bash disable=SC2154
# Shared by the terminal end-to-end scripts: the real binary in tmux panes of
# 80x25 on a private server, screens read back as text and as colours.
# Source it after setting `bin` and `name`.

command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 1; }
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# shellcheck source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux_work.sh"
# The program's memory file goes to the work folder too, never the user's.
export XDG_STATE_HOME="$work/state"

fail() {
  echo "$name: $*" >&2
  exit 1
}

# The pane's script: it records the terminal modes before and after the
# program, the program's pid and exit status, then stays idle so that the
# final screen can be read (its own messages, such as a job killed by a
# signal, go nowhere so as not to touch the screen). It traps the signals it may share with the
# program without ignoring them, so the program still receives them.
# In "probe" mode it waits for the test to note the pane's modes before the
# program starts, and after it ends, once told to, shows what the program
# left behind: text drawn on a cleared screen carries any colour left on,
# and a line read back from a bracketed paste shows whether paste mode is on.
cat >"$work/run.sh" <<'RUN'
s=$1 bin=$2 mode=${3:-}
trap : INT TERM HUP QUIT
[[ $mode == nohup ]] && trap '' HUP
ulimit -c 0
await() { for _ in $(seq 200); do [[ -e $1 ]] && return; sleep 0.05; done; }
[[ $mode == probe ]] && : >"$s.ready" && await "$s.go"
stty -g >"$s.before"
sh -c 'echo $$ >"$1.pid"; exec "$2"' sh "$s" "$bin" 2>"$s.stderr"
echo $? >"$s.status"
stty -g >"$s.after"
if [[ $mode == probe ]]; then
  await "$s.probe"
  stty sane -echo
  printf '\033[H\033[2JPROBE'
  IFS= read -r -t 10 line
  printf '%s\n' "$line" | od -An -c | tr -d ' ' >"$s.pasted"
fi
exec sleep 600
RUN

# Starts the program in a new 80x25 pane named $1, with a memory of its own
# ($work/state/$1) and the environment assignments that follow (and "nohup"
# to start it with SIGHUP ignored, or "probe" for a pane that waits for
# `release` and ends with `check_restored`).
start() {
  local s=$1 mode=
  shift
  rm -f "$work/$s".*
  if [[ ${1:-} == nohup || ${1:-} == probe ]]; then
    mode=$1
    shift
  fi
  # Each pane's program remembers on its own, unless told XDG_STATE_HOME.
  tm new-session -d -s "$s" -x 80 -y 25 -c "$work" -e "XDG_STATE_HOME=$work/state/$s" \
    "env $* bash run.sh '$s' '$bin' $mode 2>/dev/null"
}

screen() { tm capture-pane -p -t "$1" 2>/dev/null | sed 's/ *$//' || true; }
pid_of() { cat "$work/$1.pid"; }
# The bytes the program in pane $1 has read so far, from every descriptor.
bytes_read() { sed -n 's/^rchar: //p' "/proc/$(pid_of "$1")/io"; }
# Polls (bounded, 10 s) until the program in pane $1 has read more than $2
# bytes: keys sent are then taken, whatever the machine's load.
wait_read() {
  for _ in $(seq 500); do
    (($(bytes_read "$1") > $2)) && return
    sleep 0.02
  done
  fail "pane $1: the program did not read what was sent"
}

# Polls (bounded, 10 s) until pane $1 shows text $2.
wait_for() {
  local s=$1 text=$2
  for _ in $(seq 200); do
    if screen "$s" | grep -qF -- "$text"; then return 0; fi
    if [[ -s "$work/$s.status" ]]; then
      cat "$work/$s.stderr" >&2
      fail "the program ended (status $(cat "$work/$s.status")) before showing: $text"
    fi
    sleep 0.05
  done
  screen "$s" >&2
  fail "timed out waiting for: $text"
}

# Polls until the program of pane $1 has ended (and, unless $2 is "gone",
# the modes after it are recorded); prints its exit status.
wait_exit() {
  local s=$1 done=after
  [[ ${2:-} == gone ]] && done=status
  for _ in $(seq 200); do
    if [[ -s "$work/$s.$done" ]]; then
      cat "$work/$s.status"
      return 0
    fi
    sleep 0.05
  done
  screen "$s" >&2
  fail "the program did not end"
}

# Polls until a tmux format of pane $1 gives $2 (e.g. the cursor shown).
wait_format() {
  local s=$1 format=$2 want=$3
  for _ in $(seq 200); do
    [[ "$(tm display -p -t "$s" "$format")" == "$want" ]] && return 0
    sleep 0.05
  done
  fail "$format never became $want (is $(tm display -p -t "$s" "$format"))"
}

# Text of row $2 (1-based), trailing blanks dropped.
row() { screen "$1" | sed -n "$2p"; }

# Pane $1 shows text $4 at row $2, column $3.
expect_at() {
  local line
  line=$(row "$1" "$2")
  [[ "${line:$(($3 - 1)):${#4}}" == "$4" ]] ||
    fail "row $2 column $3: want [$4], row is [$line]"
}

expect_blank() {
  [[ -z "$(screen "$1" | tr -d ' \n')" ]] || { screen "$1" >&2; fail "the screen is not blank"; }
}

# Reads the colours of pane $1 into `cell_fg`, `cell_bg` and `cell_blink`,
# indexed row*100+column, from tmux's SGR view of it (30-37/90-97, 40-47,
# 39/49 for the terminal's own colours).
read_colors() {
  local esc=$'\e' line i ch seq p r=0 c fg=39 bg=49 blink=0
  cell_fg=() cell_bg=() cell_blink=()
  while IFS= read -r line; do
    r=$((r + 1))
    c=1
    i=0
    while ((i < ${#line})); do
      ch=${line:i:1}
      if [[ "$ch" == "$esc" ]]; then
        seq=${line:i+2}
        seq=${seq%%m*}
        i=$((i + 3 + ${#seq}))
        IFS=';' read -ra params <<<"${seq:-0}"
        for p in "${params[@]}"; do
          case $p in
            0 | '') fg=39 bg=49 blink=0 ;;
            3[0-7] | 9[0-7] | 39) fg=$p ;;
            4[0-7] | 49) bg=$p ;;
            5) blink=1 ;;
            25) blink=0 ;;
          esac
        done
        continue
      fi
      cell_fg[r * 100 + c]=$fg
      cell_bg[r * 100 + c]=$bg
      cell_blink[r * 100 + c]=$blink
      c=$((c + 1))
      i=$((i + 1))
    done
  done < <(tm capture-pane -p -e -N -t "$1")
}

# After read_colors: cells at row $1 from column $2, $3 of them, have
# foreground $4 and background $5 (ANSI numbers), blinking if $6 is 1.
expect_color() {
  local k want="$4/$5/${6:-0}" got
  for ((k = $2; k < $2 + $3; k++)); do
    got="${cell_fg[$1 * 100 + k]:-39}/${cell_bg[$1 * 100 + k]:-49}/${cell_blink[$1 * 100 + k]:-0}"
    [[ "$got" == "$want" ]] || fail "row $1 column $k: want colours/blink $want, got $got"
  done
}

# --- Probe panes: the terminal handed back exactly as it was found.

# The pane modes that a program may change and must give back.
pane_modes='#{cursor_flag} #{wrap_flag} #{insert_flag} #{keypad_flag} #{keypad_cursor_flag} #{origin_flag} #{mouse_any_flag} #{alternate_on}'

# Polls (bounded) until file $1 of the work folder exists.
wait_file() {
  for _ in $(seq 200); do
    [[ -e "$work/$1" ]] && return 0
    sleep 0.05
  done
  fail "$1 never came"
}

# Polls until file $1 of the work folder has content: a redirection creates
# it empty before the command writes.
wait_filled() {
  for _ in $(seq 200); do
    [[ -s "$work/$1" ]] && return 0
    sleep 0.05
  done
  fail "$1 never filled"
}

# Starts the program of probe pane $1: notes the pane's modes first, and
# records everything written to the pane in $1.stream.
release() {
  local s=$1
  wait_file "$s.ready"
  tm display -p -t "$s" "$pane_modes" >"$work/$s.modes"
  tm pipe-pane -o -t "$s" "cat >>'$work/$s.stream'"
  : >"$work/$s.go"
}

# The last bracketed paste switch written to pane $1: on, off or never.
paste_mode_written() {
  local last
  last=$(grep -ao $'\e\\[?2004[hl]' "$work/$1.stream" 2>/dev/null | tail -1 || true)
  case $last in
    *h) echo on ;;
    *l) echo off ;;
    *) echo never ;;
  esac
}

# Polls until the stream of pane $1 says paste mode $2.
wait_paste_written() {
  for _ in $(seq 200); do
    [[ "$(paste_mode_written "$1")" == "$2" ]] && return 0
    sleep 0.05
  done
  fail "$1: bracketed paste never written $2 (is $(paste_mode_written "$1"))"
}

# After the program of probe pane $1 has ended: the tty modes, the pane
# modes, no colour left on and bracketed paste off, as before the start.
# With $2 "typed", the pane is an interactive shell: the probe is typed.
check_restored() {
  local s=$1 pasted
  cmp -s "$work/$s.before" "$work/$s.after" ||
    fail "$s: tty modes not restored: $(cat "$work/$s.before") -> $(cat "$work/$s.after")"
  [[ "$(tm display -p -t "$s" "$pane_modes")" == "$(cat "$work/$s.modes")" ]] ||
    fail "$s: pane modes [$(tm display -p -t "$s" "$pane_modes")], before [$(cat "$work/$s.modes")]"
  if [[ ${2:-} == typed ]]; then
    tm send-keys -t "$s" -l "stty sane -echo; printf '\033[H\033[2JPROBE'; read -r line; printf '%s\n' \"\$line\" | od -An -c | tr -d ' ' >$s.pasted"
    tm send-keys -t "$s" Enter
  else
    : >"$work/$s.probe"
  fi
  for _ in $(seq 200); do
    [[ "$(row "$s" 1)" == PROBE ]] && break
    sleep 0.05
  done
  [[ "$(tm capture-pane -p -e -t "$s" | head -1 | sed 's/ *$//')" == PROBE ]] ||
    fail "$s: colours left on: $(tm capture-pane -p -e -t "$s" | head -1 | od -c | head -3)"
  tm set-buffer -b "probe-$s" $'x\n'
  tm paste-buffer -p -d -b "probe-$s" -t "$s"
  wait_filled "$s.pasted"
  pasted=$(cat "$work/$s.pasted")
  [[ "$pasted" == 'x\n' ]] || fail "$s: bracketed paste left on (a paste reads back as $pasted)"
}

# --- Module scenarios: lines typed, whole rows compared, the exit checked.

# Types text $2 into pane $1, then Enter; the program queues keys typed ahead.
type_line() {
  tm send-keys -t "$1" -l -- "$2"
  tm send-keys -t "$1" Enter
}

# Pane $1's terminal is as it was before the program: modes, cursor, autowrap.
check_handed_back() {
  local s=$1
  cmp -s "$work/$s.before" "$work/$s.after" ||
    fail "$s: modes not restored: $(cat "$work/$s.before") -> $(cat "$work/$s.after")"
  [[ "$(tm display -p -t "$s" '#{cursor_flag} #{wrap_flag}')" == "1 1" ]] ||
    fail "$s: cursor or autowrap not given back"
}

# From the main menu of pane $1, main-menu entry 1 with the example driver
# (Fr = 40 Hz, Qts = 0.4, Vas = 50 L; membrane $2 cm, 20 if not given), each
# value typed at its prompt.
type_example_driver() {
  local s=$1 diameter=${2:-20}
  wait_for "$s" "1)   Montage d'un HP en ENCEINTE"
  tm send-keys -t "$s" 1
  wait_for "$s" "HP marque/ref : ?"
  type_line "$s" "Test HP 21"
  wait_for "$s" "membrane HP (cm) : ?"
  type_line "$s" "$diameter"
  wait_for "$s" "Fr=?"
  type_line "$s" 40
  wait_for "$s" "Qts=?"
  type_line "$s" 0.4
  wait_for "$s" "Vas(L) ?"
  type_line "$s" 50
}

# $1 without its leading and trailing blanks (a field of a "a | b | c" table row).
trim() {
  local t=$1
  t=${t#"${t%%[! ]*}"}
  printf '%s' "${t%"${t##*[! ]}"}"
}

# Compares rows of pane $1, read once, with the "row|text" lines of the
# input (trailing blanks dropped); names every row that differs, then fails.
expect_rows() {
  local s=$1 rows line r want got failed=0
  mapfile -t rows < <(screen "$s")
  while IFS= read -r line; do
    r=${line%%|*}
    want=${line#*|}
    got=${rows[r - 1]:-}
    if [[ "$got" != "$want" ]]; then
      echo "row $r:" >&2
      echo "  want [$want]" >&2
      echo "  got  [$got]" >&2
      failed=1
    fi
  done
  if ((failed)); then
    printf '%s\n' "${rows[@]}" >&2
    fail "rows differ from the expected screen"
  fi
}

# Pane $1 shows exactly screen $2, read back earlier; $3 names it.
expect_screen() {
  [[ "$(screen "$1")" == "$2" ]] || {
    diff <(echo "$2") <(screen "$1") >&2 || true
    fail "$3 did not come back as they were"
  }
}

# From the last curve page of pane $1: the space bar gives the driver
# screen's tables back, and their footer key 3 ends the program with status 0.
quit_from_last_curve_page() {
  tm send-keys -t "$1" Space
  wait_for "$1" "4:Courbes"
  tm send-keys -t "$1" 3
  expect_exit "$1" 0 "footer key 3"
}

# Waits for the program of pane $1 to end and checks its exit status is $2;
# $3 names what ended it.
expect_exit() {
  local status
  status=$(wait_exit "$1") || exit 1
  [[ "$status" == "$2" ]] || fail "${3:-the end}: exit status $status, want $2"
}
