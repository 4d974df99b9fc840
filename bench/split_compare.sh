#!/usr/bin/env bash
# The splitter beside its best Unix peers, on the same synthetic masters, in one go:
#   vindar   the splitter run headless from F10 to the run report (build/bench/split_driver)
#   awk-all  tac piped into an awk that keeps every sub-file open
#   awk-55   the same awk held to 55 open sub-files with the splitter's cyclic table
#   cp       a plain copy of the masters
# All of them produce the same bytes (checked with cmp). Prints a table of median wall times over
# RUNS runs, ratios, and peak resident memory (/usr/bin/time); then the bare file work of the
# splitter's design on the same files (build/bench/split_floor: the same file calls and sizes,
# no per-line work), step by step; then vindar's peak memory alone on masters of other sizes.
#
#   bench/split_compare.sh [BUILD_DIR]      (default: build)
# Settings: LINES (1000000), CATEGORIES ("20 200"), CHAIN_LINES (0), RUNS (5),
#           RSS_LINES ("100000 5000000"), WORK (a folder under /tmp, removed at the end).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
driver=$build/bench/split_driver
floor=$build/bench/split_floor
for tool in "$driver" "$floor"; do
  [ -x "$tool" ] || { echo "build $tool first (cmake --build --preset release)" >&2; exit 1; }
done
LINES=${LINES:-1000000}
CATEGORIES=${CATEGORIES:-"20 200"}
CHAIN_LINES=${CHAIN_LINES:-0}
RUNS=${RUNS:-5}
RSS_LINES=${RSS_LINES-"100000 5000000"}
WORK=${WORK:-$(mktemp -d "${TMPDIR:-/tmp}/split-compare.XXXXXX")}
trap 'rm -rf "$WORK"' EXIT
AWK=$(command -v mawk || command -v awk)

# The split as awk does it: input is each master reversed, a line "@@PASS" after each master.
# LIMIT=0 keeps every sub-file open; otherwise at most LIMIT, given up in cyclic order.
read -r -d '' SPLIT_AWK <<'AWK' || true
BEGIN { ORS = "\r\n"; cyc = 0; cur = "" }
$0 == "@@PASS" {
  if (LIMIT > 0) for (i = 1; i <= LIMIT; i++) if (slot[i] != "") { close(slot[i]); delete pos[slot[i]]; slot[i] = "" }
  cyc = 0; cur = ""; next
}
{
  sub(/\r$/, "")
  L = length($0)
  if (L < 75) next
  if (substr($0, L - 2) == "  .") {
    if (cur != "") print sprintf("%-79.79s", substr($0, 1, L - 3)) >> cur
    next
  }
  code = substr($0, L - 2)
  if (code == "***") code = "PRV"
  f = "RBBS" code ".DIR"
  if (LIMIT > 0 && !(f in pos)) {
    cyc = cyc % LIMIT + 1
    if (slot[cyc] != "") { close(slot[cyc]); delete pos[slot[cyc]] }
    slot[cyc] = f; pos[f] = cyc
  }
  print substr($0, 1, 22) " " substr($0, 24, 8) "  " sprintf("%-46s", substr($0, 34, (L < 79 ? L : 79) - 33)) >> f
  cur = f
}
AWK

masters() { if [ "$CHAIN_LINES" -gt 0 ]; then echo MASTER.DIR MASTER2.DIR; else echo MASTER.DIR; fi; }

# Wall seconds and peak resident KiB of one command, run in folder $1.
measure() {
  local folder=$1; shift
  local start end
  start=$(date +%s%N)
  (cd "$folder" && /usr/bin/time -f "%M" -o "$WORK/time.out" "$@" >/dev/null)
  end=$(date +%s%N)
  echo "$(awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }') $(cat "$WORK/time.out")"
}

