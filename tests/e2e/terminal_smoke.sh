#!/usr/bin/env bash
# The tmux helpers of lib.sh checked against plain shell tools: colours and glyphs read back
# from cells, typed text and raw mouse bytes, signals, resizes and the restore check. Then the
# terminal back end under the real programs: the modes it switches on and puts back, a too small
# terminal, stop and continue, ending signals, the mouse pointer and mouse reporting.
source "$(dirname "$0")/lib.sh"

dir=$(kv_workdir)

# Cells: colours written as SGR come back as PC colour numbers, and glyphs as characters.
kv_start "$dir" bash -c 'printf "\e[97;44mAB\e[0;1;31mC\e[0;38;2;255;255;85;48;2;0;0;170mD\e[0;5;33;41mE\e[0;38;5;9;48;5;6m\xe2\x99\xa6\e[0m\nnext\n"; exec cat'
kv_wait_for "next"
kv_expect_row 1 "ABCDE♦"
kv_expect_cell 1 1 "15 1 A"
kv_expect_cell 1 2 "15 1 B"
kv_expect_cell 1 3 "4 d C"
[[ $(kv_cell_flags 1 3) == bold ]] || kv_fail "cell (1, 3) flags: $(kv_cell_flags 1 3)"
kv_expect_cell 1 4 "14 1 D"
kv_expect_cell 1 5 "6 4 E"
[[ $(kv_cell_flags 1 5) == blink ]] || kv_fail "cell (1, 5) flags: $(kv_cell_flags 1 5)"
kv_expect_cell 1 6 "12 3 ♦"
kv_expect_cell 1 7 "d d  "
kv_expect_cell 2 1 "d d n"

# Typing: UTF-8 text and named keys reach the program; mouse reports arrive as SGR bytes (cat's
# terminal echoes the escape as ^[).
kv_type "héllo"
kv_send Enter
kv_wait_row 4 "héllo"
kv_click 5 10 right
kv_wait_for '^[[<2;10;5M^[[<2;10;5m'
kv_send Enter C-d
[[ $(kv_wait_exit) == 0 ]] || kv_fail "cat did not end well"
kv_expect_status 0
kv_expect_restored
[[ $(kv_pane '#{pane_width}x#{pane_height}') == 80x25 ]] || kv_fail "pane is $(kv_pane '#{pane_width}x#{pane_height}')"

# Signals reach the program itself, and resizes change the pane.
kv_start "$dir" bash -c 'trap "exit 7" TERM; trap "echo winch \$(stty size)" WINCH; echo ready; while :; do sleep 0.1; done'
kv_wait_for ready
kv_resize 100 30
kv_wait_for "winch 30 100"
kv_signal TERM
kv_wait_exit >/dev/null
kv_expect_status 7

# A program that leaves the alternate screen, mouse reporting or a raw terminal behind fails the
# restore check.
kv_start "$dir" bash -c 'stty raw -echo; printf "\e[?1049h\e[?1003h\e[?1006h\e[?7l"; exit 0'
kv_wait_exit >/dev/null
if (kv_expect_restored) 2>/dev/null; then kv_fail "kv_expect_restored missed a terminal left in its modes"; fi

# The splitter: alternate screen and autowrap off while it runs, no mouse reporting (it has no
# mouse support), a notice while the terminal is too small, a full redraw when it is large again.
modes() { kv_pane '#{alternate_on} #{wrap_flag} #{mouse_any_flag} #{mouse_sgr_flag}'; }
touch "$dir/MASTER.DIR"
kv_start -e KORVANE_SOUND=0 "$dir" "$KV_BUILD/vindar" xx
kv_wait_for "Master Directory Name: MASTER.DIR"
[[ $(modes) == "1 0 0 0" ]] || kv_fail "modes while the splitter runs: $(modes)"
kv_expect_cell 1 1 "11 1 ┌"
kv_resize 70 25
kv_wait_for "Please enlarge the terminal to at least 80 x 25"
kv_resize 80 24
kv_wait_for "Please enlarge the terminal to at least 80 x 25"
kv_resize 80 25
kv_wait_for "Master Directory Name: MASTER.DIR"
kv_expect_cell 1 1 "11 1 ┌"
kv_expect_row 25 "F10 accept"

