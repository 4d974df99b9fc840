#!/usr/bin/env bash
# The splitter's peak memory on a master with one very long line, beside the same master without
# it: the split carries lines in pieces, so the peak must not grow with the line. The long line
# is LONG_MIB MiB of NUL bytes (a sparse file: it takes no disk) between ordinary entry lines,
# and ends in the category code BIG. Run from F10 to the run report (build/bench/split_driver);
# peak resident memory from /usr/bin/time. Checks that both runs leave the same sub-files for
# the ordinary lines, and RBBSBIG.DIR holding the long line's 79 columns.
#
#   bench/split_long_line.sh [BUILD_DIR]      (default: build)
# Settings: LONG_MIB (1024), WORK (a folder under /tmp, removed at the end).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
driver=$build/bench/split_driver
[ -x "$driver" ] || { echo "build $driver first (cmake --build --preset release)" >&2; exit 1; }
LONG_MIB=${LONG_MIB:-1024}
WORK=${WORK:-$(mktemp -d "${TMPDIR:-/tmp}/split-long-line.XXXXXX")}
trap 'rm -rf "$WORK"' EXIT

entry() {  # name code: an 82-character entry line with CR LF
  printf '%-13s%9s %8s  %-46s%s\r\n' "$1" 123456 03-07-92 "an ordinary entry" "$2"
}
ordinary() { for i in $(seq 1 1000); do entry "F$i.ZIP" "C$((i % 20))X"; done; }

make_master() {  # folder with-long-line
  mkdir -p "$1"
  printf 'MASTER.DIR,TEMP.RND,RBBS,.DIR,NONE,N\r\n' >"$1/VINDAR-A.CFG"
  ordinary >"$1/MASTER.DIR"
  if [ "$2" = yes ]; then
    printf 'LONG.ZIP' >>"$1/MASTER.DIR"
    truncate -s "+$((LONG_MIB * 1024 * 1024))" "$1/MASTER.DIR"
    printf 'BIG\r\n' >>"$1/MASTER.DIR"
  fi
  ordinary >>"$1/MASTER.DIR"
}

run() {  # folder: prints "seconds peak-KiB"
  (cd "$1" && /usr/bin/time -f "%e %M" -o "$WORK/time.out" "$driver" . >/dev/null)
  cat "$WORK/time.out"
}

make_master "$WORK/plain" no
make_master "$WORK/long" yes
plain=$(run "$WORK/plain")
long=$(run "$WORK/long")

for f in "$WORK/plain"/RBBS*.DIR; do cmp -s "$f" "$WORK/long/$(basename "$f")" || { echo "sub-files differ: $f" >&2; exit 1; }; done
# The long line's record: its name, NUL bytes, the separator and gap columns blanked.
python3 - "$WORK/long/RBBSBIG.DIR" <<'PY'
import sys
text = bytearray(b"LONG.ZIP" + bytes(71))
text[22] = text[31] = text[32] = 32
sys.exit(open(sys.argv[1], "rb").read() != bytes(text) + b"\r\n")
PY

echo "| master | size MiB | vindar s | vindar peak RSS MiB |"
echo "|---|---|---|---|"
for kind in plain long; do
  out=${!kind}
  size=$(stat -c %s "$WORK/$kind/MASTER.DIR")
  awk -v k="$kind" -v size="$size" -v s="${out% *}" -v rss="${out#* }" -v mib="$LONG_MIB" 'BEGIN {
    name = (k == "plain") ? "2,000 entry lines" : "the same with a " mib " MiB line in the middle"
    printf "| %s | %.1f | %.2f | %.1f |\n", name, size / 1048576, s, rss / 1024 }'
done
