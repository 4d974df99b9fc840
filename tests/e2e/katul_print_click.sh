#!/usr/bin/env bash
# One left click on "Print" in the browser's legend prints the directory file once: its bytes,
# then a form feed with CR LF, as one job, whether the printer is a file or a command.
source "$(dirname "$0")/lib.sh"

for kind in file command; do
  dir=$(kv_workdir)
  cp "$KV_SOURCE/demo/katul/"* "$dir/"
  out="$dir/prn.out"
  if [[ $kind == file ]]; then printer=$out; else printer="|tee $out"; fi
  kv_start -e KORVANE_SOUND=0 -e "KORVANE_PRINTER=$printer" "$dir" "$KV_BUILD/katul" xx
  kv_wait_for "Offline Catalog Reader"
  kv_send Enter
  kv_wait_for "Print  Search  PgUp  PgDn"
  # A click as a hand makes it: the button is down for a quarter of a second.
  kv_mouse_press 25 33
  sleep 0.25
  kv_mouse_release 25 33
  size=$(($(stat -c %s "$dir/RBBSGEN.DIR") + 3))
  kv__until 10 eval '[[ -e $out && $(stat -c %s "$out") -ge $size ]]' || kv_fail "$kind: nothing printed"
  kv_wait_gone "Printing - please wait"
  sleep 1  # time for any further copy to show
  cmp -s "$out" <(cat "$dir/RBBSGEN.DIR"; printf '\f\r\n') ||
    kv_fail "$kind: the printer got $(stat -c %s "$out") bytes, not one copy and a form feed"
  kv_send Escape
  kv_wait_for "F1 for Help"
  kv_send Escape
  kv_wait_exit 30 >/dev/null
  kv_expect_status 0
done
echo "katul_print_click: ok"
