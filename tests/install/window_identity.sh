#!/usr/bin/env bash
# The window as the desktop sees it under a virtual display: its class is the launcher's
# StartupWMClass (so the launcher's icon and name go with it) and it carries the game's icon.
#   window_identity.sh FAMILYDAY DESKTOP_FILE WORK_FOLDER
set -uo pipefail
bin="$1" desktop="$2" work="$3"
for tool in xvfb-run xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "window_identity: $tool is not installed; skipped"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work" || exit 1
# The log, crash reports and player settings stay in the work folder too.
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
# The game stays open until the probe has looked (a driven run draws its frames as fast as it can,
# so the count is far more than a look takes); the probe waits for the window as long as the game
# runs, up to 100 s, as a busy machine may take long to open it and give it its icon.
printf 'frames 1000000\n' >"$work/stay.scenario"
cat >"$work/probe.sh" <<PROBE
"$bin" --size 640x360 --data-dir "$work/data" --drive "$work/stay.scenario" >"$work/game.log" 2>&1 &
game=\$!
for _ in \$(seq 500); do
  id=\$(xwininfo -root -tree | awk '/"Family Day"/ {print \$1; exit}')
  # The icon is set just after the window appears: wait for both.
  [ -n "\$id" ] && xprop -id "\$id" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (' && break
  kill -0 \$game 2>/dev/null || { echo "the game ended before its window was seen:"; cat "$work/game.log"; break; }
  sleep 0.2
done
[ -n "\$id" ] && { xprop -id "\$id" WM_CLASS; xprop -id "\$id" _NET_WM_ICON | head -1; }
kill \$game 2>/dev/null
wait \$game 2>/dev/null
exit 0
PROBE
export SDL_AUDIODRIVER=dummy
out=$(timeout 150 xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/probe.sh" 2>&1)
printf '%s\n' "$out"
status=0
class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$class" ] || { echo "FAIL: $desktop names no StartupWMClass"; status=1; }
grep -qF "WM_CLASS(STRING) = \"$class\", \"$class\"" <<<"$out" ||
  { echo "FAIL: the window's class is not $class"; status=1; }
grep -qE '_NET_WM_ICON\(CARDINAL\) = .*Icon \(64 x 64\)' <<<"$out" || { echo "FAIL: the window has no icon"; status=1; }
[ "$status" -eq 0 ] && echo "window identity: ok"
exit "$status"
