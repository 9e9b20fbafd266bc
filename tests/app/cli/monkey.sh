#!/usr/bin/env bash
# Random play: a run is the same for the same seed, its script replays it, and a screen with
# nothing to press is reported as stuck after 30 s.
#   monkey.sh FAMILYDAY SCENES_FOLDER WORK_FOLDER
set -uo pipefail
bin="$1" scenes="$2" work="$3"
rm -rf "$work" && mkdir -p "$work" || exit 1
cd "$work" || exit 1
failed=0
fail() { echo "monkey: $*" >&2; failed=1; }

# A level from its start: passes, the same twice, and its script plays the same frames again.
args=(--headless --monkey --seed 11 --seconds 20 --scene Day_Scene --pref Level 9 --pref SavedLevel 14)
first="$("$bin" "${args[@]}" --monkey-script run.scenario)" || fail "level 9: $first"
second="$("$bin" "${args[@]}")" || fail "level 9 again: $second"
[ "$first" = "$second" ] || fail "the same seed played differently: $first / $second"
frames="$(printf '%s\n' "$first" | sed -n 's/.* \([0-9]*\) frames.*/\1/p')"
replay="$("$bin" --headless --scenario run.scenario --seed 11)" || fail "the replay failed: $replay"
grep -q ", $frames frames\$" <<<"$replay" || fail "the replay ran other frames than $frames: $replay"
grep -q "^press " run.scenario || fail "the run pressed nothing: $(head -c 400 run.scenario)"

# Nothing on screen to press, no level running: stuck once 30 s have passed, not before.
out="$("$bin" --headless --monkey --seed 1 --seconds 60 --scenes "$scenes" --scene Stuck)"
status=$?
[ "$status" -eq 1 ] || fail "a screen with nothing to press: exit status $status: $out"
grep -q "SOFT-LOCK: nothing on screen to press in Stuck" <<<"$out" || fail "no soft-lock named: $out"
stuck="$(printf '%s\n' "$out" | sed -n 's/.* \([0-9]*\) frames.*/\1/p')"
{ [ "$stuck" -ge 1800 ] && [ "$stuck" -le 1900 ]; } || fail "stuck after $stuck frames, not about 1800"
out="$("$bin" --headless --monkey --seed 1 --seconds 25 --scenes "$scenes" --scene Stuck)" ||
    fail "25 s with nothing to press is not yet stuck: $out"
exit $failed
