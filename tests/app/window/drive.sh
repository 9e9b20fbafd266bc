#!/usr/bin/env bash
# Scripts played in a window on a virtual display, one start of the game each, in turn on the same
# data, config and state folders, their inputs going through the window's own event queue as a
# desktop sends them: a level pausing when the window loses the focus, the menus played with keys
# only, the player's settings changing the window at once and the next start opening the same way.
#   drive.sh FAMILYDAY WORK_FOLDER SCRIPT... [-- GAME_OPTION...]
set -uo pipefail
bin="$1" work="$2"
shift 2
scripts=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    scripts+=("$1")
    shift
done
[ $# -gt 0 ] && shift
if ! command -v xvfb-run >/dev/null; then
    echo "drive: xvfb-run is not installed; skipped"
    exit 77
fi
rm -rf "$work" && mkdir -p "$work" || exit 1
# The log, crash reports and player settings stay in the work folder too.
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy
unset FAMILYDAY_DATA_DIR WAYLAND_DISPLAY
# A screen larger than the game's default window, so every window size a player can pick fits.
for script in "${scripts[@]}"; do
    xvfb-run -a -s "-screen 0 1920x1080x24" "$bin" --drive "$script" "$@" ||
        { echo "drive: $script did not pass" >&2; exit 1; }
done
