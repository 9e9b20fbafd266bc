#!/usr/bin/env bash
# The scene check on a folder of small scenes: a scene whose button or animation events call an
# operation their target does not have is reported by name, with the place and the misspelt name of
# each such call, and fails the check; the sound scene beside them passes.
#   check_scenes_reports.sh FAMILYDAY SCENES_DIR
set -uo pipefail
output="$("$1" --check-scenes --scenes "$2" 2>&1)"
status=$?
printf '%s\n' "$output"
fail() { echo "check_scenes_reports: $1" >&2; exit 1; }
[ "$status" -eq 1 ] || fail "expected exit status 1, got $status"
expect() { grep -qF -- "$1" <<<"$output" || fail "expected a line with: $1"; }
expect "ok   Panel ("
expect 'BAD  PanelMisspeltButton: PanelMisspeltButton.json:6:'
expect '/Canvas/Set: Button.onClick: /Canvas/Bar has no Scrollbar with an operation "SetVaule"'
expect 'BAD  PanelMisspeltEvent: PanelMisspeltEvent.json:8:'
expect '/Canvas/Bar has no component with an operation "Setvalue"'
expect '     PanelMisspeltEvent.json:9:'
expect '/Canvas/Bar has no Scrollbar with an operation "SetValeu"'
expect "3 scenes checked, 2 bad"
