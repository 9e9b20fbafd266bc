#!/usr/bin/env bash
# The program's answers to bad input: a data folder it cannot use, scenario files that are no
# scripts, a scene folder missing scenes the game opens by name, a file-size limit while saving.
#   refused_and_limited.sh FAMILYDAY WORK_FOLDER GAME_SCENES_FOLDER
set -uo pipefail
bin="$1" work="$2" scenes_source="$3"
rm -rf "$work" && mkdir -p "$work" || exit 1
cd "$work" || exit 1
failed=0
fail() { echo "refused_and_limited: $*" >&2; failed=1; }
printf 'pref set Level 3\nframes 1\n' > set3.scenario
printf 'pref expect Level 3\npref set Level 4\nframes 1\n' > set4.scenario
touch plain

# --data-dir naming something that cannot hold the game's files: refused before anything runs.
for dir in plain plain/familyday /proc/familyday-data; do
    out="$("$bin" --headless --scenario set3.scenario --data-dir "$dir" 2>&1)"
    status=$?
    [ "$status" -eq 2 ] || fail "--data-dir $dir: exit status $status, not 2"
    grep -q "^familyday: --data-dir $dir cannot be used: " <<<"$out" ||
        fail "--data-dir $dir: no reason given: $out"
done

# Scenario files that are no scripts: refused with a short, printable answer.
mkdir a-folder
head -c 200000 /dev/urandom > random.scenario
for script in a-folder /dev/zero random.scenario; do
    out="$(timeout 60 "$bin" --headless --scenario "$script" 2>&1)"
    status=$?
    [ "$status" -eq 2 ] || fail "--scenario $script: exit status $status, not 2"
    [ "$(printf '%s\n' "$out" | wc -l)" -le 25 ] || fail "--scenario $script: the answer is too long"
    LC_ALL=C grep -q '[^[:print:]]' <<<"$out" && fail "--scenario $script: unprintable bytes echoed"
done
out="$("$bin" --headless --scenario a-folder 2>&1)"
grep -q "^a-folder:0: this is a folder, not a scenario file$" <<<"$out" ||
    fail "--scenario naming a folder does not say so"

# A scene folder without the scenes the game opens by name fails the scene check.
cp -r "$scenes_source" scenes
rm scenes/MainMenu.json scenes/Loading.json
out="$("$bin" --check-scenes --scenes scenes 2>&1)"
status=$?
[ "$status" -eq 1 ] || fail "--check-scenes without MainMenu and Loading: exit status $status, not 1"
for scene in MainMenu Loading; do
    grep -q "^BAD  $scene: missing from " <<<"$out" || fail "--check-scenes: $scene not named missing"
done

# A file-size limit smaller than the save: the write fails as on a full disk, the old save stays,
# the run says so and ends normally instead of being killed by SIGXFSZ. The output goes through a
# pipe, which the limit does not touch.
"$bin" --headless --scenario set3.scenario --data-dir data | cat
before="$(cat data/prefs.json)"
out="$(prlimit --fsize=16 "$bin" --headless --scenario set4.scenario --data-dir data 2>&1 | cat; exit "${PIPESTATUS[0]}")"
status=$?
printf '%s\n' "$out"
[ "$status" -eq 0 ] || fail "under a file-size limit: exit status $status (153 is SIGXFSZ)"
grep -q "progress cannot be saved: " <<<"$out" || fail "under a file-size limit: the failure was not told"
[ "$(cat data/prefs.json)" = "$before" ] || fail "under a file-size limit: the old save changed"
compgen -G 'data/prefs.json.tmp*' >/dev/null && fail "under a file-size limit: a temporary file was left"
exit "$failed"
