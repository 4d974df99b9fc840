#!/usr/bin/env bash
# The merger ended by SIGTERM, SIGINT and SIGKILL in the middle of a large merge: each time the
# directory file holds its old or its complete new contents, TERM and INT leave no half-written
# new version, and a merge run again to its end gives the update followed by what the file held,
# with nothing half-written left beside it (the rerun removes what KILL left).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/boltex_files.bash"

dir=$(kv_workdir)
boltex_demo_files "$dir"
cd "$dir"

delay=0
for signal in TERM INT KILL; do
  cp UTL.DIR before.UTL
  merged UTL.F92 before.UTL >after.UTL
  boltex_start "$dir"
  boltex_update_utilities mmyy
  sleep "$delay"
  kv_signal "$signal"
  kv_wait_exit 15 >/dev/null
  if [[ $signal != KILL ]]; then
    # TERM and INT remove the hidden new version before the program ends.
    [[ -z $(find . -maxdepth 1 -name '.kv-new-*') ]] || kv_fail "SIG$signal left the new version"
  fi
  if cmp -s UTL.DIR before.UTL; then
    echo "SIG$signal after ${delay} s: the old contents are whole"
    boltex_start "$dir"
    boltex_update_utilities mmyy
    kv_wait_row 25 "F2 for Automatic" 60
    kv_send Escape
    kv_wait_exit 15 >/dev/null
  else
    echo "SIG$signal after ${delay} s: the merge was through"
  fi
  cmp UTL.DIR after.UTL || kv_fail "UTL.DIR after SIG$signal is neither old nor the merge"
  [[ -z $(find . -maxdepth 1 -iname '*.TMP') ]] || kv_fail "a .TMP file was left"
  # A rerun removes what the ended process had half written.
  [[ -z $(find . -maxdepth 1 -name '.kv-new-*') ]] || kv_fail "a half-written new version was left"
  delay=$(awk "BEGIN { print $delay + 0.15 }")
done
echo "boltex_signals: ok"
