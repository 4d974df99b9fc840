#!/usr/bin/env bash
# The shared frame of one program in a real terminal: the main-screen border, date and title box
# with their colours, then Esc, the closing notice box and the end of the process after the short
# pause. The program is the splitter unless a second argument names another one.
source "$(dirname "$0")/lib.sh"

program=${2:-vindar}
case $program in
  vindar) title="Korvane RBBS/FMS Master Directory Splitter 1.6" c=15 w=50 t=17 ;;
  katul) title="Korvane Offline Catalog Reader 1.9" c=20 w=38 t=22 ;;
  boltex) title="Korvane Offline Catalog File Merger 1.5" c=17 w=45 t=20 ;;
  *) kv_fail "unknown program $program" ;;
esac

dir=$(kv_workdir)
# The reader and the merger start on a catalog; the splitter starts on its default settings.
printf '"RBBS",".DIR"\r\n1,"A","Area A files"\r\n2,"B","Area B files"\r\n' >"$dir/DIR.CAT"

today=$(LC_ALL=C date +'%b %d/%y')
# One argument of two characters (the command-line tail " xx"): the closing pause is 2 s.
kv_start -e KORVANE_SOUND=0 "$dir" "$KV_BUILD/$program" xx
kv_wait_row 3 "$title"
tomorrow=$(LC_ALL=C date +'%b %d/%y')
kv__on_row 1 "┌─ $today ─" || kv_expect_row 1 "┌─ $tomorrow ─"

# Border in 11 on 1, the date between blanks in 15 on 1.
for cell in "1 1 ┌" "1 2 ─" "1 80 ┐" "25 1 └" "25 80 ┘" "2 1 │" "13 1 │" "24 80 │"; do
  read -r row col glyph <<<"$cell"
  kv_expect_cell "$row" "$col" "11 1 $glyph"
done
kv_expect_cell 1 3 "15 1  "
kv_expect_cell 1 4 "15 1 ${today:0:1}"
kv_expect_cell 1 13 "15 1  "
kv_expect_cell 1 14 "11 1 ─"

# Title box in 15 on 4 from column c, w wide inside; the title from column t.
kv_expect_cell 2 "$c" "15 4 ┌"
kv_expect_cell 2 $((c + w + 1)) "15 4 ┐"
kv_expect_cell 3 "$c" "15 4 │"
kv_expect_cell 3 $((t + 1)) "15 4 K"
kv_expect_cell 3 $((c + w + 1)) "15 4 │"
kv_expect_cell 4 "$c" "15 4 └"
kv_expect_cell 4 $((c + w + 1)) "15 4 ┘"
kv_expect_row 3 "│$(printf "%*s" $((t - c)) "")${title}"  # the title text has a blank of its own

# Its shadow in 0 on 1.
kv_expect_cell 3 $((c + w + 2)) "0 1 █"
kv_expect_cell 4 $((c + w + 2)) "0 1 █"
kv_expect_cell 5 $((c + 2)) "0 1 ▀"
kv_expect_cell 5 $((c + w + 2)) "0 1 ▀"
kv_expect_cell 5 $((c + 1)) "11 1  "

kv_send Escape
kv_wait_row 2 "KORVANE RBBS/FMS FILE LIST TOOLS"
started=$SECONDS
kv_expect_cell 1 1 "11 1 ┌"
kv_expect_cell 11 80 "11 1 ┘"
kv_expect_cell 2 2 "14 1  "
kv_expect_cell 2 3 "14 1 K"
for row in 2 6 10; do kv_expect_cell "$row" 47 "14 1 │"; done
kv_expect_cell 12 1 "7 0  "
[[ $(kv_wait_exit 10) == 0 ]] || kv_fail "$program ended with status $(kv_wait_exit)"
elapsed=$((SECONDS - started))
((elapsed <= 4)) || kv_fail "the closing pause took ${elapsed} s, expected 2 s"
kv_expect_restored
echo "frame_$program: ok"
