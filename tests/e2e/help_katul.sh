#!/usr/bin/env bash
# The reader with a mouse: the pointer is a blinking white diamond on the background of the cell
# under it and follows the terminal's motion reports; the middle button opens the help window
# like F1; Esc closes it and leaves the screen as it was; a click without motion before it acts
# on the cell clicked; a right click ends the run and mouse reporting is switched off again.
source "$(dirname "$0")/lib.sh"

dir=$(kv_workdir)
printf 'RBBS,.DIR\r\n1,GAM,"Games"\r\n2,UTL,"Utilities"\r\n' >"$dir/DIR.CAT"
printf 'GAME.ZIP     1000  01-02-92  A game\r\n' >"$dir/RBBSGAM.DIR"

pointer_at() { [[ $(kv_cell "$1" "$2") == "7 $3 ♦" ]]; }
expect_pointer() {  # ROW COL BACKGROUND: waits for it, as the pointer comes in a frame of its own
  kv__until 5 pointer_at "$1" "$2" "$3" || kv_fail "no pointer at ($1, $2): $(kv_cell "$1" "$2")"
  [[ $(kv_cell_flags "$1" "$2") == *blink* ]] || kv_fail "pointer at ($1, $2) does not blink"
}

kv_start -e KORVANE_SOUND=0 "$dir" "$KV_BUILD/katul" xx
kv_wait_for "Offline Catalog Reader"
kv_wait_for "Utilities"
expect_pointer 6 4 7  # on the highlighted first cell, black on white

# The pointer at its new place, its old place showing its own cell again, and the highlight
# moved to grid row 5 under it: the frames may show these one at a time, so wait for all three.
moved_to_row_10() {
  [[ $(kv_cell 10 10) == "7 1 ♦" && $(kv_cell 6 4) == "14 1 a" && $(kv_cell 10 3) == "0 7 ." ]]
}
kv_mouse_move 10 10
kv__until 5 moved_to_row_10 ||
  kv_fail "after the move: pointer $(kv_cell 10 10), old place $(kv_cell 6 4), highlight $(kv_cell 10 3)"
before=$(kv_screen_colour)

kv_click 10 10 middle
kv_wait_for "KATUL - THE OFFLINE CATALOG READER"
kv_expect_cell 3 3 "12 0 ╔"
kv_send NPage
kv_wait_for "READING A DIRECTORY FILE"
kv_send Escape
kv_wait_gone "READING A DIRECTORY FILE"
[[ $(kv_screen_colour) == "$before" ]] || kv_fail "the screen was not restored under the help window"

# A click where no motion was reported first (as from a terminal that reports only clicks): the
# pointer arrives and moves the highlight, then the button acts on the new cell.
kv_click 6 4 left
kv_wait_for "GAME.ZIP"
kv_send Escape
kv_wait_for "Utilities"
kv_click 20 40 right
kv_wait_exit 30 >/dev/null
kv_expect_status 0
kv_expect_restored
echo "help_katul: ok"