# Started straight from the terminal, with no job-control shell, the program cannot be stopped:
# a stop gives the terminal back to it at once and it draws its screen again.
kv_signal TSTP
sleep 0.3
[[ $(ps -o stat= -p "$(kv_pid)") != T* ]] || kv_fail "the program stopped in an orphaned group"
[[ $(modes) == "1 0 0 0" ]] || kv_fail "modes after a stop that cannot happen: $(modes)"
kv_wait_for "Master Directory Name: MASTER.DIR"
kv_expect_cell 1 1 "11 1 ┌"

# SIGTERM and SIGINT from kill restore the terminal and end the program by that signal.
kv_signal TERM
kv_wait_exit >/dev/null
kv_expect_status 143
kv_expect_restored
kv_start -e KORVANE_SOUND=0 "$dir" "$KV_BUILD/vindar" xx
kv_wait_for "Master Directory Name: MASTER.DIR"
kv_signal INT
kv_wait_exit >/dev/null
kv_expect_status 130
kv_expect_restored

# Under a job-control shell Ctrl-Z stops it and the terminal is the shell's again; fg gives it
# back and the program draws its screen again, the cursor shape of its field included.
kv_start -e KORVANE_SOUND=0 "$dir" bash --norc --noprofile -i
kv_type "PS1='shell> '"
kv_send Enter
kv_wait_for "shell>"
kv_type "$KV_BUILD/vindar xx"
kv_send Enter
kv_wait_for "Master Directory Name: MASTER.DIR"
kv_send C-z
kv__until 5 kv__not_on_screen "Master Directory" || kv_fail "a stop did not leave the alternate screen"
kv_wait_for "Stopped"
[[ $(modes) == "0 1 0 0" ]] || kv_fail "modes while stopped: $(modes)"
kv_type "fg"
kv_send Enter
kv_wait_for "Master Directory Name: MASTER.DIR"
[[ $(modes) == "1 0 0 0" ]] || kv_fail "modes after fg: $(modes)"
kv_expect_cell 1 1 "11 1 ┌"
[[ $(kv_pane '#{cursor_flag} #{cursor_x} #{cursor_y}') == "1 52 7" ]] ||
  kv_fail "cursor after fg: $(kv_pane '#{cursor_flag} #{cursor_x} #{cursor_y}')"
kv_send Escape
kv_wait_for "shell>"
kv_type "exit"
kv_send Enter
kv_wait_exit >/dev/null
kv_expect_restored

# The reader shows the mouse pointer: reporting goes on, the pointer is drawn over the cell it is
# on (a blinking diamond keeping the cell's background) and moves with the reports; Esc ends the
# run and every mode is off again.
cp "$KV_SOURCE"/demo/katul/* "$dir/"
kv_start -e KORVANE_SOUND=0 "$dir" "$KV_BUILD/katul" xx
kv_wait_for "Enter to view"
[[ $(modes) == "1 0 1 1" ]] || kv_fail "modes while the reader shows the mouse: $(modes)"
kv_mouse_move 20 70
kv__until 5 eval '[[ $(kv_cell 20 70) == "7 1 ♦" ]]' || kv_fail "no pointer at (20, 70): $(kv_cell 20 70)"
[[ $(kv_cell_flags 20 70) == blink ]] || kv_fail "the pointer does not blink: $(kv_cell_flags 20 70)"
kv_mouse_move 21 70
kv__until 5 eval '[[ $(kv_cell 20 70) != "7 1 ♦" ]]' || kv_fail "the pointer left a diamond behind"
kv_send Escape
kv_wait_exit 30 >/dev/null
kv_expect_status 0
kv_expect_restored
echo "terminal_smoke: ok"
