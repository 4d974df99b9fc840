#!/usr/bin/env bash
# S on the catalog screen of the demo catalog: "Find:" on row 24, the lines of every entry's
# directory file that hold the text listed in a window in catalog order, one opened at its page
# with the match shown, Esc back to the list on the same row, then back to the catalog screen
# with the highlight on that entry; P prints the list; the program left with Esc.
source "$(dirname "$0")/lib.sh"

dir=$(kv_workdir)
cp "$KV_SOURCE/demo/katul/"* "$dir/"
kv_start -e KORVANE_SOUND=0 -e "KORVANE_PRINTER=$dir/prn.out" "$dir" "$KV_BUILD/katul" xx
kv_wait_for "Offline Catalog Reader"
kv_wait_for "neral files"
before=$(kv_screen)

kv_send S
kv_wait_row 24 "Find:"
kv_type "disk"
kv_send Enter
count=$(cd "$dir" && LC_ALL=C grep -ciF disk RBBSGEN.DIR RBBSUTL.DIR RBBSGAM.DIR RBBSCOM.DIR |
  awk -F: '{n += $2; if ($2 > 0) f++} END {print n " hits in " f " files"}')
kv_wait_row 3 "$count"
# The first hit: the first line of the catalog order that holds the text.
first=$(cd "$dir" && LC_ALL=C grep -niF disk RBBSUTL.DIR | head -1 | tr -d '\r')
number=${first%%:*}
text=${first#*:}
kv_expect_row 4 "Utilities, disks and fi $(printf '%7s' "$number") ${text:0:20}"
kv_expect_cell 4 2 "0 7 U"  # the bar

# The fourth hit: opened at the page that begins with its line, the match in 0 on 15.
fourth=$(cd "$dir" && LC_ALL=C grep -niF disk RBBSUTL.DIR | sed -n 4p | tr -d '\r')
line=${fourth#*:}
kv_send Down Down Down
kv__until 5 eval '[[ $(kv_cell 7 2) == "0 7 U" ]]' || kv_fail "Down did not move the bar"
kv_send Enter
kv_wait_row 3 "${line:0:40}"
kv_wait_row 25 "Print"
prefix=$(LC_ALL=C awk -v s="$line" 'BEGIN {print index(toupper(s), "DISK")}')
cell=$(kv_cell 3 "$prefix")
[[ $cell == "0 15 D" || $cell == "0 7 D" ]] || kv_fail "the match is shown as $cell"
kv_expect_row 3 "DISK"

# Esc: the list again, the bar on the same row; Esc: the catalog screen on that entry.
kv_send Escape
kv_wait_row 3 "$count"
kv__until 5 eval '[[ $(kv_cell 7 2) == "0 7 U" ]]' || kv_fail "the bar is not on the same row"
kv_send p
kv__until 10 eval '[[ -s "$dir/prn.out" ]]' || kv_fail "P printed nothing"
kv__until 5 eval '[[ $(tail -c 3 "$dir/prn.out" | od -An -c | tr -d " ") == "\\f\\r\\n" ]]' ||
  kv_fail "the print does not end in a form feed"
expected=$(cd "$dir" && for f in RBBSGEN.DIR RBBSUTL.DIR RBBSGAM.DIR RBBSCOM.DIR; do
  LC_ALL=C grep -HniF disk "$f" | tr -d '\r' || true; done)
[[ $(tr -d '\r\f' <"$dir/prn.out" | sed '/^$/d') == "$expected" ]] || kv_fail "the printed list differs"
kv_send Escape
kv_wait_gone "$count"
kv_wait_for "F1 for Help"
kv_expect_cell 7 3 "0 7 U"
[[ $(kv_screen | sed -n 24p) == $(sed -n 24p <<<"$before") ]] || kv_fail "row 24 is not as it was"

kv_send Escape
kv_wait_exit 30 >/dev/null
kv_expect_status 0
kv_expect_restored
echo "katul_find: ok"
