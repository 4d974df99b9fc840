#!/usr/bin/env bash
# boltex --batch MMYY from a script, with no terminal: the report on standard output (its JSON
# lines parse), a second run that leaves the files alone, and the usage errors that touch nothing.
source "$(dirname "$0")/lib.sh"

dir=$(kv_workdir)
cd "$dir"
printf ',.DIR\r\n1,GAMES,"Caf\x82 games"\r\n2,UTILS,Utilities\r\n3,NEWS,News\r\n' >DIR.CAT
printf 'OLD.ZIP\r\n' >GAMES.DIR
printf 'NEW.ZIP\r\nNEW2.ZIP\r\n' >GAMES.F92
printf 'UTIL.ZIP\r\n' >UTILS.F92
printf 'NEWS.TXT\r\n' >NEWS.DIR

batch() { "$KV_BUILD/boltex" "$@" </dev/null >out.txt 2>err.txt; }

batch --batch 0692 --json || kv_fail "batch run ended with status $?: $(cat err.txt)"
[[ ! -s err.txt ]] || kv_fail "standard error: $(cat err.txt)"
python3 - out.txt <<'PY' || kv_fail "report: $(cat out.txt)"
import json, sys
lines = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
assert [(l["entry"], l["file"], l["update"], l["result"], l["lines"]) for l in lines[:-1]] == [
    ("Café games", "GAMES.DIR", "GAMES.F92", "merged", 2),
    ("Utilities", "UTILS.DIR", "UTILS.F92", "created", 1),
    ("News", "NEWS.DIR", "NEWS.F92", "no update", 0)], lines
assert lines[-1] == {"status": "ok"}, lines
PY
[[ $(cat GAMES.DIR) == $'NEW.ZIP\r\nNEW2.ZIP\r\nOLD.ZIP\r' ]] || kv_fail "GAMES.DIR: $(od -c GAMES.DIR)"

cp GAMES.DIR first.DIR
batch --batch 0692 || kv_fail "second run ended with status $?"
cmp GAMES.DIR first.DIR || kv_fail "the second run changed GAMES.DIR"
grep -Fx "GAMES.DIR: already merged, GAMES.F92 not put in again (Café games)" out.txt >/dev/null ||
  kv_fail "second run: $(cat out.txt)"

# An empty update fails its entry by name; the entries after it are still merged.
: >GAMES.G92
printf 'UTIL2.ZIP\r\n' >UTILS.G92
status=0
batch --batch 0792 || status=$?
[[ $status == 1 ]] || kv_fail "empty update: status $status, expected 1"
[[ $(cat err.txt) == "boltex: GAMES.G92: error 62, input past end" ]] || kv_fail "stderr: $(cat err.txt)"
grep -Fx "GAMES.DIR: failed, GAMES.G92: error 62, input past end (Café games)" out.txt >/dev/null ||
  kv_fail "empty update: $(cat out.txt)"
cmp GAMES.DIR first.DIR || kv_fail "the failed entry changed GAMES.DIR"
[[ $(head -n 1 UTILS.DIR) == $'UTIL2.ZIP\r' ]] || kv_fail "UTILS.DIR not merged after the failure"
rm GAMES.G92 UTILS.G92

for args in "--batch 1392" "--batch 692" "--batch" "--json" "--batch 0692 --bogus"; do
  before=$(ls -l --time-style=full-iso DIR.CAT ./*.DIR ./*.F92)
  status=0
  batch $args || status=$?
  [[ $status == 2 ]] || kv_fail "boltex $args: status $status, expected 2"
  [[ -s err.txt && ! -s out.txt ]] || kv_fail "boltex $args: no usage message or a report"
  [[ $(ls -l --time-style=full-iso DIR.CAT ./*.DIR ./*.F92) == "$before" ]] ||
    kv_fail "boltex $args touched files"
done
echo "boltex_batch: ok"
