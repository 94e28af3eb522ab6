#!/usr/bin/env bash
# Starts the window backend under a virtual X server, checks the window's title
# and that its first frame is not blank, then quits it with keys.
set -euo pipefail
vantor=$1
for tool in Xvfb xdotool xwd; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (the Debian packages xvfb, xdotool and x11-utils and x11-apps provide them)"
    exit 77
  fi
done
work=$(mktemp -d)
display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
engine=
cleanup() {
  [ -n "$engine" ] && kill "$engine" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -p "$work/root"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} SDL_AUDIODRIVER=dummy "$vantor" --root "$work/root" --transcript "$work/transcript" \
  --record "$work/recorded.keys" --seed 7 &
engine=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --name '^Vantor Framework \(v2\.0\)$' 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no window titled 'Vantor Framework (v2.0)'"; exit 1; }
sleep 1
# The menu is white text on black: count the white pixels of the window's image.
lit=$(xwd -id "$window" -silent | od -An -v -tx4 | tr -s ' ' '\n' | grep -c -E '^(ff|00)ffffff$' || true)
echo "white pixels in the first frame: $lit"
[ "$lit" -gt 1000 ] || { echo "FAIL: the first frame is blank"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" s 4 Return
sleep 0.3
xdotool key --window "$window" space
sleep 0.3
xdotool key --window "$window" q
sleep 0.3
xdotool key --window "$window" y
for _ in $(seq 100); do kill -0 "$engine" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$engine" 2>/dev/null; then echo "FAIL: the engine did not quit on Q, Y"; exit 1; fi
wait "$engine" || { echo "FAIL: the engine exited with an error"; exit 1; }
engine=
grep -q "Are you sure you want to quit? YES" "$work/transcript" || { echo "FAIL: quit prompt not seen"; cat "$work/transcript"; exit 1; }
# What the window recorded replays headless to the same transcript.
mkdir -p "$work/replay"
"$vantor" --headless --root "$work/replay" --seed 7 --keys "$work/recorded.keys" --transcript "$work/replayed"
diff -u "$work/transcript" "$work/replayed" || { echo "FAIL: the recorded keys replay differently"; exit 1; }
echo "window smoke test passed"
