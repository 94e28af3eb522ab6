#!/usr/bin/env bash
# Whole-process time from start-up to the first command prompt of a new game
# on the demo scenario, headless: the engine starts, the main menu shows, 1
# starts a new game (definitions, tables, character, first map, placement)
# and the script ends at the prompt. Against the same process that only shows
# the main menu and quits, so the difference is the new game itself.
# Best of ROUNDS runs each.
#   bench/demo_startup.sh [build dir with vantor and demo/]
set -euo pipefail
build=${1:-build/bench}
rounds=${ROUNDS:-7}
[ -x "$build/vantor" ] && [ -d "$build/demo/DATA1" ] || { echo "demo_startup: build $build first (vantor and demo/)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '1' > "$work/new.keys"
printf 'QY' > "$work/menu.keys"

best_us() {
  local keys=$1 best=
  for _ in $(seq 1 "$rounds"); do
    rm -rf "$work/root" && mkdir "$work/root" && cp -r "$build/demo/." "$work/root/"
    local t0 t1
    t0=$(date +%s%N)
    "$build/vantor" --headless --root "$work/root" --keys "$keys" > /dev/null 2>&1
    t1=$(date +%s%N)
    local us=$(( (t1 - t0) / 1000 ))
    if [ -z "$best" ] || [ "$us" -lt "$best" ]; then best=$us; fi
  done
  echo "$best"
}

menu=$(best_us "$work/menu.keys")
game=$(best_us "$work/new.keys")
awk -v m="$menu" -v g="$game" -v r="$rounds" 'BEGIN {
  printf "demo start-up, headless, best of %d:\n", r
  printf "  main menu and quit:           %8.1f ms\n", m / 1000
  printf "  new game to the first prompt: %8.1f ms (the new game itself: %.1f ms)\n", g / 1000, (g - m) / 1000
}'
