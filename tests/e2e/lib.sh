# Helpers for the tmux end-to-end tests. Source it from a test script:
#
#   #!/usr/bin/env bash
#   source "$(dirname "$0")/lib.sh"          # strict mode, cleanup trap, KV_BUILD from $1
#   dir=$(kv_workdir)                          # an empty scratch folder, removed at the end
#   cp "$KV_SOURCE/data/DIR.CAT" "$dir/"
#   kv_start -e KORVANE_SOUND=0 "$dir" "$KV_BUILD/katul"
#   kv_wait_for "Offline Catalog Reader"       # polls the screen, fails after a timeout
#   kv_send F1                                 # tmux key names: Enter Escape Tab BTab Up Down
#   kv_type "abc"                              #   Left Right Home End PPage NPage IC DC F1..F10
#   kv_click 5 10                              # left click at row 5, column 10 (1-based)
#   kv_expect_cell 1 3 "15 1 M"                # foreground, background (PC colours), glyph
#   kv_send Escape
#   kv_wait_exit 30                            # waits for the end; checks nothing about status
#   kv_expect_status 0
#   kv_expect_restored                         # main screen, mouse off, autowrap on, cooked tty
#
# Every program runs in a detached tmux session of exactly 80 x 25 on a private tmux server
# (its own socket in a scratch folder), with TERM=xterm-256color and the suite's and the colour
# settings (KORVANE_*, NO_COLOR, COLORTERM) unset unless given with -e. The server and the
# scratch folders are removed on every way out of the test script. A failing check prints the
# screen and ends the script with status 1.
#
# Functions (rows and columns count from 1):
#   kv_workdir                  prints a new empty folder
#   kv_start [-e VAR=VALUE]... DIR PROGRAM [ARG]...
#                               starts PROGRAM in DIR and waits until it runs
#   kv_send KEY...              tmux send-keys with key names
#   kv_type TEXT                types TEXT literally (UTF-8 characters arrive as UTF-8)
#   kv_send_bytes HEX...        sends raw bytes, e.g. kv_send_bytes 1b 5b 41
#   kv_mouse_press ROW COL [left|right|middle]   an SGR mouse report (xterm mode 1006)
#   kv_mouse_release ROW COL [left|right|middle]
#   kv_mouse_move ROW COL       motion with no button held
#   kv_click ROW COL [left|right|middle]          press and release
#   kv_screen                   prints the screen as text (25 lines)
#   kv_screen_colour            prints the screen with SGR sequences (capture-pane -e -N)
#   kv_row ROW                  prints one line of the screen
#   kv_cell ROW COL             prints "FG BG GLYPH" of one cell (see below)
#   kv_cell_flags ROW COL       prints the cell's attributes: bold underline blink reverse
#   kv_wait_for TEXT [SECONDS]  waits until TEXT is on the screen (default 10 s)
#   kv_wait_gone TEXT [SECONDS] waits until TEXT has left the screen
#   kv_wait_row ROW TEXT [SECONDS]  waits until row ROW contains TEXT
#   kv_wait_exit [SECONDS]      waits until the program has ended; prints its exit status
#   kv_pid                      prints the program's process id
#   kv_signal SIGNAL            sends SIGNAL (TERM, INT, TSTP ...) to the program
#   kv_resize COLUMNS ROWS      resizes the window (the program gets SIGWINCH)
#   kv_pane FORMAT              tmux display -p FORMAT for the pane, e.g. '#{mouse_any_flag}'
#   kv_expect TEXT              fails unless TEXT is on the screen now
#   kv_expect_row ROW TEXT      fails unless row ROW contains TEXT
#   kv_expect_cell ROW COL "FG BG GLYPH"
#   kv_expect_status STATUS     after kv_wait_exit: the program's exit status
#   kv_expect_restored          after the end: the terminal is as the program found it
#   kv_fail MESSAGE             prints MESSAGE and the screen, ends the test
#
# Cells: kv_cell reads `tmux capture-pane -p -e -N` and replays its SGR sequences from the top
# of the screen (tmux carries attributes over from line to line). Colours are given as PC colour
# numbers: SGR 30-37 / 40-47 are 0-7 with red and blue swapped back (31 is 4 red, 34 is 1 blue),
# 90-97 / 100-107 are 8-15, 256-colour indices 0-15 likewise, and 24-bit colours of the VGA
# palette their PC number; "d" is the terminal's default colour and "#rrggbb" any other 24-bit
# colour. Bold is a flag, not a brighter colour. A cell nothing was written to is "d d " plus a
# blank. Glyphs are one column wide (code page 437 has no wide characters).

