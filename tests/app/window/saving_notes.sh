#!/usr/bin/env bash
# Progress that cannot be saved is told, in the window and on standard error: a data folder that
# cannot be made, and a second copy of the game on the folder another copy holds.
#   saving_notes.sh FAMILYDAY WORK_FOLDER
set -uo pipefail
bin="$1" work="$2"
if ! command -v xvfb-run >/dev/null; then
    echo "saving_notes: xvfb-run is not installed; skipped"
    exit 77
fi
rm -rf "$work" && mkdir -p "$work" || exit 1
# The log, crash reports and player settings stay in the work folder too.
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
export SDL_AUDIODRIVER=dummy
unset FAMILYDAY_DATA_DIR WAYLAND_DISPLAY
failed=0
fail() { echo "saving_notes: $*" >&2; failed=1; }
window() { xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --size 640x360 "$@" 2>&1; }

# XDG_DATA_HOME is a plain file, so the data folder below it cannot be made.
touch "$work/plain"
out="$(XDG_DATA_HOME="$work/plain" window --frames 30)"
status=$?
printf '%s\n' "$out"
[ "$status" -eq 0 ] || fail "unwritable folder: exit status $status"
[ "$(printf '%s\n' "$out" | grep -c "progress cannot be saved: $work/plain/familyday cannot be written")" -eq 1 ] ||
    fail "unwritable folder: not told exactly once"

# A file-size limit smaller than a save: the first change the game stores cannot be written, and
# that is told once, the game playing on.
out="$(XDG_DATA_HOME="$work/limited" xvfb-run -a -s "-screen 0 1280x720x24" \
       prlimit --fsize=16 "$bin" --size 640x360 --drive "$(dirname "$0")/to_shop.scenario" 2>&1 | cat;
       exit "${PIPESTATUS[0]}")"
status=$?
printf '%s\n' "$out"
[ "$status" -eq 0 ] || fail "file-size limit: exit status $status (153 is SIGXFSZ)"
[ "$(printf '%s\n' "$out" | grep -c "progress cannot be saved: $work/limited/familyday cannot be written")" -eq 1 ] ||
    fail "file-size limit: not told exactly once"

# One copy holds the folder until it is closed; a second one started meanwhile says so and saves
# nothing. The first copy runs with no frame limit and is closed as a desktop closes it (SIGTERM),
# only once the second is done, so a slow start of either cannot end the first one too early.
export XDG_DATA_HOME="$work/xdg"
lock="$XDG_DATA_HOME/familyday/familyday.lock"
xvfb-run -a -s "-screen 0 1280x720x24" bash -c 'echo $$ >"$0"; exec "$@"' "$work/first.pid" \
    "$bin" --size 640x360 > "$work/first.out" 2>&1 &
first=$!
# Held, not only made: the lock file's inode in the kernel's list of locks (looking takes no lock).
held() { [ -e "$lock" ] && grep -q ":$(stat -c %i "$lock") " /proc/locks; }
for _ in $(seq 1200); do
    held && break
    kill -0 "$first" 2>/dev/null || break
    sleep 0.1
done
held || fail "the first copy never held $lock"
out="$(window --frames 30)"
printf '%s\n' "$out"
grep -q "Family Day is already running with $XDG_DATA_HOME/familyday" <<<"$out" ||
    fail "second copy: not told"
kill -TERM "$(cat "$work/first.pid")"
wait "$first" || fail "the first copy failed"
cat "$work/first.out"
grep -q "already running" "$work/first.out" && fail "the first copy was told it is the second"
exit "$failed"
