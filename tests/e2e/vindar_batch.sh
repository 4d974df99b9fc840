#!/usr/bin/env bash
# vindar --batch as cron runs it: no terminal on any stream, TERM unset. The demo folder splits
# into the same bytes as F10 on the form in tmux; the text and JSON reports list each pass and
# exactly the sub-files made; JSON lines parse, with a code page 437 name in UTF-8; a missing
# master, a bad setting, too few FILES and usage errors end with their statuses and one line on
# standard error, touching no file they should not.
source "$(dirname "$0")/lib.sh"

out=$KV_SCRATCH/out
err=$KV_SCRATCH/err
# Runs vindar in folder $1 with stdin from /dev/null and stdout into a pipe; sets $status.
batch() {
  local dir=$1
  shift
  set +e
  (cd "$dir" && env -u TERM "$KV_BUILD/vindar" "$@" </dev/null 2>"$err" | cat >"$out")
  status=${PIPESTATUS[0]}
  set -e
}
expect_status() {
  [[ $status == "$1" ]] || kv_fail "status $status, not $1; stderr: $(cat "$err")"
}
expect_stderr() {
  [[ $(cat "$err") == "$1" ]] || kv_fail "stderr is \"$(cat "$err")\", not \"$1\""
}
snapshot() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha1sum); }

