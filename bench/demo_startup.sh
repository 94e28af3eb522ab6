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

# One turn of the demo as a whole process: a new game, then TURNS turns let
# pass with Space (each prints its line and redraws the play view), against
# the same process without the turns; CPU time from the kernel, best of ROUNDS.
# The reference is EndTurn alone on bench_turn's large map, run here too.
turns=${TURNS:-5000}
{ printf '1{wait 500}'; for _ in $(seq 1 "$turns"); do printf ' '; done; } > "$work/turns.keys"
cpu_us() {
  local keys=$1 best=
  for _ in $(seq 1 "$rounds"); do
    rm -rf "$work/root" && mkdir "$work/root" && cp -r "$build/demo/." "$work/root/"
    local t
    /usr/bin/time -o "$work/time" -f '%U %S' "$build/vantor" --headless --root "$work/root" --keys "$keys" > /dev/null 2>&1
    t=$(tail -1 "$work/time")
    local us
    us=$(awk -v t="$t" 'BEGIN { split(t, a, " "); printf "%d", (a[1] + a[2]) * 1e6 }')
    if [ -z "$best" ] || [ "$us" -lt "$best" ]; then best=$us; fi
  done
  echo "$best"
}
if [ -x /usr/bin/time ] && [ -x "$build/bench/bench_turn" ]; then
  printf '1{wait 500}' > "$work/noturns.keys"
  with=$(cpu_us "$work/turns.keys")
  without=$(cpu_us "$work/noturns.keys")
  endturn=$("$build/bench/bench_turn" | sed -n 's/.*median \([0-9.]*\) us.*/\1/p' | head -1)
  awk -v w="$with" -v wo="$without" -v n="$turns" -v e="$endturn" 'BEGIN {
    per = (w - wo) / n
    printf "demo turns, headless: %d turns %.1f ms CPU, none %.1f ms; %.1f us per turn\n", n, w / 1000, wo / 1000, per
    printf "TABLE\tone turn of the demo, whole process (%d passes, CPU)\t%.1f us\tEndTurn alone %.1f us\t%.2fx\tturn work dominates, text adds <= 2x\n", n, per, e, per / e
  }'
fi

# Idle CPU in a window at the main menu (under a virtual display when there
# is no desktop): CPU the engine uses over SECONDS once it is up.
seconds=${IDLE_SECONDS:-5}
if command -v xvfb-run > /dev/null; then
  rm -rf "$work/root" && mkdir "$work/root" && cp -r "$build/demo/." "$work/root/"
  idle=$(xvfb-run -a bash -c '
    "$1" --root "$2" > /dev/null 2>&1 & pid=$!
    sleep 2
    tick=$(getconf CLK_TCK)
    a=$(awk "{ print \$14 + \$15 }" /proc/$pid/stat)
    sleep "$3"
    b=$(awk "{ print \$14 + \$15 }" /proc/$pid/stat)
    kill $pid; wait $pid 2> /dev/null
    awk -v a="$a" -v b="$b" -v t="$tick" -v s="$3" "BEGIN { printf \"%.2f\", (b - a) / t / s * 100 }"
  ' _ "$build/vantor" "$work/root" "$seconds" 2> /dev/null) || idle=
  if [ -n "$idle" ]; then
    echo "idle in a window at the main menu: $idle% of a core over ${seconds} s"
    printf 'TABLE\tidle CPU in a window, main menu (%d s, virtual display)\t%s%% of a core\t-\t-\t<= 1%%\n' "$seconds" "$idle"
  fi
fi
