#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: the programs, help files, manual pages, README and
# licence, changelog and bash completion land in their GNU folders; the installed programs use
# no path of the source or build tree (debug information, which names the sources in a Debug or
# RelWithDebInfo build, is left out of the look) and show their help window (F1) from any folder,
# and KORVANE_DATA still wins.
source "$(dirname "$0")/lib.sh"

prefix="$KV_SCRATCH/prefix"
cmake --install "$KV_BUILD" --prefix "$prefix" >/dev/null
for file in bin/vindar bin/katul bin/boltex share/korvane/VINDAR.HLP share/korvane/KATUL.HLP \
  share/korvane/BOLTEX.HLP share/man/man1/vindar.1.gz share/man/man1/katul.1.gz \
  share/man/man1/boltex.1.gz share/doc/korvane/README.md share/doc/korvane/copyright \
  share/doc/korvane/changelog.gz share/bash-completion/completions/vindar \
  share/bash-completion/completions/katul share/bash-completion/completions/boltex; do
  [[ -f $prefix/$file ]] || kv_fail "not installed: $file"
done
for program in vindar katul boltex; do
  [[ -x $prefix/bin/$program ]] || kv_fail "$program is not executable"
  loaded="$KV_SCRATCH/$program.loaded"
  objcopy --strip-debug "$prefix/bin/$program" "$loaded"
  for tree in "$KV_SOURCE" "$(cd "$KV_BUILD" && pwd)"; do
    if grep -qaF -- "$tree" "$loaded"; then kv_fail "$program names $tree"; fi
  done
done
man -l "$prefix/share/man/man1/katul.1.gz" 2>/dev/null | grep -q "off-line reader" ||
  kv_fail "the installed manual page does not render"

# F1 from a folder with nothing but the master: the help comes from <prefix>/share/korvane.
dir=$(kv_workdir)
touch "$dir/MASTER.DIR"
kv_start -e KORVANE_SOUND=0 "$dir" "$prefix/bin/vindar" xx
kv_wait_for "Master Directory Name: MASTER.DIR"
kv_send F1
kv_wait_for "VINDAR - THE MASTER DIRECTORY SPLITTER"
kv_send Escape
kv_wait_gone "VINDAR - THE MASTER DIRECTORY SPLITTER"
kv_send Escape
kv_wait_exit 30 >/dev/null
kv_expect_status 0

# KORVANE_DATA names another folder, looked in after the current one and before the installed one.
own="$KV_SCRATCH/own-data"
mkdir -p "$own"
printf "' one page\r\nHELP FROM KORVANE_DATA\r\n" >"$own/vindar.hlp"
kv_start -e KORVANE_SOUND=0 -e "KORVANE_DATA=$own" "$dir" "$prefix/bin/vindar" xx
kv_wait_for "Master Directory Name: MASTER.DIR"
kv_send F1
kv_wait_for "HELP FROM KORVANE_DATA"
kv_send Escape
kv_wait_gone "HELP FROM KORVANE_DATA"
kv_send Escape
kv_wait_exit 30 >/dev/null
kv_expect_status 0
echo "install_prefix: ok"
