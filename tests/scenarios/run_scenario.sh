#!/usr/bin/env bash
# Runs one scenario file with a fresh data folder and judges the result.
#   run_scenario.sh FAMILYDAY SCRIPT DATA_DIR [familyday options...]
# A script with no marked lines must pass. Lines marked "# fails" (or "# refused") make it a check of
# the runner itself: the run must fail (or be refused before running), and the lines named in the
# output must be exactly the marked ones.
set -uo pipefail
bin="$1" script="$2" data="$3"
shift 3

rm -rf "$data" && mkdir -p "$data" || exit 1
# A script may come with the player's settings for its run, beside it as NAME.settings.json.
settings="${script%.scenario}.settings.json"
if [ -f "$settings" ]; then cp "$settings" "$data/settings.json" || exit 1; fi
# And with the progress a player's earlier days stored, beside it as NAME.prefs.json.
progress="${script%.scenario}.prefs.json"
if [ -f "$progress" ]; then cp "$progress" "$data/prefs.json" || exit 1; fi
output="$("$bin" --headless --scenario "$script" --data-dir "$data" "$@" 2>&1)"
status=$?
printf '%s\n' "$output"

marked_fails="$(grep -n '# fails$' "$script" | cut -d: -f1 | sort -n | tr '\n' ' ')"
marked_refused="$(grep -n '# refused$' "$script" | cut -d: -f1 | sort -n | tr '\n' ' ')"
named="$(printf '%s\n' "$output" | grep -o "^$(printf '%s' "$script" | sed 's/[][\.*^$/]/\\&/g'):[0-9]*:" |
         sed 's/.*:\([0-9]*\):$/\1/' | sort -n -u | tr '\n' ' ')"
# A `show` line prints what it shows under its own line number; that names no failure.
for line in $(grep -n '^show ' "$script" | cut -d: -f1); do
    named="$(printf '%s' "$named" | sed "s/\(^\| \)$line /\1/")"
done

# Under the sanitizers a report fails the run whatever status the script expected: a check of the
# runner that must fail would otherwise pass on a sanitizer's own exit status.
if grep -qE '^(==[0-9]+==ERROR: (Address|Leak)Sanitizer|.*: runtime error: )' <<<"$output"; then
    echo "run_scenario: a sanitizer reported an error" >&2
    exit 1
fi

check() {  # expected status, expected lines
    if [ "$status" -ne "$1" ]; then
        echo "run_scenario: expected exit status $1, got $status" >&2
        exit 1
    fi
    if [ "$named" != "$2" ]; then
        echo "run_scenario: expected the output to name lines [ $2], it named [ $named]" >&2
        exit 1
    fi
}

if [ -n "$marked_refused" ]; then
    check 2 "$marked_refused"
elif [ -n "$marked_fails" ]; then
    check 1 "$marked_fails"
else
    check 0 ""
fi
