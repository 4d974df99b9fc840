#!/usr/bin/env bash
# katul --search, --since and --duplicates from a script, with no terminal: the lines found on
# standard output as FILE:N:LINE or as JSON objects that parse, problems on standard error,
# grep's exit statuses.
source "$(dirname "$0")/lib.sh"

dir=$(kv_workdir)
cd "$dir"
printf '"","%s"\r\n1,GAM,"Games, all"\r\n2,GONE,Missing\r\n3,UTL,Utilities\r\n' .DIR >DIR.CAT
printf 'CHESS.ZIP chess game\r\nCAF\x90.ZIP caf\x82 \x01 game "quoted" \\ back\r\n' >GAM.DIR
printf 'ZIP.EXE packer\nGAMEPAD.COM driver\n' >UTL.DIR
katul=$KV_BUILD/katul

out=$("$katul" --search GAME 2>err </dev/null) || kv_fail "status $? for lines found"
expected=$(printf 'GAM.DIR:1:CHESS.ZIP chess game\nGAM.DIR:2:CAF\xc3\x89.ZIP caf\xc3\xa9 \xe2\x98\xba game "quoted" \\ back\nUTL.DIR:2:GAMEPAD.COM driver')
[[ $out == "$expected" ]] || kv_fail "unexpected lines: $out"
[[ $(cat err) == "katul: GONE.DIR: file not found" ]] || kv_fail "stderr: $(cat err)"
[[ $(LC_ALL=C.UTF-8 "$katul" --search "café" 2>/dev/null) == GAM.DIR:2:* ]] || kv_fail "é does not find É"

# Outside a UTF-8 locale, every character beyond printable ASCII is a "?".
out=$(LC_ALL=C "$katul" --search caf 2>/dev/null)
[[ $out == 'GAM.DIR:2:CAF?.ZIP caf? ? game "quoted" \ back' ]] || kv_fail "C locale: $out"
if LC_ALL=C "$katul" --search "café" >/dev/null 2>&1; then kv_fail "non-ASCII text in the C locale"; fi

# JSON: one object per line, each parsing, with the entry's description.
"$katul" --search game --json 2>/dev/null | python3 -c '
import json, sys
hits = [json.loads(line) for line in sys.stdin]
assert [(h["entry"], h["file"], h["line"]) for h in hits] == [
    ("Games, all", "GAM.DIR", 1), ("Games, all", "GAM.DIR", 2), ("Utilities", "UTL.DIR", 2)], hits
assert hits[1]["text"] == "CAF\u00c9.ZIP caf\u00e9 \u263a game \"quoted\" \\ back", hits[1]
' || kv_fail "the JSON lines do not parse as expected"

# No control byte ever reaches the output.
if "$katul" --search game 2>/dev/null | LC_ALL=C grep -q '[[:cntrl:]]'; then kv_fail "a control byte in the output"; fi

status() { set +e; "$katul" "$@" >/dev/null 2>&1; echo $?; set -e; }
[[ $(status --search nowhere) == 1 ]] || kv_fail "no match is not status 1"
if [[ -w /dev/full ]]; then
  set +e; "$katul" --search game >/dev/full 2>/dev/null; full=$?; set -e
  [[ $full == 2 ]] || kv_fail "a full output is status $full, not 2"
fi
[[ $(status --search "") == 2 ]] || kv_fail "empty TEXT is not status 2"
[[ $(status --search) == 2 ]] || kv_fail "missing TEXT is not status 2"
[[ $(status --json) == 2 ]] || kv_fail "--json alone is not status 2"
[[ $(status --since 13-01-92) == 2 ]] || kv_fail "an invalid date is not status 2"
[[ $(status --since 02-29-93) == 2 ]] || kv_fail "a day that does not exist is not status 2"
[[ $(status --duplicates --search x) == 2 ]] || kv_fail "--duplicates with --search is not status 2"