set -euo pipefail
export LC_ALL=C.UTF-8

KV_BUILD=${1:-${KV_BUILD_DIR:-}}
KV_SOURCE=${KV_SOURCE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
KV_SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/kv-e2e.XXXXXX")
KV_SOCKET="$KV_SCRATCH/tmux.sock"
KV_SESSION=kv_e2e
KV_TIMEOUT=${KV_TIMEOUT:-10}

kv__cleanup() {
  tmux -S "$KV_SOCKET" kill-server >/dev/null 2>&1 || true
  rm -rf "$KV_SCRATCH"
}
trap kv__cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

kv__tmux() { tmux -u -S "$KV_SOCKET" "$@"; }

kv_workdir() { mktemp -d "$KV_SCRATCH/work.XXXXXX"; }

kv_fail() {
  {
    echo "FAIL: $*"
    echo "---- screen ----"
    kv__tmux capture-pane -p -t "$KV_SESSION" 2>/dev/null || echo "(no session)"
    echo "----------------"
  } >&2
  exit 1
}

kv_start() {
  local -a settings=()
  while [[ ${1:-} == -e ]]; do
    settings+=("$2")
    shift 2
  done
  local dir=$1
  shift
  [[ -d $dir ]] || kv_fail "kv_start: no folder $dir"
  local runner="$KV_SCRATCH/run.sh"
  {
    echo '#!/usr/bin/env bash'
    printf 'cd %q || exit 99\n' "$dir"
    echo 'unset NO_COLOR COLORTERM KORVANE_COLOR KORVANE_MOUSE KORVANE_SOUND STY'
    echo 'export TERM=xterm-256color LC_ALL=C.UTF-8'
    local setting
    for setting in "${settings[@]}"; do printf 'export %q\n' "$setting"; done
    # The inner shell writes its pid and becomes the program, so the pid is the program's.
    printf 'bash -c '\''echo $$ > "$0"; exec "$@"'\'' %q' "$KV_SCRATCH/pid"
    printf ' %q' "$@"
    echo
    echo 'status=$?'
    printf 'stty -a > %q 2>&1\n' "$KV_SCRATCH/stty"
    printf 'echo "$status" > %q\n' "$KV_SCRATCH/status"
    echo 'exec sleep 100000'
  } >"$runner"
  kv__tmux kill-session -t "$KV_SESSION" >/dev/null 2>&1 || true
  rm -f "$KV_SCRATCH/pid" "$KV_SCRATCH/status" "$KV_SCRATCH/stty"
  printf 'set -g status off\nset -g history-limit 0\n' >"$KV_SCRATCH/tmux.conf"
  kv__tmux -f "$KV_SCRATCH/tmux.conf" new-session -d -s "$KV_SESSION" -x 80 -y 25 \
    "bash $(printf %q "$runner")"
  local tries=0
  until [[ -s $KV_SCRATCH/pid ]]; do
    ((++tries < 100)) || kv_fail "kv_start: $1 did not start"
    sleep 0.05
  done
}

kv_pid() { cat "$KV_SCRATCH/pid"; }

kv_signal() { kill -s "$1" "$(kv_pid)"; }

kv_send() { kv__tmux send-keys -t "$KV_SESSION" "$@"; }

kv_type() { kv__tmux send-keys -t "$KV_SESSION" -l -- "$1"; }

kv_send_bytes() { kv__tmux send-keys -t "$KV_SESSION" -H "$@"; }

kv__hex() { printf '%s' "$1" | od -An -tx1 -v; }

kv__button() {
  case ${1:-left} in
    left) echo 0 ;;
    middle) echo 1 ;;
    right) echo 2 ;;
    *) kv_fail "unknown mouse button $1" ;;
  esac
}

