#!/usr/bin/env bash
# The bash completion script against the built programs: the options each program's --help
# lists, folders (and only folders) after -C and --directory in each spelling, nothing for other
# values, after "--" or for the DOS command line.
source "$(dirname "$0")/lib.sh"

dir=$(kv_workdir)
mkdir -p "$dir/files/bbs" "$dir/fish"
touch "$dir/files.txt" "$dir/field"
cd "$dir"
PATH="$KV_BUILD:$PATH"
source "$KV_SOURCE/completion/korvane.bash"

# WORD...: completes the last word of the command line WORD... and prints the offers, sorted.
offers() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _korvane 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}
expect() {
  local wanted=$1
  shift
  local seen
  seen=$(offers "$@")
  [[ $seen == "$wanted" ]] || kv_fail "completing [$*]: [$seen], wanted [$wanted]"
}

expect "--batch --directory --force --help --json --version" boltex --
expect "--batch --directory --help --json --version" vindar --
expect "--directory --duplicates --help --json --search --since --version" katul --
expect "--directory --duplicates --help --json --search --since --version -C" katul -
expect "-C" katul -C
expect "--search --since" katul --s
expect "files fish" vindar -C f
expect "files/bbs" boltex --batch 0692 -C files/
expect "fish" katul --directory fis
expect "files fish" katul --directory = f
expect "files fish" katul --directory =
expect "" katul --search -
expect "" boltex --batch ""
expect "" katul -- --
expect "" vindar xx ""
[[ $(complete -p katul) == *"-F _korvane katul"* ]] || kv_fail "katul has no completion"
echo "bash_completion: ok"