# The demo split on the form in tmux: F10 with the saved settings, a key after the report.
form=$(kv_workdir)
cp "$KV_SOURCE"/demo/vindar/* "$form/"
kv_start -e KORVANE_SOUND=0 "$form" "$KV_BUILD/vindar" xx
kv_wait_row 8 "Master Directory Name: MASTER.DIR"
kv_send F10
kv_wait_for "<< Press any key to continue >>"
kv_send Enter
[[ $(kv_wait_exit 15) == 0 ]] || kv_fail "the form's run ended with status $(kv_wait_exit)"

# The same split in batch: the same files, byte for byte.
dir=$(kv_workdir)
cp "$KV_SOURCE"/demo/vindar/* "$dir/"
batch "$dir" --batch
expect_status 0
expect_stderr ""
diff -r "$form" "$dir" >&2 || kv_fail "the batch run's files differ from the form's"
made=$(cd "$dir" && ls RBBS*.DIR)
[[ $(grep '^sub-file ' "$out" | cut -c10-) == "$made" ]] || kv_fail "sub-files reported: $(cat "$out")"
grep -qx 'master MASTER.DIR: [0-9]* records' "$out" || kv_fail "no pass of MASTER.DIR: $(cat "$out")"
grep -qx 'master NEWFILES.DIR: [0-9]* records' "$out" || kv_fail "no pass of the chain: $(cat "$out")"
[[ $(tail -n 2 "$out") == $'open files: '[0-9]*$'\nstatus: ok' ]] || kv_fail "summary: $(cat "$out")"

# JSON: every line parses; the passes and the summary match the text report and the folder.
batch "$dir" --batch --json
expect_status 0
python3 - "$out" "$dir" <<'EOF' || kv_fail "JSON report: $(cat "$out")"
import json, os, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
objects = [json.loads(line) for line in lines]
*passes, summary = objects
assert [p["master"] for p in passes] == ["MASTER.DIR", "NEWFILES.DIR"], passes
assert all(set(p) == {"master", "records"} and p["records"] > 0 for p in passes), passes
made = sorted(n for n in os.listdir(sys.argv[2]) if n.startswith("RBBS"))
assert summary == {"subfiles": made, "open_files": summary["open_files"], "status": "ok"}, summary
assert 0 < summary["open_files"] <= len(made), summary
EOF
diff -r "$form" "$dir" >&2 || kv_fail "a second batch run changed the files"

# A chain to a master whose name holds a code page 437 letter (0x8E, Ä).
chain=$(kv_workdir)
printf '%-79s%s\r\n\\FMS CH N\216XT.DIR\r\n' "A.ZIP 1 01-01-93 first" GEN >"$chain/MASTER.DIR"
printf '%-79s%s\r\n' "B.ZIP 1 01-01-93 second" GEN >"$chain/N"$'\216'"XT.DIR"
printf 'MASTER.DIR,TEMP.RND,RBBS,.DIR,NONE,Y\r\n' >"$chain/VINDAR-A.CFG"
batch "$chain" --batch --json
expect_status 0
python3 - "$out" <<'EOF' || kv_fail "JSON report: $(cat "$out")"
import json, sys
raw = open(sys.argv[1], "rb").read()
assert all(b >= 0x20 or b == 0x0A for b in raw), raw
objects = [json.loads(line) for line in raw.decode("utf-8").splitlines()]
assert objects == [{"master": "MASTER.DIR", "records": 1}, {"master": "N\u00c4XT.DIR", "records": 1},
                   {"subfiles": ["RBBSGEN.DIR"], "open_files": 1, "status": "ok"}], objects
EOF
batch "$chain" --batch
grep -qx 'master NÄXT.DIR: 1 record' "$out" || kv_fail "text report: $(cat "$out")"

# Ends before the split: nothing on standard output, no file touched.
refuse() {  # STATUS STDERR ARGUMENT...
  local want=$1 line=$2
  shift 2
  local before
  before=$(snapshot "$dir")
  batch "$dir" "$@"
  expect_status "$want"
  expect_stderr "$line"
  [[ ! -s $out ]] || kv_fail "standard output: $(cat "$out")"
  [[ $(snapshot "$dir") == "$before" ]] || kv_fail "$* touched a file"
}
refuse 2 "vindar: unknown option --bogus (see --help)" --batch --bogus
refuse 2 "vindar: option --batch takes no value" --batch=yes
refuse 2 "vindar: --json needs --batch" --json
mv "$dir/MASTER.DIR" "$dir/MASTER.OLD"
refuse 1 "vindar: cannot find master directory MASTER.DIR" --batch
mv "$dir/MASTER.OLD" "$dir/MASTER.DIR"
cp "$dir/VINDAR-A.CFG" "$KV_SCRATCH/saved.cfg"
printf 'MASTER.DIR,TEMP.RND,RBBS,DIR,HEADER.TXT,Y\r\n' >"$dir/VINDAR-A.CFG"
refuse 2 'vindar: invalid sub-file extension "DIR" in VINDAR-A.CFG (a full stop and three characters, e.g. .DIR)' --batch --json
cp "$KV_SCRATCH/saved.cfg" "$dir/VINDAR-A.CFG"

# Too few FILES: refused after the save, the old set untouched, an error summary.
mkdir "$KV_SCRATCH/c"
printf 'FILES=12\r\n' >"$KV_SCRATCH/c/config.sys"
before=$(snapshot "$dir")
set +e
(cd "$dir" && KORVANE_DRIVE_C="$KV_SCRATCH/c" "$KV_BUILD/vindar" --batch --json </dev/null 2>"$err" | cat >"$out")
status=${PIPESTATUS[0]}
set -e
expect_status 3
expect_stderr "vindar: not enough files allocated, FILES= must be at least 15"
[[ $(cat "$out") == '{"subfiles": [], "open_files": 0, "status": "error"}' ]] ||
  kv_fail "refusal report: $(cat "$out")"
[[ $(snapshot "$dir") == "$before" ]] || kv_fail "the refused run changed a file"

# A report that cannot be written fails the run.
set +e
(cd "$dir" && "$KV_BUILD/vindar" --batch </dev/null >/dev/full 2>"$err")
status=$?
set -e
expect_status 1
expect_stderr "vindar: write error: No space left on device"

# The DOS command tail is still allowed beside --batch.
batch "$dir" --batch x y
expect_status 0
echo "vindar_batch: ok"
