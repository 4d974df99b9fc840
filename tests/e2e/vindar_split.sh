#!/usr/bin/env bash
# A sysop's first run of the splitter in a real terminal: the form shows the defaults, F10 three
# times (master field, header field, extension field) saves them and splits MASTER.DIR, the run
# report waits for a key, the closing box ends the run. The sub-files must hold exactly the
# expected bytes, the old sub-file and the temporary file must be gone.
source "$(dirname "$0")/lib.sh"

dir=$(kv_workdir)
mkdir "$dir/c" "$dir/expected"
printf 'FILES=30\r\n' >"$dir/c/config.sys"

# An entry line of 82 characters: name, size, separator "-", date, gap "::", description, code.
entry() { printf '%-13s%9s-%8s::%-46s%s\r\n' "$1" "$2" "$3" "$4" "$5"; }
attached() { printf '%-76s  .\r\n' "$1"; }
{
  printf 'Demo Board master directory\r\n'
  printf '\\FMS CH NEXT.DIR\r\n'
  attached "                               | more about GAME1"
  entry GAME1.ZIP 123456 03-07-92 "Space shooter" GAM
  entry TOOL.ZIP 2048 11-30-91 "Disk tool" UTL
  entry SECRET.TXT 512 01-01-92 "For the sysop" '***'
  attached "                               | more about GAME2"
  entry GAME2.ZIP 99999 12-24-92 "Chess game" GAM
  attached "an attached line with no entry below it"
  printf 'short remark line\r\n'
} >"$dir/MASTER.DIR"
entry NEXT.ZIP 1 01-01-93 "Only split with the chain option" NXT >"$dir/NEXT.DIR"
printf 'left from the last run\r\n' >"$dir/RBBSOLD.DIR"

# The sub-files: texts of 79 characters in the reverse of the master's order, each attached line
# after the entry below it in the master; separator and gap blanked, no header.
line() { printf '%-79s\r\n' "$1"; }
{
  line "GAME2.ZIP        99999 12-24-92  Chess game"
  line "                               | more about GAME2"
  line "GAME1.ZIP       123456 03-07-92  Space shooter"
  line "                               | more about GAME1"
} >"$dir/expected/RBBSGAM.DIR"
line "TOOL.ZIP          2048 11-30-91  Disk tool" >"$dir/expected/RBBSUTL.DIR"
line "SECRET.TXT         512 01-01-92  For the sysop" >"$dir/expected/RBBSPRV.DIR"

kv_start -e KORVANE_SOUND=0 -e KORVANE_DRIVE_C="$dir/c" "$dir" "$KV_BUILD/vindar" xx
kv_wait_row 8 "Master Directory Name: MASTER.DIR"
kv_expect_row 9 "Temporary File Name  : TEMP.RND"
kv_expect_row 10 "Sub-File Prefix      : RBBS"
kv_expect_row 11 "Sub-File Extension   : .DIR"
kv_expect_row 12 "ASCII Header File    : NONE"
kv_expect_row 13 "Follow FMS Dir Chain : N"
kv_expect_row 25 " F1 for Help "
kv_expect_cell 8 43 "0 7 M"  # the master field is being edited

kv_send F10
kv_send F10
kv_send F10
kv_wait_for "<< Press any key to continue >>"
kv_expect_row 16 "Reading:      7     Writing:      0"
kv_expect_cell 16 20 "15 1 R"
kv_expect_cell 16 34 "15 1 7"
kv_expect_row 17 "Elapsed:"
kv_expect_row 25 " Using  3 files "
kv_expect_row 13 "Follow FMS Dir Chain : N"
[[ $(kv_row 13) != *"{NEXT.DIR}"* ]] || kv_fail "the chain is shown although the option is N"
[[ ! -e $dir/TEMP.RND ]] || kv_fail "the temporary file is still there after the pass"

kv_send Enter
kv_wait_row 2 "KORVANE RBBS/FMS FILE LIST TOOLS"
kv_expect_cell 1 1 "11 1 ┌"
[[ $(kv_wait_exit 10) == 0 ]] || kv_fail "vindar ended with status $(kv_wait_exit)"
kv_expect_restored

[[ $(cat "$dir/VINDAR-A.CFG") == $'MASTER.DIR,TEMP.RND,RBBS,.DIR,NONE,N\r' ]] ||
  kv_fail "VINDAR-A.CFG holds: $(od -c "$dir/VINDAR-A.CFG")"
made=$(cd "$dir" && ls RBBS*.DIR | tr '\n' ' ')
[[ $made == "RBBSGAM.DIR RBBSPRV.DIR RBBSUTL.DIR " ]] || kv_fail "sub-files made: $made"
for expected in "$dir"/expected/*; do
  name=$(basename "$expected")
  cmp "$expected" "$dir/$name" || kv_fail "$name differs from the expected bytes"
done
echo "vindar_split: ok"
