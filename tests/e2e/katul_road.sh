#!/usr/bin/env bash
# A caller's road through the catalog reader on the demo catalog: the grid, the highlight moved
# by keys and by mouse reports, a directory file larger than the 32000 bytes held in memory
# opened, paged by keys and by a legend click, searched, printed into a file standing in for PRN,
# left with Esc, and the program left with Esc.
source "$(dirname "$0")/lib.sh"

dir=$(kv_workdir)
cp "$KV_SOURCE/demo/katul/"* "$dir/"
big="$dir/RBBSUTL.DIR"
line_of() { sed -n "${1}p" "$big" | tr -d '\r'; }

kv_start -e KORVANE_SOUND=0 -e "KORVANE_PRINTER=$dir/prn.out" "$dir" "$KV_BUILD/katul" xx
kv_wait_for "Offline Catalog Reader"
kv_wait_for "neral files"  # the pointer stands on the "e"
kv_expect_row 7 "Utilities, disks and fi   .."
kv_expect_row 25 "F1 for Help"
kv_expect_cell 6 3 "0 7 G"  # the first cell is highlighted

# Keys: Down, then Right onto an empty cell and Left back.
kv_send Down
kv_wait_for "Utilities"
kv__until 5 eval '[[ $(kv_cell 7 3) == "0 7 U" ]]' || kv_fail "Down did not move the highlight"
kv_expect_cell 6 3 "14 1 G"
kv_send Right
kv__until 5 eval '[[ $(kv_cell 7 29) == "0 7 ." ]]' || kv_fail "Right did not move the highlight"
kv_expect_cell 7 3 "14 1 U"
kv_wait_row 24 "Not Available"
kv_send Left
kv__until 5 eval '[[ $(kv_cell 7 3) == "0 7 U" ]]' || kv_fail "Left did not move back"

# Mouse reports: the pointer picks the cell under it, rows 24 and 25 counting as row 23.
kv_mouse_move 9 40
kv__until 5 eval '[[ $(kv_cell 9 29) == "0 7 ." ]]' || kv_fail "the pointer did not move the highlight"
kv_mouse_move 25 10
kv__until 5 eval '[[ $(kv_cell 23 3) == "0 7 ." ]]' || kv_fail "row 25 did not count as row 23"
kv_mouse_move 7 12
kv__until 5 eval '[[ $(kv_cell 7 3) == "0 7 U" ]]' || kv_fail "the pointer did not come back"
kv_mouse_move 7 27  # between the list columns: the highlight stays, and out of the way below

# Open the large directory file.
kv_send Enter
kv_wait_for "Print  Search  PgUp  PgDn"
kv_expect_row 25 " Utilities, disks and fi "
kv_wait_row 3 "$(line_of 1)"
kv_expect_row 1 "  1%"
kv_expect_cell 1 76 "7 1 1"  # from the memory copy
kv_send NPage
kv_wait_row 3 "$(line_of 22)"
kv_send End
kv_wait_row 23 "$(line_of 640)"
kv_expect_row 1 " 100% "
kv_expect_cell 1 74 "15 1 1"  # read from the disk
kv_send Home
kv_wait_row 3 "$(line_of 1)"
kv_click 25 53  # "PgDn" in the legend
kv_wait_row 3 "$(line_of 22)"

# Search for the name on line 30 in lower case: the match is shown in capitals on its page.
target=$(line_of 30 | cut -c1-8)
kv_send s
kv_wait_row 24 "Find:"
kv_type "$(echo "$target" | tr 'A-Z' 'a-z')"
kv_send Enter
kv_wait_row 24 "Any key to continue or ESC"
kv_expect_row 11 "$target"  # line 30 is line 9 of the chunk from line 22: row 11
kv_expect_cell 11 1 "0 7 ${target:0:1}"
kv_send Escape
kv_wait_gone "Any key to continue"
[[ -z $(kv_row 24 | tr -d ' ') ]] || kv_fail "the status line was not cleared"
kv_expect_cell 24 1 "14 1  "

# Print into the file standing for PRN: the directory file, then a form feed with CR LF.
kv_send p
kv__until 10 eval '[[ -s "$dir/prn.out" && $(stat -c %s "$dir/prn.out") -eq $(($(stat -c %s "$big") + 3)) ]]' ||
  kv_fail "the printer file is not the directory file and a form feed"
cmp -s "$dir/prn.out" <(cat "$big"; printf '\f\r\n') || kv_fail "the printed bytes differ"
[[ ! -e $dir/ff.fil ]] || kv_fail "ff.fil was left behind"
kv_wait_gone "Printing - please wait"
kv_send NPage
kv_wait_row 3 "$(line_of 43)"  # printing left the position where it was

# Leave the browser, then the program.
kv_send Escape
kv_wait_for "F1 for Help"
kv_expect_cell 7 3 "0 7 U"
kv_send Escape
kv_wait_exit 30 >/dev/null
kv_expect_status 0
kv_expect_restored
echo "katul_road: ok"
