#!/usr/bin/env bash
# `cpack -G DEB` from the build folder: the package's control fields, lintian's verdict where
# lintian is installed (no error, no warning), and its contents unpacked into a scratch root with
# dpkg-deb -x; the unpacked programs give their version, and show their help windows (F1) when
# run from another folder.
source "$(dirname "$0")/lib.sh"

out="$KV_SCRATCH/package"
cpack --config "$KV_BUILD/CPackConfig.cmake" -G DEB -B "$out" >"$KV_SCRATCH/cpack.log" 2>&1 ||
  { cat "$KV_SCRATCH/cpack.log"; kv_fail "cpack failed"; }
debs=("$out"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || kv_fail "expected one .deb in $out"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == korvane ]] || kv_fail "Package: $(field Package)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$KV_BUILD/CMakeCache.txt")
[[ -n $version && $(field Version) == "$version" ]] || kv_fail "Version: $(field Version), project $version"
[[ $(field Maintainer) == *"Korvane maintainers"* ]] || kv_fail "Maintainer: $(field Maintainer)"
[[ $(field Depends) == *libc6* && $(field Depends) == *libstdc++6* ]] ||
  kv_fail "Depends (from shlibdeps): $(field Depends)"
description=$(field Description)
[[ $(wc -l <<<"$description") -ge 3 ]] || kv_fail "no long description: $description"

if command -v lintian >/dev/null; then
  # Root gets a note on standard error, which is no finding.
  verdict=$(lintian --fail-on error,warning "$deb" 2>&1) || kv_fail "lintian: $verdict"
  if grep -E '^[EW]: ' <<<"$verdict"; then kv_fail "lintian: $verdict"; fi
fi

root="$KV_SCRATCH/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/vindar usr/bin/katul usr/bin/boltex usr/share/korvane/VINDAR.HLP \
  usr/share/korvane/KATUL.HLP usr/share/korvane/BOLTEX.HLP usr/share/man/man1/vindar.1.gz \
  usr/share/man/man1/katul.1.gz usr/share/man/man1/boltex.1.gz \
  usr/share/doc/korvane/README.md usr/share/doc/korvane/copyright \
  usr/share/doc/korvane/changelog.gz usr/share/bash-completion/completions/katul; do
  [[ -f $root/$file ]] || kv_fail "not in the package: $file"
done

# --version needs no terminal: standard input and output are no terminal here.
for program in vindar katul boltex; do
  seen=$("$root/usr/bin/$program" --version </dev/null) || kv_fail "$program --version failed"
  [[ $seen == "$program (korvane) $version" ]] || kv_fail "$program --version: $seen"
done

dir=$(kv_workdir)
cp "$KV_SOURCE/demo/katul/DIR.CAT" "$KV_SOURCE"/demo/katul/*.DIR "$dir/"
kv_start -e KORVANE_SOUND=0 "$dir" "$root/usr/bin/katul" xx
kv_wait_for "Offline Catalog Reader"
kv_send F1
kv_wait_for "KATUL - THE OFFLINE CATALOG READER"
kv_send Escape
kv_wait_gone "KATUL - THE OFFLINE CATALOG READER"
kv_send Escape
kv_wait_exit 30 >/dev/null
kv_expect_status 0

kv_start -e KORVANE_SOUND=0 "$dir" "$root/usr/bin/boltex" xx
kv_wait_for "Catalog File Merger"
kv_send F1
kv_wait_for "BOLTEX - THE CATALOG FILE MERGER"
kv_send Escape
kv_wait_gone "BOLTEX - THE CATALOG FILE MERGER"
kv_send Escape
kv_wait_exit 30 >/dev/null
kv_expect_status 0
echo "package_deb: ok"
