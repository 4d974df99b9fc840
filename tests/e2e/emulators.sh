#!/usr/bin/env bash
# The programs in real terminal emulators, as users run them: xterm, urxvt and st on a virtual X
# server, driven by xdotool with real pointer moves, clicks and key presses. The outcome is read
# from what the programs leave (the printer file, the settings file, the exit status); only the
# help window, which leaves nothing behind, is seen in screenshots (mlterm is tried too where it
# is installed). In each emulator:
# - katul: F1 opens the help window and Esc closes it (the screenshots differ in most of the
#   window, then in no more than the blinking cursor's cell); a click on an entry opens it, moves over
#   other cells and over "Print" print nothing, one click on "Print" prints one copy, a right
#   click leaves the browser and another the program (status 0);
# - vindar: Delete and Insert edit the master field (Delete takes the first character, Insert
#   switches to overwrite, so "N" replaces the next), F10 saves and splits (status 0);
# - after each run the cursor is as before it: the same answers to the questions on its shape
#   (DECRQSS) and its blinking (DECRQM 12), in the emulators that answer them (xterm).
# Skips (status 77) where the tools are missing or no X server starts.
source "$(dirname "$0")/lib.sh"

for tool in Xvfb xdotool xwininfo import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
emulators=()
for emulator in xterm urxvt st mlterm; do  # mlterm only where it is installed
  if command -v "$emulator" >/dev/null; then
    emulators+=("$emulator")
  else
    echo "NOTE: $emulator is not installed, not tried"
  fi
done
[[ ${#emulators[@]} -gt 0 ]] || { echo "SKIP: no terminal emulator installed"; exit 77; }

x_pids=()
stop_x() {
  local pid
  for pid in "${x_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  kv__cleanup
}
trap stop_x EXIT

Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$KV_SCRATCH/display" 2>/dev/null &
x_pids+=($!)
kv__until 5 test -s "$KV_SCRATCH/display" || { echo "SKIP: no X server could start"; exit 77; }
export DISPLAY=":$(cat "$KV_SCRATCH/display")"
xdotool getmouselocation >/dev/null 2>&1 || { echo "SKIP: the X server does not answer"; exit 77; }

fail() {
  echo "FAIL ($emulator): $*"
  exit 1
}

# Prints what the terminal answers when asked for its cursor's shape and blinking, or nothing
# for a question it leaves unanswered (urxvt and st leave the shape's). Runs inside the
# emulator.
cursor_state() {
  local saved shape= blink=
  saved=$(stty -g </dev/tty)
  stty raw -echo </dev/tty
  while IFS= read -r -s -t 0.1 -n 1 _ </dev/tty; do :; done  # input left over, if any
  printf '\eP$q q\e\\' >/dev/tty
  IFS= read -r -s -t 0.5 -d '\' shape </dev/tty || true
  printf '\e[?12$p' >/dev/tty
  IFS= read -r -s -t 0.5 -d y blink </dev/tty || true
  stty "$saved" </dev/tty
  # Anything else read in the wait is typed input, no answer.
  [[ $shape == $'\eP'* ]] || shape=
  [[ $blink == $'\e[?12;'* ]] || blink=
  printf '%q %q\n' "$shape" "$blink"
}

# Starts PROGRAM ARG... in DIR inside the emulator; sets `window` and the cell geometry. The
# exit status lands in DIR/status, the cursor's state before and after in DIR/cursor.*.
start_in_emulator() {
  local dir=$1 title="kv-$emulator-$RANDOM"
  shift
  {
    declare -f cursor_state
    printf 'cd %q && cursor_state >cursor.before && %s\n' "$dir" "$(printf '%q ' "$@")"
    printf 'status=$?; cursor_state >cursor.after; echo $status >status\n'
  } >"$dir/run.sh"
  rm -f "$dir/status"
  case $emulator in
    xterm) xterm -title "$title" -geometry 80x25+0+0 -b 2 -e bash "$dir/run.sh" & ;;
    urxvt) urxvt -title "$title" -geometry 80x25+0+0 -b 2 -e bash "$dir/run.sh" & ;;
    mlterm) mlterm -T "$title" -g 80x25+0+0 -e bash "$dir/run.sh" 2>/dev/null & ;;
    st) st -t "$title" -g 80x25+0+0 -e bash "$dir/run.sh" 2>/dev/null & ;;  # a 2-pixel border
  esac
  x_pids+=($!)
  window=
  kv__until 10 eval 'window=$(xdotool search --name "^$title\$" 2>/dev/null | head -1); [[ -n $window ]]' ||
    fail "the window did not appear"
  local info
  info=$(xwininfo -id "$window")
  width=$(awk '/Width:/ {print $2}' <<<"$info")
  height=$(awk '/Height:/ {print $2}' <<<"$info")
  xdotool mousemove --window "$window" 10 10  # without a window manager, focus follows the pointer
  xdotool windowfocus "$window" 2>/dev/null || true
  sleep 2.5  # the cursor questions, then the program starts and draws its first screen
}

