#!/usr/bin/env bash
# F1 on the splitter's form: the help window opens over the form, pages with PgDn and PgUp,
# closes with Esc leaving the form as it was, and a help of one page closes by itself after
# 30 seconds. The first run has no help file in its folder and finds the installed one; the
# second finds its own in the current folder.
source "$(dirname "$0")/lib.sh"

dir=$(kv_workdir)
touch "$dir/MASTER.DIR"

countdown_on_row_24() { kv_row 24 | grep -E '╚═ [ 0-9][0-9] ═' >/dev/null; }

kv_start -e KORVANE_SOUND=0 "$dir" "$KV_BUILD/vindar" xx
kv_wait_for "Master Directory Name: MASTER.DIR"
sleep 0.5  # the first field is drawn once the form waits for a key
form=$(kv_screen_colour)

kv_send F1
kv_wait_for "VINDAR - THE MASTER DIRECTORY SPLITTER"
kv_expect_cell 3 3 "12 0 ╔"
kv_expect_cell 24 74 "12 0 ╝"
kv_expect_row 24 "PgDn or ESC ═╝"
countdown_on_row_24 || kv_fail "no countdown in the bottom frame line: $(kv_row 24)"
kv_expect "F10                    checks the form, then saves it and splits"

kv_send NPage
kv_wait_for "THE SIX SETTINGS"
kv_expect_row 24 " PgUp, PgDn or ESC ═╝"
kv_send NPage
kv_wait_for "WHAT F10 DOES"
kv_expect_row 24 " PgUp, PgDn or ESC ═╝"
kv_send NPage
kv_wait_for "FILES AND THE END OF A SPLIT"
kv_expect_row 24 "═ PgUp or ESC ═╝"
kv_send NPage  # the last page stays
sleep 0.5
kv_expect "FILES AND THE END OF A SPLIT"
kv_send PPage
kv_wait_for "WHAT F10 DOES"
kv_send PPage
kv_wait_for "THE SIX SETTINGS"

kv_send Escape
kv_wait_gone "THE SIX SETTINGS"
for _ in $(seq 20); do  # the terminal may still be drawing the restored frame
  [[ $(kv_screen_colour) == "$form" ]] && break
  sleep 0.1
done
[[ $(kv_screen_colour) == "$form" ]] || kv_fail "the form was not restored under the help window"

kv_send Escape
kv_wait_exit 30 >/dev/null
kv_expect_status 0
kv_expect_restored

# A help file in the current folder comes first; with one page the window closes by itself.
printf "' A help of one page\r\nOWN HELP OF THIS FOLDER\r\n" >"$dir/VINDAR.HLP"
kv_start -e KORVANE_SOUND=0 "$dir" "$KV_BUILD/vindar" xx
kv_wait_for "Master Directory Name: MASTER.DIR"
kv_send F1
kv_wait_for "OWN HELP OF THIS FOLDER"
kv_expect_row 14 "══════════════ ESC ═╝"
kv_wait_gone "OWN HELP OF THIS FOLDER" 40
kv_expect "Master Directory Name: MASTER.DIR"
kv_send Escape
kv_wait_exit 30 >/dev/null
kv_expect_status 0
kv_expect_restored
echo "help_vindar: ok"
