#!/usr/bin/env bash
# Installs the built game with DESTDIR, moves the installed tree elsewhere and runs it from /: it must
# find its own installed assets, need no library from the build folder, and take the assets it is
# pointed at. Usage: moved_and_run.sh BUILD_DIR WORK_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
work=$2
rm -rf "$work" && mkdir -p "$work" && work=$(cd "$work" && pwd)
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

if ! DESTDIR="$work/stage" cmake --install "$build" --prefix /usr/local >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  fail "cmake --install failed"
  exit 1
fi
# Somewhere neither the build nor the prefix it was installed for would lead to.
mv "$work/stage/usr/local" "$work/moved"
root="$work/moved"
bin="$root/bin/familyday"
[ -x "$bin" ] || { fail "no program at bin/familyday"; exit 1; }
for f in share/familyday/settings.json share/familyday/scenes share/familyday/icon.png \
  share/applications/org.familyday.FamilyDay.desktop share/metainfo/org.familyday.FamilyDay.metainfo.xml \
  share/icons/hicolor/48x48/apps/org.familyday.FamilyDay.png \
  share/icons/hicolor/256x256/apps/org.familyday.FamilyDay.png share/doc/familyday/LICENSE; do
  [ -e "$root/$f" ] || fail "not installed: $f"
done

# No run path into the build, no library of the project's own, nothing missing.
run_paths=$(readelf -d "$bin" | grep -E 'RPATH|RUNPATH')
if grep -qF "$build" <<<"$run_paths"; then fail "the program keeps a run path into the build folder: $run_paths"; fi
libraries=$(ldd "$bin" 2>&1)
if grep -q 'not found' <<<"$libraries"; then fail "missing libraries: $(grep 'not found' <<<"$libraries")"; fi
if grep -qF "$build" <<<"$libraries"; then fail "loads a library from the build folder: $(grep -F "$build" <<<"$libraries")"; fi
if grep -qE 'libfd_' <<<"$libraries"; then fail "loads a library of the project's own"; fi

# Run from /, with nothing in the environment pointing at the assets: the installed copy is used.
if ! (cd / && env -u FAMILYDAY_ASSETS "$bin" --verbose --check-scenes >"$work/check.out" 2>"$work/check.err"); then
  tail -20 "$work/check.out" "$work/check.err"
  fail "--check-scenes of the moved copy failed"
fi
grep -qF "assets: $root/share/familyday" "$work/check.err" ||
  fail "the moved copy did not read its own assets: $(grep -m1 'assets:' "$work/check.err")"
grep -q '^ok ' "$work/check.out" || fail "--check-scenes checked no scene"

# What is asked for wins over the installed copy, and a folder that cannot be the assets is refused.
cp -r "$root/share/familyday" "$work/other-assets"
(cd / && FAMILYDAY_ASSETS="$work/other-assets" "$bin" --verbose --check-scenes >/dev/null 2>"$work/env.err") ||
  fail "--check-scenes with FAMILYDAY_ASSETS failed"
grep -qF "assets: $work/other-assets" "$work/env.err" || fail "FAMILYDAY_ASSETS was not used"
(cd / && FAMILYDAY_ASSETS="$work/nothing" "$bin" --verbose --assets "$work/other-assets" --check-scenes \
  >/dev/null 2>"$work/flag.err") || fail "--check-scenes with --assets failed"
grep -qF "assets: $work/other-assets" "$work/flag.err" || fail "--assets did not win over FAMILYDAY_ASSETS"
for bad in "$work/nothing" "$root/bin/familyday" "$root/share"; do
  (cd / && "$bin" --assets "$bad" --check-scenes >/dev/null 2>"$work/bad.err")
  code=$?
  [ "$code" -eq 2 ] || fail "--assets $bad: exit $code, expected 2"
  grep -qF "assets folder $bad cannot be used" "$work/bad.err" || fail "--assets $bad: no reason given"
done

# The walkable areas baked by the build come with the assets: a first run with an empty cache
# reads them and bakes nothing; a damaged one is baked again into the player's cache, never used.
shipped=("$root"/share/familyday/walkable/walkable-*.bin)
if [ -f "${shipped[0]}" ]; then
  mkdir -p "$work/cache"
  (cd / && XDG_CACHE_HOME="$work/cache" "$bin" --verbose --check-scenes >/dev/null 2>"$work/walk.err") ||
    fail "--check-scenes with an empty cache failed"
  grep -qF "the walkable area read from $root/share/familyday/walkable/" "$work/walk.err" ||
    fail "the shipped walkable area was not read: $(grep -m1 'navigation' "$work/walk.err")"
  [ -z "$(ls -A "$work/cache")" ] || fail "a first run with the shipped areas wrote a cache: $(ls -R "$work/cache")"
  printf 'damage' | dd of="${shipped[0]}" bs=1 seek=100 conv=notrunc status=none
  (cd / && XDG_CACHE_HOME="$work/cache" "$bin" --verbose --check-scenes >/dev/null 2>"$work/damaged.err") ||
    fail "--check-scenes with a damaged shipped area failed"
  grep -qF "is damaged; baking it again" "$work/damaged.err" || fail "the damaged shipped area was not refused"
  ls "$work/cache/familyday/"walkable-*.bin >/dev/null 2>&1 || fail "the area baked again was not kept in the cache"
else
  fail "no walkable area installed in share/familyday/walkable"
fi

version=$("$bin" --version) || fail "--version failed"
[[ "$version" =~ ^familyday\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $version"

[ "$status" -eq 0 ] && echo "installed, moved and run from /: ok"
exit "$status"
