#!/usr/bin/env bash
# A desktop with no sound: the window game starts and plays on, silent, with one line saying why.
# An audio driver that does not exist fails the audio open the way a machine without a sound card
# or sound server does.
#   no_audio.sh FAMILYDAY WORK_FOLDER
set -uo pipefail
bin="$1" work="$2"
if ! command -v xvfb-run >/dev/null; then
    echo "no_audio: xvfb-run is not installed; skipped"
    exit 77
fi
rm -rf "$work" && mkdir -p "$work" || exit 1
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/xdg"
export SDL_AUDIODRIVER=no-such-driver
unset FAMILYDAY_DATA_DIR WAYLAND_DISPLAY
failed=0
fail() { echo "no_audio: $*" >&2; failed=1; }

out="$(xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --size 640x360 --frames 60 2>&1)"
status=$?
printf '%s\n' "$out"
[ "$status" -eq 0 ] || fail "exit status $status"
printf '%s\n' "$out" | grep -q "^window: 60 frames of MainMenu" || fail "the menu did not run its 60 frames"
log="$XDG_STATE_HOME/familyday/familyday.log"
lines="$(grep -c "audio:" "$log")"
[ "$lines" -eq 1 ] || fail "$lines audio lines in the log, not one"
grep -q "audio: no audio system: .*; carrying on without sound" "$log" || fail "the log does not say why"
exit "$failed"
