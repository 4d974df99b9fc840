#!/usr/bin/env bash
# The splitter ended by TERM, HUP and INT in the middle of a large split: the terminal is put
# back, the temporary file is gone, the master is untouched, and the program ends of the signal.
# After a KILL the next split replaces the temporary file it left.
source "$(dirname "$0")/lib.sh"

dir=$(kv_workdir)
mkdir "$dir/c"
printf 'FILES=30\r\n' >"$dir/c/config.sys"
printf 'MASTER.DIR,TEMP.RND,RBBS,.DIR,NONE,N\r\n' >"$dir/VINDAR-A.CFG"
# 1 000 000 entry lines of 82 characters in ten categories.
awk 'BEGIN { for (i = 0; i < 1000000; i++)
  printf "%-13s%9d-03-07-92::%-46s%s\r\n", "F" i ".ZIP", i, "A file of the demo board", "C0" (i % 10) }' \
  >"$dir/MASTER.DIR"
before=$(cksum <"$dir/MASTER.DIR")

# The pass makes TEMP.RND (empty) at its start and removes it at its end: a signal sent while it
# is there lands in the middle of the pass.
signal_during_pass() {
  local tries=0
  until [[ -e $dir/TEMP.RND ]]; do
    ((++tries < 2000)) || kv_fail "the split did not make TEMP.RND"
    sleep 0.005
  done
  kv_signal "$1"
}

for signal in TERM HUP INT; do
  kv_start -e KORVANE_SOUND=0 -e KORVANE_DRIVE_C="$dir/c" "$dir" "$KV_BUILD/vindar" xx
  kv_wait_row 8 "Master Directory Name: MASTER.DIR"
  kv_send F10
  signal_during_pass "$signal"
  status=$(kv_wait_exit 15)
  number=$(kill -l "$signal")
  [[ $status == $((128 + number)) ]] || kv_fail "SIG$signal: status $status, not the signal's"
  kv_expect_restored
  [[ ! -e $dir/TEMP.RND ]] || kv_fail "SIG$signal left the temporary file"
  [[ $(cksum <"$dir/MASTER.DIR") == "$before" ]] || kv_fail "SIG$signal changed the master"
  echo "SIG$signal: the temporary file is gone"
done
# KILL cannot be caught: the temporary file stays, and the next split starts it afresh.
kv_start -e KORVANE_SOUND=0 -e KORVANE_DRIVE_C="$dir/c" "$dir" "$KV_BUILD/vindar" xx
kv_wait_row 8 "Master Directory Name: MASTER.DIR"
kv_send F10
signal_during_pass KILL
kv_wait_exit 15 >/dev/null
[[ -e $dir/TEMP.RND ]] || kv_fail "SIGKILL: no temporary file left (the pass was over)"
kv_start -e KORVANE_SOUND=0 -e KORVANE_DRIVE_C="$dir/c" "$dir" "$KV_BUILD/vindar" xx
kv_wait_row 8 "Master Directory Name: MASTER.DIR"
kv_send F10
kv_wait_for "<< Press any key to continue >>" 60
[[ ! -e $dir/TEMP.RND ]] || kv_fail "the split after SIGKILL left the temporary file"
lines=$(wc -l <"$dir/RBBSC07.DIR")
[[ $lines == 100000 ]] || kv_fail "RBBSC07.DIR holds $lines lines after the new split"
kv_send Enter
kv_wait_exit 15 >/dev/null
kv_expect_status 0
echo "vindar_signals: ok"
