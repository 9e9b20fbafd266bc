#!/usr/bin/env bash
# A script played in a window on a virtual display, its inputs going through the window's own event
# queue as a desktop sends them: a level pausing when the window loses the focus, the menus played
# with keys only.
#   pause_away.sh FAMILYDAY SCRIPT WORK_FOLDER
set -uo pipefail
bin="$1" script="$2" work="$3"
if ! command -v xvfb-run >/dev/null; then
    echo "pause_away: xvfb-run is not installed; skipped"
    exit 77
fi
rm -rf "$work" && mkdir -p "$work" || exit 1
# The log, crash reports and player settings stay in the work folder too.
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy
unset FAMILYDAY_DATA_DIR WAYLAND_DISPLAY
xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --drive "$script" --size 640x360