# shellcheck disable=SC2046  # the hex bytes are meant to split
kv_mouse_press() { kv_send_bytes $(kv__hex $'\e'"[<$(kv__button "${3:-left}");$2;$1M"); }
# shellcheck disable=SC2046
kv_mouse_release() { kv_send_bytes $(kv__hex $'\e'"[<$(kv__button "${3:-left}");$2;$1m"); }
# shellcheck disable=SC2046
kv_mouse_move() { kv_send_bytes $(kv__hex $'\e'"[<35;$2;$1M"); }

kv_click() {
  kv_mouse_press "$1" "$2" "${3:-left}"
  kv_mouse_release "$1" "$2" "${3:-left}"
}

kv_resize() { kv__tmux resize-window -t "$KV_SESSION" -x "$1" -y "$2"; }

kv_pane() { kv__tmux display -p -t "$KV_SESSION" "$1"; }

kv_screen() { kv__tmux capture-pane -p -t "$KV_SESSION"; }

kv_screen_colour() { kv__tmux capture-pane -p -e -N -t "$KV_SESSION"; }

kv_row() { kv_screen | sed -n "${1}p"; }

kv__until() {  # SECONDS COMMAND...: retries COMMAND every 0.1 s
  local seconds=$1
  shift
  local deadline=$((SECONDS + ${seconds%.*} + 1))
  while ! "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# grep reads all of its input: with pipefail an early exit would fail the pipe on SIGPIPE.
kv__on_screen() { kv_screen | grep -F -- "$1" >/dev/null; }
kv__not_on_screen() { ! kv__on_screen "$1"; }
kv__on_row() { kv_row "$1" | grep -F -- "$2" >/dev/null; }
kv__ended() { [[ -s $KV_SCRATCH/status ]]; }

kv_wait_for() { kv__until "${2:-$KV_TIMEOUT}" kv__on_screen "$1" || kv_fail "\"$1\" did not appear"; }

kv_wait_gone() { kv__until "${2:-$KV_TIMEOUT}" kv__not_on_screen "$1" || kv_fail "\"$1\" did not go"; }

kv_wait_row() {
  kv__until "${3:-$KV_TIMEOUT}" kv__on_row "$1" "$2" || kv_fail "row $1 did not show \"$2\""
}

kv_wait_exit() {
  kv__until "${1:-$KV_TIMEOUT}" kv__ended || kv_fail "the program did not end"
  cat "$KV_SCRATCH/status"
}

kv_expect() { kv__on_screen "$1" || kv_fail "\"$1\" is not on the screen"; }

kv_expect_row() { kv__on_row "$1" "$2" || kv_fail "row $1 does not show \"$2\": $(kv_row "$1")"; }

kv_expect_status() {
  local status
  status=$(cat "$KV_SCRATCH/status" 2>/dev/null || echo none)
  [[ $status == "$1" ]] || kv_fail "exit status $status, expected $1"
}

kv_expect_restored() {
  kv__ended || kv_fail "kv_expect_restored: the program is still running"
  local modes
  modes=$(kv_pane '#{alternate_on} #{mouse_any_flag} #{mouse_button_flag} #{mouse_standard_flag} #{mouse_sgr_flag} #{wrap_flag} #{cursor_flag}')
  [[ $modes == "0 0 0 0 0 1 1" ]] ||
    kv_fail "terminal modes after the end (alternate, mouse any/button/standard/sgr, wrap, cursor): $modes"
  grep -q -- ' icanon' "$KV_SCRATCH/stty" && grep -q -- ' echo ' "$KV_SCRATCH/stty" ||
    kv_fail "the terminal was left raw: $(cat "$KV_SCRATCH/stty")"
}

# SGR replay for kv_cell: the state is kept in these variables.
kv__fg=d kv__bg=d kv__flags=""

kv__pc_colour() {  # SGR colour index 0-7 -> PC colour number
  echo $((($1 & 2) | (($1 & 1) << 2) | (($1 & 4) >> 2)))
}

kv__indexed() {  # 256-colour index -> PC colour number or xN
  if (($1 < 8)); then kv__pc_colour "$1"; elif (($1 < 16)); then echo $((8 + $(kv__pc_colour $(($1 - 8))))); else echo "x$1"; fi
}

kv__rgb() {
  local rgb i
  rgb=$(printf '%02x%02x%02x' "$1" "$2" "$3")
  local -a palette=(000000 0000aa 00aa00 00aaaa aa0000 aa00aa aa5500 aaaaaa
    555555 5555ff 55ff55 55ffff ff5555 ff55ff ffff55 ffffff)
  for i in "${!palette[@]}"; do
    [[ ${palette[i]} == "$rgb" ]] && echo "$i" && return
  done
  echo "#$rgb"
}

kv__flag() {  # on|off NAME
  kv__flags=" ${kv__flags} "
  kv__flags=${kv__flags// $2 / }
  [[ $1 == on ]] && kv__flags+=" $2"
  kv__flags=$(echo $kv__flags)
}

kv__sgr() {
  local -a p
  IFS=';:' read -r -a p <<<"${1:-0}"
  ((${#p[@]})) || p=(0)
  local i=0 n
  while ((i < ${#p[@]})); do
    n=${p[i]:-0}
    case $n in
      0) kv__fg=d kv__bg=d kv__flags="" ;;
      1) kv__flag on bold ;;
      22) kv__flag off bold ;;
      4) kv__flag on underline ;;
      24) kv__flag off underline ;;
      5) kv__flag on blink ;;
      25) kv__flag off blink ;;
      7) kv__flag on reverse ;;
      27) kv__flag off reverse ;;
      3[0-7]) kv__fg=$(kv__pc_colour $((n - 30))) ;;
      4[0-7]) kv__bg=$(kv__pc_colour $((n - 40))) ;;
      9[0-7]) kv__fg=$((8 + $(kv__pc_colour $((n - 90))))) ;;
      10[0-7]) kv__bg=$((8 + $(kv__pc_colour $((n - 100))))) ;;
      39) kv__fg=d ;;
      49) kv__bg=d ;;
      38 | 48)
        local colour
        if [[ ${p[i + 1]:-} == 5 ]]; then
          colour=$(kv__indexed "${p[i + 2]:-0}")
          i=$((i + 2))
        else
          # 38;2;r;g;b, or the colon form 38:2::r:g:b with an empty colour-space field
          local j=$((i + 2))
          [[ -z ${p[j]:-x} ]] && j=$((j + 1))
          colour=$(kv__rgb "${p[j]:-0}" "${p[j + 1]:-0}" "${p[j + 2]:-0}")
          i=$((j + 2))
        fi
        if ((n == 38)); then kv__fg=$colour; else kv__bg=$colour; fi
        ;;
    esac
    i=$((i + 1))
  done
}

