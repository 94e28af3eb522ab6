#!/usr/bin/env bash
# Starts the engine on the demo root. Without a display it runs headless with a
# short key script, prints the transcript and writes a screenshot.
set -euo pipefail
build=${1:-build/release}
root="$build/run"
mkdir -p "$root"
# The demo scenario is built with the engine (target demo_scenario).
if [ -d "$build/demo" ]; then
  cp -r "$build/demo/." "$root/"
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/vantor" --root "$root"
fi
echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): running headless."
printf '{wait 500}\n{screenshot %s/main-menu.png}\nQY\n' "$root" > "$root/demo.keys"
"$build/vantor" --headless --root "$root" --keys "$root/demo.keys" --transcript - --screenshot "$root/last.png"
echo
echo "Screenshot of the main menu: $root/main-menu.png"
echo "For a window, run 'make run' in a desktop session, or under a virtual display:"
echo "  xvfb-run -a $build/vantor --root $root"
