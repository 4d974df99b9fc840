# Sourced by the merger's tmux tests: the demo catalog in a scratch folder with a large utilities
# area, and the expected result of a merge worked out on its own.

# Copies the demo files into folder $1 and makes UTL.DIR large (about 200 MB), so that its merge
# lasts long enough to be watched.
boltex_demo_files() {
  cp "$KV_SOURCE/demo/boltex/"* "$1/"
  LC_ALL=C awk 'BEGIN { for (i = 0; i < 2500000; i++)
    printf "BIGFILE.ZIP      123456 05-01-92  Line %-41d UTL\r\n", i }' >>"$1/UTL.DIR"
}

# The merge of update file $1 into directory file $2 (which may be missing): every update line
# with CR LF, then the old lines from the first one that begins with a character of code 33-126.
merged() {
  LC_ALL=C awk 'BEGIN { RS = "\r\n"; ORS = "\r\n" } { print }' "$1"
  if [[ -f $2 ]]; then
    LC_ALL=C awk 'BEGIN { RS = "\r\n"; ORS = "\r\n" } !kept && /^[!-~]/ { kept = 1 } kept' "$2"
  fi
}

# Starts the merger in folder $1 and waits for its catalog screen.
boltex_start() {
  kv_start -e KORVANE_SOUND=0 "$1" "$KV_BUILD/boltex" xx
  kv_wait_row 25 "F1 for Help  F2 for Automatic"
}

# From the first cell of the catalog screen: the June 1992 update of the utilities, up to the
# point where the old file is being merged. $1: the date the field offers.
boltex_update_utilities() {
  kv_send Down
  kv__until 5 eval '[[ $(kv_cell 7 3) == "0 7 U" ]]' || kv_fail "Down did not move the highlight"
  kv_expect_cell 6 3 "14 1 G"
  kv_send Enter
  kv_wait_row 10 "File being updated: Utilities, disks and fi"
  kv_wait_row 11 "Date of update    : $1"
  kv_expect_cell 11 40 "0 7 ${1:0:1}"
  kv_type 0692
  kv_send Enter
  kv_wait_row 12 "Proceed (y/n)     : Yes"
  kv_type y
  kv_wait_row 15 "Merging files       :"
}
