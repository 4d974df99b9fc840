#!/usr/bin/env bash
# The merger beside the careful peer, whole processes timed from outside, on the same files:
#   boltex   `boltex --batch 0692`: a 20,000-line update merged into a directory file of LINES
#   peer     `cat update old > new && sync new && mv new old`
# in interleaved rounds with the page cache warm, each result checked byte for byte against
# `cat update old`. Prints the median wall, user and system seconds and the peak resident memory
# of each (/usr/bin/time), their ratio, then the screen run in a pseudo-terminal: from the Y key
# to the main screen drawn again after the merge (bench/merge_screen.py), beside the batch time.
#
#   bench/merge_compare.sh [BUILD_DIR]      (default: build)
# Settings: SIZES ("1000000 4000000" lines), RUNS (7), WORK (a folder, removed at the end unless
# given).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
boltex=$build/boltex
[ -x "$boltex" ] || { echo "build $boltex first (cmake --build --preset release)" >&2; exit 1; }
SIZES=${SIZES:-"1000000 4000000"}
RUNS=${RUNS:-7}
if [ -z "${WORK:-}" ]; then
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/merge-compare.XXXXXX")
  trap 'rm -rf "$WORK"' EXIT
fi
mkdir -p "$WORK"

# LINES directory lines of 80 characters and CR LF, numbered from FIRST.
make_lines() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
name, lines, first = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
words = ["archive", "utility", "viewer", "editor", "shareware", "graphics", "sound", "driver",
         "modem", "terminal", "game", "puzzle", "chess", "disk", "backup", "menu"]
with open(name, "wb") as out:
    for n in range(first, first + lines):
        text = "F%07d.ZIP %8d 06-%02d-92  %s %s %s" % (
            n % 10000000, (n * 7919) % 99999999, n % 28 + 1, words[n % 16], words[n // 16 % 16],
            words[n // 256 % 16])
        out.write(text.ljust(80)[:80].encode() + b"\r\n")
PY
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs a command in a folder under /usr/bin/time; appends "wall user system peakKiB" (the wall
# time from the clock in nanoseconds, user and system in the hundredths /usr/bin/time prints).
timed() {
  local folder=$1 out=$2 start end
  shift 2
  start=$(date +%s%N)
  (cd "$folder" && /usr/bin/time -f "%U %S %M" -o "$WORK/time.out" "$@" >/dev/null)
  end=$(date +%s%N)
  echo "$(awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }') $(cat "$WORK/time.out")" >>"$out"
}

[ -f "$WORK/update" ] || make_lines "$WORK/update" 20000 50000000
echo "| lines | tool | wall s | user ms | system ms | peak MiB | x peer | screen s | screen - batch ms |"
echo "|---|---|---|---|---|---|---|---|---|"
for lines in $SIZES; do
  old=$WORK/old.$lines
  [ -f "$old" ] || make_lines "$old" "$lines" 0
  cat "$WORK/update" "$old" >"$WORK/expected.$lines"
  merge=$WORK/merge.$lines peer=$WORK/peer.$lines
  mkdir -p "$merge" "$peer"
  printf ',.DIR\r\n1,N1,Entry\r\n' >"$merge/DIR.CAT"
  cp "$WORK/update" "$merge/N1.F92"
  cp "$WORK/update" "$peer/upd"
  : >"$WORK/boltex.times"
  : >"$WORK/peer.times"
  for ((run = 0; run <= RUNS; run++)); do
    # A second name of the old file: each run puts a new file in its place and the old stays.
    ln -f "$old" "$merge/N1.DIR"
    ln -f "$old" "$peer/old"
    out=$WORK/boltex.times peerOut=$WORK/peer.times
    if [ "$run" -eq 0 ]; then out=/dev/null peerOut=/dev/null; fi  # warms the page cache
    timed "$merge" "$out" "$boltex" --batch 0692
    timed "$peer" "$peerOut" sh -c 'cat upd old > new && sync new && mv new old'
    cmp -s "$merge/N1.DIR" "$WORK/expected.$lines" || { echo "boltex: wrong result" >&2; exit 1; }
    cmp -s "$peer/old" "$WORK/expected.$lines" || { echo "peer: wrong result" >&2; exit 1; }
  done
  ln -f "$old" "$merge/N1.DIR"
  screen=$(python3 "$here/merge_screen.py" "$boltex" "$merge" "$RUNS" "$old")
  cmp -s "$merge/N1.DIR" "$WORK/expected.$lines" || { echo "screen: wrong result" >&2; exit 1; }
  batchWall=$(cut -d' ' -f1 <"$WORK/boltex.times" | median)
  peerWall=$(cut -d' ' -f1 <"$WORK/peer.times" | median)
  for tool in boltex peer; do
    times=$WORK/$tool.times
    wall=$(cut -d' ' -f1 <"$times" | median)
    user=$(cut -d' ' -f2 <"$times" | median)
    sys=$(cut -d' ' -f3 <"$times" | median)
    peak=$(cut -d' ' -f4 <"$times" | median)
    if [ "$tool" = boltex ]; then
      extra="$screen | $(awk -v s="$screen" -v b="$batchWall" 'BEGIN { printf "%.0f", (s - b) * 1000 }')"
    else
      extra="| "
    fi
    awk -v l="$lines" -v t="$tool" -v w="$wall" -v u="$user" -v s="$sys" -v p="$peak" \
      -v peer="$peerWall" -v e="$extra" \
      'BEGIN { printf "| %s | %s | %.3f | %.0f | %.0f | %.1f | %.2f | %s |\n", l, t, w, u * 1000, s * 1000, p / 1024, w / peer, e }'
  done
done
