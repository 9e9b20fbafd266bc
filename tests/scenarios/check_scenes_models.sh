#!/usr/bin/env bash
# The scene check on a folder of small scenes with models: a model file that is missing, one that
# is not a readable glTF file and a path leading out of the assets folder are each reported with
# the scene file, line and object, and fail the check; an empty Model beside them passes.
#   check_scenes_models.sh FAMILYDAY ASSETS_DIR
set -uo pipefail
output="$("$1" --check-scenes --assets "$2" --scenes "$2/scenes" 2>&1)"
status=$?
printf '%s\n' "$output"
fail() { echo "check_scenes_models: $1" >&2; exit 1; }
[ "$status" -eq 1 ] || fail "expected exit status 1, got $status"
expect() { grep -qF -- "$1" <<<"$output" || fail "expected a line with: $1"; }
expect 'BAD  ModelMissing: ModelMissing.json:3:65: /Town/House: Model.asset: models/house_that_is_not_there.glb: cannot read the file'
expect 'BAD  ModelBroken: ModelBroken.json:4:32: /Car: Model.asset: models/broken.glb: not a readable binary glTF file'
expect 'BAD  ModelOutside: ModelOutside.json:2:62: /Tree: Model.asset: "../../secret.glb" must stay inside the assets folder'
expect "ok   NoModel ("
expect "4 scenes checked, 3 bad"