# New since a day and names listed twice, over entry lines in the FMS columns.
line() { printf '%-13s%9s %s  %s%s' "$@"; }  # NAME SIZE DATE DESCRIPTION END
{ line CHESS.ZIP 12345 05-31-92 "chess, the day before" $'\r\n'; line GO.ZIP 2222 06-01-92 "go game" $'\r\n'; } >GAM.DIR
{ line chess.zip 1234 01-01-00 "chess game after 1999" $'\n'; line GAMEPAD.COM 99999 12-31-91 driver $'\n'; } >UTL.DIR
out=$("$katul" --since 06-01-92 2>/dev/null) || kv_fail "status $? for --since"
[[ $out == "GAM.DIR:2:$(line GO.ZIP 2222 06-01-92 "go game")"$'\n'"UTL.DIR:1:$(line chess.zip 1234 01-01-00 "chess game after 1999")" ]] ||
  kv_fail "--since: $out"
out=$("$katul" --since 06-01-92 --search chess --json 2>/dev/null | python3 -c 'import json, sys; print([json.loads(l)["line"] for l in sys.stdin])')
[[ $out == "[1]" ]] || kv_fail "--since with --search: $out"
[[ $(status --since 01-02-00) == 1 ]] || kv_fail "nothing new is not status 1"
out=$("$katul" --duplicates 2>/dev/null) || kv_fail "status $? for --duplicates"
[[ $out == "CHESS.ZIP"$'\n'"GAM.DIR:1:$(line CHESS.ZIP 12345 05-31-92 "chess, the day before")"$'\n'"UTL.DIR:1:$(line chess.zip 1234 01-01-00 "chess game after 1999")" ]] ||
  kv_fail "--duplicates: $out"
"$katul" --duplicates --json 2>/dev/null | python3 -c '
import json, sys
names = [json.loads(line) for line in sys.stdin]
assert [(n["name"], [(p["entry"], p["file"], p["line"]) for p in n["places"]]) for n in names] == [
    ("CHESS.ZIP", [("Games, all", "GAM.DIR", 1), ("Utilities", "UTL.DIR", 1)])], names
' || kv_fail "the duplicates JSON does not parse as expected"
line GO.ZIP 2222 06-01-92 "go game" $'\r\n' >GAM.DIR
[[ $(status --duplicates) == 1 ]] || kv_fail "no name twice is not status 1"

# Missing entries: status 0 or 1 as long as one file was read, 2 when not one could be.
mv GAM.DIR GAM.KEEP
[[ $(status --search game) == 0 ]] || kv_fail "one missing file changes the status"
mv UTL.DIR UTL.KEEP
[[ $(status --search game) == 2 ]] || kv_fail "not one file read is not status 2"
[[ $("$katul" --since 01-01-80 2>&1 >/dev/null) == $'katul: GAM.DIR: file not found\nkatul: GONE.DIR: file not found\nkatul: UTL.DIR: file not found\nkatul: not one directory file of the catalog could be read' ]] ||
  kv_fail "the missing files are not named"
mv GAM.KEEP GAM.DIR
mv UTL.KEEP UTL.DIR
printf '"../","%s"\r\n1,GAM,Games\r\n' .DIR >DIR.CAT
[[ $(status --search game) == 2 ]] || kv_fail "a name outside the folder is not status 2"
printf '"","%s"\r\n1,GAM' .DIR >DIR.CAT
[[ $("$katul" --search game 2>&1 >/dev/null) == "katul: DIR.CAT: error 62, input past end" ]] ||
  kv_fail "a broken catalog is not reported"
rm DIR.CAT
[[ $(status --search game) == 2 ]] || kv_fail "a missing catalog is not status 2"
[[ -z $(ls -A | grep -v -e '^GAM.DIR$' -e '^UTL.DIR$' -e '^err$') ]] || kv_fail "a file was written"
echo "katul_search: ok"
