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
# The log, crash reports and player settings stay in the work folder too.
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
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
# Each start logged to the state folder; the second kept the first's log as the previous one.
log="$XDG_STATE_HOME/familyday/familyday.log"
for f in "$log" "$log.1"; do
    grep -q "data folder: $XDG_DATA_HOME/familyday" "$f" ||
        { echo "play_twice: $f does not hold the run's log" >&2; exit 1; }
done
