#!/usr/bin/env bash
# Two starts of the game in a window on a virtual display, played with window events: the first
# wins the first day, the second must find it. The data folder comes from XDG_DATA_HOME, as on a
# player's desktop, so no --data-dir is given.
#   play_twice.sh FAMILYDAY FOLDER_OF_SCRIPTS WORK_FOLDER
set -uo pipefail
bin="$1" scripts="$2" work="$3"
if ! command -v xvfb-run >/dev/null; then
    echo "play_twice: xvfb-run is not installed; skipped"
    exit 77
fi
rm -rf "$work" && mkdir -p "$work" || exit 1
export XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy
unset FAMILYDAY_DATA_DIR WAYLAND_DISPLAY
saves="$XDG_DATA_HOME/familyday/prefs.json"

play() {
    xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --drive "$scripts/$1" --size 640x360 ||
        { echo "play_twice: $1 did not pass" >&2; exit 1; }
}
play first_win.scenario
if [ ! -s "$saves" ]; then
    echo "play_twice: the first start left no $saves" >&2
    exit 1
fi
play next_start.scenario
