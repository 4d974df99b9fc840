#!/usr/bin/env bash
# A caller's road through the merger on the demo catalog: an entry picked, the date of update
# typed and confirmed, the progress of a large merge seen, an update file that is not there, then
# F2 for the automatic run over every entry; the resulting directory files compared byte for byte
# with the update's lines followed by the old file's lines from its first printable-led line.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/boltex_files.bash"

dir=$(kv_workdir)
boltex_demo_files "$dir"
cd "$dir"
merged UTL.F92 UTL.DIR >expect.UTL1
merged UTL.F92 expect.UTL1 >expect.UTL2
for area in GEN GAM NEW; do merged $area.F92 $area.DIR >expect.$area; done
cp COM.DIR expect.COM

boltex_start "$dir"
kv_wait_for "Offline Catalog File Merger"
kv_expect_row 6 "neral files"  # the pointer stands on the "e"
kv_expect_cell 6 3 "0 7 G"
boltex_update_utilities mmyy
kv_expect_row 14 "Loading update file : 100 %"
kv_wait_row 25 "F2 for Automatic" 60
kv__until 5 eval '[[ $(kv_cell 7 3) == "0 7 U" ]]' || kv_fail "the highlight did not stay"
cmp UTL.DIR expect.UTL1 || kv_fail "UTL.DIR is not the update followed by the old file"

# Communications have no update for June: the message, its pause, the date asked again.
kv_send Down Down Enter
kv_wait_row 10 "File being updated: Communications"
kv_wait_row 11 "Date of update    : 0692"
kv_send Enter
kv_wait_row 12 "Proceed (y/n)     : Yes"
kv_type Y
kv_wait_row 12 "Update file not found"
kv_expect_cell 12 20 "4 0 U"
kv_wait_gone "Update file not found" 5
kv_send Escape
kv_wait_row 25 "F2 for Automatic"

# F2: every entry in turn with the date typed before.
kv_send F2
kv_wait_row 10 "File being updated: All Files (auto mode)"
kv_wait_row 11 "Date of update    : 0692"
kv_send Enter
kv_wait_row 12 "Proceed (y/n)     : Yes"
kv_type y
kv_wait_row 25 "F2 for Automatic" 60

cmp UTL.DIR expect.UTL2 || kv_fail "UTL.DIR after the automatic run"
for area in GEN GAM NEW COM; do
  cmp $area.DIR expect.$area || kv_fail "$area.DIR after the automatic run"
done
leftovers=$(find . -maxdepth 1 \( -iname '*.TMP' -o -name '.kv-new-*' \) | wc -l)
[[ $leftovers == 0 ]] || kv_fail "temporary files left: $(ls -a)"

kv_send Escape
[[ $(kv_wait_exit 15) == 0 ]] || kv_fail "boltex ended with status $(kv_wait_exit)"
kv_expect_restored
echo "boltex_update: ok"
