#!/usr/bin/env bash
# desktop-file-validate and appstreamcli (offline) on the launcher and the metainfo; the metainfo's
# newest release must be the project's version. Usage: desktop_entries_valid.sh DESKTOP METAINFO VERSION
set -uo pipefail
desktop=$1 metainfo=$2 version=$3
status=0
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (tools/setup --for test)"; exit 1; }
done
out=$(desktop-file-validate "$desktop" 2>&1) || status=1
[ -z "$out" ] || { echo "desktop-file-validate $desktop:"; echo "$out"; status=1; }
appstreamcli validate --no-net --explain "$metainfo" || status=1
grep -q "<release version=\"$version\"" "$metainfo" || { echo "FAIL: no release $version in $metainfo"; status=1; }
[ "$status" -eq 0 ] && echo "desktop entries valid"
exit "$status"