# Replays the screen up to ROW and sets kv__cell_fg, kv__cell_bg, kv__cell_flags, kv__cell_glyph
# for column COL.
kv__read_cell() {
  local row=$1 col=$2 line number=0
  kv__fg=d kv__bg=d kv__flags=""
  kv__cell_fg=d kv__cell_bg=d kv__cell_flags="" kv__cell_glyph=" "
  while IFS= read -r line; do
    number=$((number + 1))
    local i=0 length=${#line} column=0 ch rest params
    while ((i < length)); do
      ch=${line:i:1}
      if [[ $ch == $'\e' ]]; then
        rest=${line:i+2}
        params=${rest%%[!0-9;:]*}
        [[ ${rest:${#params}:1} == m ]] && kv__sgr "$params"
        i=$((i + 3 + ${#params}))
        continue
      fi
      column=$((column + 1))
      if ((number == row && column == col)); then
        kv__cell_fg=$kv__fg kv__cell_bg=$kv__bg kv__cell_flags=$kv__flags kv__cell_glyph=$ch
        return 0
      fi
      i=$((i + 1))
    done
    ((number < row)) || return 0
  done < <(kv_screen_colour)
}

kv_cell() {
  kv__read_cell "$1" "$2"
  echo "$kv__cell_fg $kv__cell_bg $kv__cell_glyph"
}

kv_cell_flags() {
  kv__read_cell "$1" "$2"
  echo "$kv__cell_flags"
}

kv_expect_cell() {
  local seen
  seen=$(kv_cell "$1" "$2")
  [[ $seen == "$3" ]] || kv_fail "cell ($1, $2) is \"$seen\", expected \"$3\""
}
