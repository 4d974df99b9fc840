#!/usr/bin/env bash
# The batch split timed as a user times it, whole process from outside, beside copies of the
# master on the same disk:
#   vindar     `vindar --batch` (the sub-files written, synced and swapped in)
#   screen     the same split from F10 on the screen, run headless (build/bench/split_driver),
#              with its progress counters and run report
#   cat+sync   `cat MASTER.DIR > new && sync new`, a copy made durable (the split's floor)
#   cat        `cat MASTER.DIR > new`, for the record (GNU cat copies inside the kernel)
#   dd         `dd if=MASTER.DIR of=new bs=1M`, for the record
# in interleaved rounds with the page cache warm (a first round warms it and is not counted), the
# disk synced (untimed) after every command, so that none waits for another's writes.
# Each round's sub-files are checked byte for byte against the first round's, and each copy
# against the master. Prints the median wall, user and system seconds and the peak resident
# memory (/usr/bin/time) of each, and vindar's ratio to each of the others.
#
#   bench/split_whole.sh [BUILD_DIR]      (default: build)
# Settings: CASES ("1000000:20 1000000:200 5000000:200", lines:categories), RUNS (7),
#           WORK (a folder, removed at the end unless given).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
vindar=$build/vindar
driver=$build/bench/split_driver
for tool in "$vindar" "$driver"; do
  [ -x "$tool" ] || { echo "build $tool first (cmake --build --preset release)" >&2; exit 1; }
done
CASES=${CASES:-"1000000:20 1000000:200 5000000:200"}
RUNS=${RUNS:-7}
if [ -z "${WORK:-}" ]; then
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/split-whole.XXXXXX")
  trap 'rm -rf "$WORK"' EXIT
fi
mkdir -p "$WORK"
tools="vindar screen cat+sync cat dd"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs a command in a folder under /usr/bin/time; appends "wall user system peakKiB".
timed() {
  local folder=$1 out=$2 start end
  shift 2
  start=$(date +%s%N)
  (cd "$folder" && /usr/bin/time -f "%U %S %M" -o "$WORK/time.out" "$@" >/dev/null 2>&1)
  end=$(date +%s%N)
  echo "$(awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }') $(cat "$WORK/time.out")" >>"$out"
}

run_tool() {  # tool folder out
  case $1 in
    vindar) timed "$2" "$3" "$vindar" --batch ;;
    screen) timed "$2" "$3" "$driver" . ;;
    cat+sync) timed "$2" "$3" sh -c 'cat MASTER.DIR > new && sync new' ;;
    cat) timed "$2" "$3" sh -c 'cat MASTER.DIR > new' ;;
    dd) timed "$2" "$3" dd if=MASTER.DIR of=new bs=1M ;;
  esac
}

echo "| lines | categories | tool | wall s | user ms | system ms | peak MiB | vindar x |"
echo "|---|---|---|---|---|---|---|---|"
for case in $CASES; do
  lines=${case%%:*} categories=${case##*:}
  folder=$WORK/$lines.$categories
  python3 "$here/gen_master.py" "$folder" --lines "$lines" --categories "$categories"
  printf 'MASTER.DIR,TEMP.RND,RBBS,.DIR,NONE,N\r\n' >"$folder/VINDAR-A.CFG"
  for tool in $tools; do : >"$WORK/$tool.times"; done
  for ((run = 0; run <= RUNS; run++)); do
    for tool in $tools; do
      out=$WORK/$tool.times
      [ "$run" -eq 0 ] && out=/dev/null  # warms the page cache
      run_tool "$tool" "$folder" "$out"
      # Untimed: what cat and dd leave unwritten would otherwise fall to the next syncfs.
      sync
      if [ "$tool" = vindar ] || [ "$tool" = screen ]; then
        if [ "$run" -eq 0 ] && [ "$tool" = vindar ]; then
          rm -rf "$WORK/first" && mkdir "$WORK/first" && cp "$folder"/RBBS*.DIR "$WORK/first/"
        else
          for f in "$WORK"/first/RBBS*.DIR; do
            cmp -s "$f" "$folder/$(basename "$f")" || { echo "vindar: $f differs" >&2; exit 1; }
          done
        fi
      else
        cmp -s "$folder/MASTER.DIR" "$folder/new" || { echo "$tool: wrong copy" >&2; exit 1; }
      fi
    done
  done
  vindarWall=$(cut -d' ' -f1 <"$WORK/vindar.times" | median)
  for tool in $tools; do
    times=$WORK/$tool.times
    wall=$(cut -d' ' -f1 <"$times" | median)
    user=$(cut -d' ' -f2 <"$times" | median)
    sys=$(cut -d' ' -f3 <"$times" | median)
    peak=$(cut -d' ' -f4 <"$times" | sort -n | tail -1)
    awk -v l="$lines" -v c="$categories" -v t="$tool" -v w="$wall" -v u="$user" -v s="$sys" \
      -v p="$peak" -v v="$vindarWall" \
      'BEGIN { printf "| %s | %s | %s | %.3f | %.0f | %.0f | %.1f | %.2f |\n", l, c, t, w, u * 1000, s * 1000, p / 1024, v / w }'
  done
  rm -rf "$folder"
done
