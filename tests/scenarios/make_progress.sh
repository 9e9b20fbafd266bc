#!/usr/bin/env bash
# Plays the day walkthroughs in order and keeps, beside each day's walkthrough, the preferences the
# win of the day before left in its data folder: the progress a player starts that day with, for
# the day's win and its fail paths alike.
# Run it again when a day's reward, price or stored keys change.
#   make_progress.sh FAMILYDAY
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for day in $(seq 0 13); do
    script="$here/$(printf 'player_win_%02d.scenario' "$day")"
    "$here/run_scenario.sh" "$bin" "$script" "$data/run" >/dev/null ||
        { echo "make_progress: $(basename "$script") did not pass" >&2; exit 1; }
    next="$(printf '%02d' $((day + 1)))"
    cp "$data/run/prefs.json" "$here/player_win_$next.prefs.json"
    # the day's other walkthroughs (its fail paths) start from the same progress
    for other in "$here"/player_*_"$next".prefs.json "$here"/player_*_"$next"_*.prefs.json; do
        if [ -f "$other" ] && [ "$other" != "$here/player_win_$next.prefs.json" ]; then
            cp "$data/run/prefs.json" "$other"
        fi
    done
done
