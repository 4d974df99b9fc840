#!/usr/bin/env bash
# The terminal back end inside the multiplexers, in the C locale, where frames are drawn with
# the terminal's line-drawing set: tmux's own entry (tmux-256color), which needs its enacs string
# first, and GNU screen (TERM=screen), where a lone Esc still leaves katul and boltex because
# mouse reporting stays off there.
source "$(dirname "$0")/lib.sh"
command -v screen >/dev/null || kv_fail "GNU screen is not installed (scripts/ensure-tools)"

dir=$(kv_workdir)
cp "$KV_SOURCE"/demo/katul/* "$dir/"

# tmux-256color: the frame's corners and lines land in tmux's line-drawing set (capture-pane -e
# shows such cells between SO and SI), not as the letters l, q and k.
kv_start -e TERM=tmux-256color -e LC_ALL=C -e KORVANE_SOUND=0 "$dir" "$KV_BUILD/katul" go
kv_wait_for "Offline Catalog Reader"
first=$(kv_screen_colour | head -n 1)
[[ $first == *$'\x0e'lq* && $first == *$'\x0e'qqqq* ]] ||
  kv_fail "row 1 is not in the line-drawing set: $(printf %q "$first")"
kv_send Escape
kv_wait_exit 30 >/dev/null
kv_expect_status 0
kv_expect_restored

# GNU screen, its window TERM=screen and the C locale, on this UTF-8 pane: screen shows the
# line-drawing set as the box glyphs. Esc alone leaves at once, and screen asks this pane for
# no mouse reports.
screens="$KV_SCRATCH/screens"
mkdir -m 700 "$screens"
# A screen session outlives the tmux server it ran in: quit every one this test started.
stop_screens() {
  local session
  for session in "$screens"/*; do
    [[ -e $session ]] && SCREENDIR=$screens screen -S "${session##*/}" -X quit
  done
  kv__cleanup
}
trap stop_screens EXIT
printf 'startup_message off\nvbell off\n' >"$KV_SCRATCH/screenrc"
for program in katul boltex; do
  title=$([[ $program == katul ]] && echo "Offline Catalog Reader" || echo "Catalog File Merger")
  kv_start -e SCREENDIR="$screens" "$dir" screen -c "$KV_SCRATCH/screenrc" -U -T screen \
    env LC_ALL=C KORVANE_SOUND=0 "$KV_BUILD/$program" go
  kv_wait_for "$title"
  kv_expect_cell 1 1 "11 1 ┌"
  kv_expect_cell 2 80 "11 1 │"
  [[ $(kv_pane '#{mouse_any_flag}') == 0 ]] || kv_fail "$program asked for the mouse inside screen"
  kv_send Escape
  kv_wait_for "Thank you for using this program." 1
  kv_wait_exit 30 >/dev/null
  kv_expect_status 0
done
echo "terminal_multiplexers: ok"
