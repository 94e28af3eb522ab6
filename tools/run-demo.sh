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
# A fresh root of its own, so the scripted new game never meets a save.
demo="$build/run-headless"
rm -rf "$demo"
mkdir -p "$demo"
cp -r "$root/." "$demo/"
rm -rf "$demo/save"
cat > "$demo/demo.keys" <<KEYS
## The main menu, a new game, the signpost by the road, the map scroll on
## the road unrolled, the walk east to Hollowmere's gate and into the village,
## and quitting.
{wait 500}{screenshot $demo/main-menu.png}
1{wait 500}
{Right}{Up}E{Down}
{Right}{Right}gv{wait 400}{screenshot $demo/view-map.png}{Esc}
{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}
{Up}{Up}{Up}{Up}{wait 400}
{screenshot $demo/play.png}
{Ctrl+Q}Y
KEYS
"$build/vantor" --headless --root "$demo" --keys "$demo/demo.keys" --transcript -
echo
echo "Screenshots: $demo/main-menu.png (main menu), $demo/view-map.png (the view map of the valley),"
echo "  $demo/play.png (inside Hollowmere)"
echo "For a window, run 'make run' in a desktop session, or under a virtual display:"
echo "  xvfb-run -a $build/vantor --root $root"