# Moves the pointer to the middle of cell ROW COL (1-based).
point_at() {
  local x=$((2 + ($2 * 2 - 1) * (width - 4) / 160)) y=$((2 + ($1 * 2 - 1) * (height - 4) / 50))
  xdotool mousemove --window "$window" "$x" "$y"
}

# Saves the window's pixels into FILE, as raw RGB.
screenshot() { import -window "$window" -depth 8 "rgb:$1" 2>/dev/null; }

# How many bytes of two screenshots differ.
bytes_differing() { { cmp -l "$1" "$2" 2>/dev/null || true; } | wc -l; }

# Waits until the program in the emulator has ended; the cursor must be as it was.
wait_end() {
  kv__until "$1" test -s "$dir/status" || fail "the program did not end"
  cmp -s "$dir/cursor.before" "$dir/cursor.after" ||
    fail "the cursor was $(cat "$dir/cursor.before") before the run, $(cat "$dir/cursor.after") after"
}

run_katul() {
  dir=$(kv_workdir)
  cp "$KV_SOURCE/demo/katul/"* "$dir/"
  local copy=$(($(stat -c %s "$dir/RBBSGEN.DIR") + 3))  # the file, a form feed, CR LF
  start_in_emulator "$dir" env KORVANE_SOUND=0 "KORVANE_PRINTER=$dir/prn.out" "$KV_BUILD/katul" xx

  screenshot "$dir/before.rgb"
  xdotool key F1
  sleep 1
  screenshot "$dir/help.rgb"
  xdotool key Escape
  sleep 0.7
  screenshot "$dir/after.rgb"
  local total opened closed
  total=$(stat -c %s "$dir/before.rgb")
  opened=$(bytes_differing "$dir/before.rgb" "$dir/help.rgb")
  closed=$(bytes_differing "$dir/before.rgb" "$dir/after.rgb")
  ((opened > total / 10)) || fail "F1 changed only $opened of $total bytes of the window"
  local cell_bytes=$((width / 80 * (height / 25) * 3))  # the blinking cursor's cell may differ
  ((closed <= cell_bytes)) || fail "Esc left $closed bytes of the window changed"

  point_at 6 5  # "General files"
  xdotool click 1
  sleep 1
  local cell
  for cell in "10 20" "15 40" "20 60" "24 10" "25 31" "25 33" "25 35"; do
    point_at $cell
    sleep 0.15
  done
  sleep 1
  [[ ! -s $dir/prn.out ]] || fail "moves after a click printed $(stat -c %s "$dir/prn.out") bytes"

  xdotool click 1  # on "Print"
  kv__until 10 test -s "$dir/prn.out" || fail "a click on Print printed nothing"
  sleep 2
  local printed
  printed=$(stat -c %s "$dir/prn.out")
  ((printed == copy)) || fail "one click on Print printed $printed bytes, $((printed / copy)) copies of $copy"

  point_at 12 40
  xdotool click 3  # leaves the browser
  sleep 1
  xdotool click 3  # leaves the program, after the closing pause
  wait_end 10
  [[ $(cat "$dir/status") == 0 ]] || fail "katul ended with status $(cat "$dir/status")"
}

run_vindar() {
  dir=$(kv_workdir)
  cp "$KV_SOURCE/demo/vindar/"* "$dir/"
  cp "$dir/MASTER.DIR" "$dir/NSTER.DIR"
  mkdir "$dir/c"
  printf 'FILES=30\r\n' >"$dir/c/config.sys"
  start_in_emulator "$dir" env KORVANE_SOUND=0 "KORVANE_DRIVE_C=$dir/c" "$KV_BUILD/vindar" xx
  xdotool key Left Left Left Left Left Left Left Left Left Left Delete Insert N
  sleep 0.3
  xdotool key F10
  sleep 0.3
  xdotool key F10
  sleep 0.3
  xdotool key F10
  sleep 2  # the split and its report
  xdotool key Return
  wait_end 10
  [[ $(cat "$dir/status") == 0 ]] || fail "vindar ended with status $(cat "$dir/status")"
  [[ $(head -c 10 "$dir/VINDAR-A.CFG") == "NSTER.DIR," ]] ||
    fail "Delete, Insert and N left the master field as: $(cut -d, -f1 "$dir/VINDAR-A.CFG")"
}

for emulator in "${emulators[@]}"; do
  run_katul
  run_vindar
  echo "ok: $emulator"
done
