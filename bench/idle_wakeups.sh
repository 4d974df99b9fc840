#!/usr/bin/env bash
# Counts how often each program wakes up while it waits: the context switches (voluntary and
# involuntary) of all its threads over a stretch of seconds, in a private tmux server, idle on
# its first screen, and with the help window open (a countdown on screen).
#   bench/idle_wakeups.sh [BUILD_DIR] [SECONDS]
source "$(dirname "$0")/../tests/e2e/lib.sh" "$(realpath "${1:-$(dirname "$0")/../build}")"
seconds=${2:-10}

switches() {
  local total=0 n
  for status in /proc/"$(kv_pid)"/task/*/status; do
    n=$(awk '/ctxt_switches/ {s += $2} END {print s}' "$status")
    total=$((total + n))
  done
  echo "$total"
}

measure() {
  local what=$1 before after
  before=$(switches)
  sleep "$seconds"
  after=$(switches)
  awk -v w="$what" -v n=$((after - before)) -v s="$seconds" \
    'BEGIN {printf "%-34s %6d wake-ups in %d s = %6.2f a second\n", w, n, s, n / s}'
}

run() {
  local name=$1 ready=$2 helpTitle=$3
  shift 3
  local dir
  dir=$(kv_workdir)
  cp "$KV_SOURCE/demo/$name/"* "$dir/"
  kv_start -e KORVANE_SOUND=0 "$dir" "$KV_BUILD/$name" "$@"
  kv_wait_for "$ready"
  sleep 1
  measure "$name idle"
  kv_send F1
  kv_wait_for "$helpTitle"
  measure "$name help open (countdown)"
  kv_signal TERM
  kv_wait_exit 10 >/dev/null
}

run katul "F1 for Help" "PgDn or ESC" xx
run vindar "Master Directory Name" "PgDn or ESC" xx
run boltex "F1" "ESC" xx
