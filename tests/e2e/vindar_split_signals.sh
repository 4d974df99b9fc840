#!/usr/bin/env bash
# The splitter ended by SIGTERM, SIGINT and SIGHUP in the middle of a large split (its read phase
# or its write phase): each time every old sub-file is byte for byte as it was and no hidden
# file is left, and a split run again to its end puts the whole new set in place, with no hidden
# file left beside it.
source "$(dirname "$0")/lib.sh"

dir=$(kv_workdir)
mkdir "$dir/c"
printf 'FILES=30\r\n' >"$dir/c/config.sys"
python3 "$(dirname "$0")/../../bench/gen_master.py" "$dir" --lines 1000000 --categories 40 >/dev/null
printf 'MASTER.DIR,TEMP.RND,RBBS,.DIR,NONE,N\r\n' >"$dir/VINDAR-A.CFG"
printf 'old A00\r\n' >"$dir/RBBSA00.DIR"
printf 'old, in no new set\r\n' >"$dir/RBBSOLD.DIR"
mkdir "$dir/before"
cp "$dir"/RBBS*.DIR "$dir/before/"
cd "$dir"

hidden() { find . -maxdepth 1 -name '.kv-*' | grep -q .; }
soon() {  # COMMAND...: polls every 10 ms for up to 30 s, as a phase lasts only a fraction of one
  local tries
  for ((tries = 0; tries < 3000; ++tries)); do
    "$@" && return 0
    sleep 0.01
  done
  return 1
}
old_set_whole() {
  [[ $(ls RBBS*.DIR | tr '\n' ' ') == "RBBSA00.DIR RBBSOLD.DIR " ]] || return 1
  for f in before/*; do cmp -s "$f" "$(basename "$f")" || return 1; done
}

for case in "TERM write" "INT read" "HUP write"; do
  read -r signal phase <<<"$case"
  kv_start -e KORVANE_SOUND=0 -e KORVANE_DRIVE_C="$dir/c" "$dir" "$KV_BUILD/vindar" xx
  kv_wait_row 8 "Master Directory Name: MASTER.DIR"
  kv_send F10
  if [[ $phase == read ]]; then
    soon test -e TEMP.RND || kv_fail "the read phase did not start"
  else
    soon hidden || kv_fail "the write phase did not start"
  fi
  kv_signal "$signal"
  kv_wait_exit 15 >/dev/null
  old_set_whole || kv_fail "SIG$signal in the $phase phase changed the old sub-files"
  ! hidden || kv_fail "SIG$signal in the $phase phase left hidden files"
  echo "SIG$signal in the $phase phase: the old set is whole"
done

kv_start -e KORVANE_SOUND=0 -e KORVANE_DRIVE_C="$dir/c" "$dir" "$KV_BUILD/vindar" xx
kv_wait_row 8 "Master Directory Name: MASTER.DIR"
kv_send F10
kv_wait_for "<< Press any key to continue >>" 60
kv_send Enter
[[ $(kv_wait_exit 30) == 0 ]] || kv_fail "the last split did not end normally"
! hidden || kv_fail "hidden files were left after the split that ran to its end"
[[ ! -e RBBSOLD.DIR && $(ls RBBS*.DIR | wc -l) == 40 ]] || kv_fail "the new set is not in place"
cmp -s before/RBBSA00.DIR RBBSA00.DIR && kv_fail "RBBSA00.DIR was not replaced"
echo "vindar_signals: ok"
