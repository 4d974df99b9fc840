#!/usr/bin/env bash
# Directory files from a board hold anything. Every byte 0-255 and escape sequences in a file
# without a single line end are shown as code page 437 glyphs and never reach the terminal as
# control codes; such a file pages and is searched. An empty directory file ends the run through
# the error report ("input past end"), and the terminal is given back as it was found.
source "$(dirname "$0")/lib.sh"

dir=$(kv_workdir)
printf '"","."\r\n1,RAW,"Every byte"\r\n2,EMPTY,"Empty file"\r\n' >"$dir/DIR.CAT"
{
  printf '\e[2J\e[?1049l\e]0;owned\a\e[31mRED'
  for ((i = 0; i < 40; ++i)); do
    for b in $(seq 0 255); do
      ((b == 10 || b == 13)) && continue
      printf "\\x$(printf %02x "$b")"
    done
  done
} >"$dir/RAW."
: >"$dir/EMPTY."

kv_start -e KORVANE_SOUND=0 "$dir" "$KV_BUILD/katul" xx
kv_wait_for "Empty file"
kv_mouse_move 6 27  # the pointer between the list columns, off the cells looked at
kv_send Enter
kv_wait_for "Print  Search"
kv_expect_cell 3 1 "14 1 ←"  # ESC is the glyph 27
kv_expect_row 3 "←[2J←[?1049l←]0;owned•←[31mRED"
[[ $(kv_pane '#{alternate_on}') == 1 ]] || kv_fail "a byte of the file switched the screen"
kv_send NPage
kv_send End
kv_wait_row 1 " 100% "
kv_send s
kv_wait_row 24 "Find:"
kv_type "zq"
kv_send Enter
kv_wait_row 24 "Search complete - press any key"
kv_send x
kv_wait_gone "Search complete"
kv_send Escape
kv_wait_for "F1 for Help"

kv_send Down
kv_send Enter
kv_wait_for "input past end"
kv_expect "ABNORMAL PROGRAM TERMINATION"
kv_send x
kv_wait_exit 30 >/dev/null
kv_expect_restored
echo "katul_hostile: ok"
