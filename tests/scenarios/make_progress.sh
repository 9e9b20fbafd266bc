#!/usr/bin/env bash
# Plays the day walkthroughs in order and keeps, beside each day's walkthrough, the preferences the
# win of the day before left in its data folder: the progress a player starts that day with.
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
    cp "$data/run/prefs.json" "$here/$(printf 'player_win_%02d.prefs.json' $((day + 1)))"
done
