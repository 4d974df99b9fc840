#!/usr/bin/env bash
# Runs in a real terminal: failed runs end with their exit status and one line on standard error
# that stays on the main screen once the terminal is restored; a normal end is 0 and writes
# nothing; --help prints and ends without switching the terminal to anything.
source "$(dirname "$0")/lib.sh"

# The line written after the restore stands on the main screen; before it, it would have gone
# with the alternate screen.
expect_error_line() {
  kv__until 5 kv__on_screen "$1" || kv_fail "no \"$1\" on the main screen"
}

dir=$(kv_workdir)
for program in katul boltex; do
  kv_start -e KORVANE_SOUND=0 "$dir" "$KV_BUILD/$program" xx
  kv_wait_for "Cannot find DIR.CAT file"
  kv_wait_exit 10 >/dev/null
  kv_expect_status 1
  kv_expect_restored
  expect_error_line "$program: cannot find DIR.CAT file"
done

# The reader's error report: an empty directory file is input past its end.
printf '"",".DIR"\r\n1,"EMPTY","Nothing"\r\n' >"$dir/DIR.CAT"
: >"$dir/EMPTY.DIR"
kv_start -e KORVANE_SOUND=0 "$dir" "$KV_BUILD/katul" xx
kv_wait_row 25 "Enter to view"
kv_send Enter
kv_wait_for "ABNORMAL PROGRAM TERMINATION"
kv_send x
kv_wait_exit 10 >/dev/null
kv_expect_status 1
kv_expect_restored
expect_error_line "katul: error 62, input past end"

# The splitter's refusal for too few FILES.
mkdir "$dir/c"
printf 'FILES=12\r\n' >"$dir/c/config.sys"
printf 'A.ZIP\r\n' >"$dir/MASTER.DIR"
kv_start -e KORVANE_SOUND=0 -e "KORVANE_DRIVE_C=$dir/c" "$dir" "$KV_BUILD/vindar" xx
kv_wait_for "Master Directory Name"
kv_send F10
kv_send F10
kv_send F10
kv_wait_for "Not enough files allocated"
kv_wait_exit 15 >/dev/null
kv_expect_status 3
kv_expect_restored
expect_error_line "vindar: not enough files allocated, FILES= must be at least 15"

# A normal end: status 0 and nothing on standard error.
kv_start -e KORVANE_SOUND=0 "$dir" "$KV_BUILD/katul" xx
kv_wait_row 25 "Enter to view"
kv_send Escape
kv_wait_exit 10 >/dev/null
kv_expect_status 0
kv_expect_restored
kv__not_on_screen "katul:" || kv_fail "a normal end wrote to standard error"
# --help in a terminal prints and ends without switching the terminal to anything.
kv_start "$dir" "$KV_BUILD/boltex" --help
kv_wait_exit 10 >/dev/null
kv_expect_status 0
kv_expect_restored
kv_expect "Usage: boltex"
echo "exit_status: ok"
