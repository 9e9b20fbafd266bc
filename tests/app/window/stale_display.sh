#!/usr/bin/env bash
# A DISPLAY that names no server: the game says it found no window and shows the headless demo
# instead of running unseen in SDL's offscreen driver.
#   stale_display.sh FAMILYDAY
set -uo pipefail
bin="$1"
# A display number no server here uses; the socket must not exist.
number=4091
while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
state="$(mktemp -d)" && trap 'rm -rf "$state"' EXIT
output="$(DISPLAY=":$number" WAYLAND_DISPLAY= XDG_STATE_HOME="$state" XDG_CONFIG_HOME="$state" SDL_AUDIODRIVER=dummy \
          timeout 60 "$bin" --seconds 0.5 2>&1)"
status=$?
printf '%s\n' "$output"
[ "$status" -eq 0 ] || { echo "stale_display: exit status $status" >&2; exit 1; }
grep -q "^familyday: no window (.*offscreen.*); running the headless demo instead$" <<<"$output" ||
    { echo "stale_display: no word of the missing window" >&2; exit 1; }
grep -q "^demo: " <<<"$output" || { echo "stale_display: the demo did not run" >&2; exit 1; }