run_vindar() { measure "$1" "$driver" .; }
run_awk() {
  local folder=$1 limit=$2
  rm -f "$folder"/RBBS*.DIR
  local script='for m in '"$(masters)"'; do tac "$m"; echo @@PASS; done | '"$AWK"' -v LIMIT='"$limit"' "$SPLIT_AWK"'
  SPLIT_AWK=$SPLIT_AWK measure "$folder" bash -c "$script"
}
run_cp() { rm -rf "$1/copy" && mkdir "$1/copy" && measure "$1" cp $(masters) copy/; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
maxof() { sort -n | tail -1; }

prepare() {  # folder lines categories chainLines
  python3 "$here/gen_master.py" "$1/data" --lines "$2" --categories "$3" --chain-lines "$4"
  local chain=N; [ "$4" -gt 0 ] && chain=Y
  for tool in vindar awk-all awk-55 cp; do
    mkdir -p "$1/$tool"
    for m in $(masters); do ln -f "$1/data/$m" "$1/$tool/$m"; done
  done
  printf 'MASTER.DIR,TEMP.RND,RBBS,.DIR,NONE,%s\r\n' "$chain" >"$1/vindar/VINDAR-A.CFG"
}

same_output() {  # folder: every sub-file of the three splits is byte for byte the same
  local a=$1/vindar b
  for b in "$1/awk-all" "$1/awk-55"; do
    diff <(cd "$a" && ls RBBS*.DIR) <(cd "$b" && ls RBBS*.DIR) >/dev/null || return 1
    for f in "$a"/RBBS*.DIR; do cmp -s "$f" "$b/$(basename "$f")" || return 1; done
  done
}

echo "Splitter benchmark: $LINES-line master$([ "$CHAIN_LINES" -gt 0 ] && echo " chained to a $CHAIN_LINES-line master"), $RUNS runs each, $(nproc) cores, $(basename "$AWK")"
echo
echo "| categories | tool | median s | x cp | x awk-all | peak RSS MiB |"
echo "|---|---|---|---|---|---|"
declare -A result
floors=""
for categories in $CATEGORIES; do
  folder=$WORK/c$categories
  prepare "$folder" "$LINES" "$categories" "$CHAIN_LINES"
  cat "$folder"/data/*.DIR >/dev/null  # into the page cache
  for tool in vindar awk-all awk-55 cp; do : >"$WORK/$tool.times"; : >"$WORK/$tool.rss"; done
  for ((run = 1; run <= RUNS; run++)); do
    for tool in vindar awk-all awk-55 cp; do
      case $tool in
        vindar) out=$(run_vindar "$folder/vindar") ;;
        awk-all) out=$(run_awk "$folder/awk-all" 0) ;;
        awk-55) out=$(run_awk "$folder/awk-55" 55) ;;
        cp) out=$(run_cp "$folder/cp") ;;
      esac
      echo "${out% *}" >>"$WORK/$tool.times"
      echo "${out#* }" >>"$WORK/$tool.rss"
    done
  done
  same_output "$folder" || { echo "outputs differ for $categories categories" >&2; exit 1; }
  for tool in vindar awk-all awk-55 cp; do result[$tool]=$(median <"$WORK/$tool.times"); done
  result[vindar$categories]=${result[vindar]}
  for tool in vindar awk-all awk-55 cp; do
    rss=$(maxof <"$WORK/$tool.rss")
    awk -v c="$categories" -v t="$tool" -v s="${result[$tool]}" -v cp="${result[cp]}" \
        -v all="${result[awk-all]}" -v rss="$rss" \
        'BEGIN { printf "| %s | %s | %.3f | %.1f | %.2f | %.1f |\n", c, t, s, s / cp, s / all, rss / 1024 }'
  done
  # The bare file work, in the folder vindar has just split (the steps: bench/split_floor.cpp).
  : >"$WORK/floor.times"
  for ((run = 1; run <= RUNS; run++)); do "$floor" "$folder/vindar" >>"$WORK/floor.times"; done
  floors+="| $categories |"
  for ((step = 1; step <= 7; step++)); do
    floors+=" $(cut -d' ' -f$step "$WORK/floor.times" | median) |"
  done
  floors+=" $(awk -v s="${result[vindar]}" 'BEGIN { printf "%.1f", s * 1000 }') |"
  floors+=" $(awk -v s="${result[cp]}" 'BEGIN { printf "%.1f", s * 1000 }') |"$'\n'
  rm -rf "$folder"
done
set -- $CATEGORIES
if [ $# -ge 2 ]; then
  awk -v a="${result[vindar$1]}" -v b="${result[vindar${!#}]}" -v ca="$1" -v cb="${!#}" \
      'BEGIN { printf "\nvindar, %s categories against %s: %.2f x\n", cb, ca, b / a }'
fi
echo
echo "Bare file work of the design, median ms (split_floor), beside vindar's and cp's medians:"
echo
echo "| categories | delete old | read master | write temp | read back | write sub-files | delete temp | total | vindar | cp |"
echo "|---|---|---|---|---|---|---|---|---|---|"
printf '%s' "$floors"

echo
echo "| master lines | vindar s | vindar peak RSS MiB |"
echo "|---|---|---|"
for lines in $RSS_LINES; do
  folder=$WORK/rss$lines
  CHAIN_LINES=0 prepare "$folder" "$lines" 200 0
  out=$(run_vindar "$folder/vindar")
  awk -v n="$lines" -v s="${out% *}" -v rss="${out#* }" 'BEGIN { printf "| %s | %.3f | %.1f |\n", n, s, rss / 1024 }'
  rm -rf "$folder"
done
