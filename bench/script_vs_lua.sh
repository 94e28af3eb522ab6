#!/usr/bin/env bash
# The script interpreter's counting loop (bench_script) against Lua 5.4 running
# `while x < n do x = x + 1 end` for the same count, in the same run. Lua's
# own start-up, timed with n = 0, is taken off its figure. The table row uses
# the loop as written (x and n global); locals are shown beside it.
#   bench/script_vs_lua.sh [build-dir]    (default build/bench)
set -euo pipefail
build=${1:-build/bench}
bin="$build/bench/bench_script"
[ -x "$bin" ] || { echo "no $bin: build the bench_script target first" >&2; exit 1; }
command -v lua5.4 > /dev/null || { echo "lua5.4 is missing: run tools/setup-deps.sh bench" >&2; exit 1; }
count=${VANTOR_SCRIPT_COUNT:-30000000}

best() { sort -g | head -1; }
wall() {  # seconds one command takes
  local s e
  s=$(date +%s.%N); "$@" > /dev/null; e=$(date +%s.%N)
  awk -v s="$s" -v e="$e" 'BEGIN { printf "%.6f\n", e - s }'
}
read -r engine_s n < <(for _ in 1 2 3; do "$bin" "$count" --seconds; done | sort -g | head -1)
lua_global="x = 0 n = $n while x < n do x = x + 1 end"
lua_local="local x, n = 0, $n while x < n do x = x + 1 end"
start_s=$(for _ in 1 2 3; do wall lua5.4 -e "x = 0"; done | best)
global_s=$(for _ in 1 2 3; do wall lua5.4 -e "$lua_global"; done | best)
local_s=$(for _ in 1 2 3; do wall lua5.4 -e "$lua_local"; done | best)

awk -v n="$n" -v e="$engine_s" -v st="$start_s" -v g="$global_s" -v l="$local_s" 'BEGIN {
  g -= st; l -= st
  printf "count:            %d\n", n
  printf "engine script:    %.3f s  (%.1f ns per command)\n", e, e * 1e9 / n
  printf "Lua 5.4, globals: %.3f s  (%.1f ns per iteration)   ratio %.2fx\n", g, g * 1e9 / n, e / g
  printf "Lua 5.4, locals:  %.3f s  (%.1f ns per iteration)   ratio %.2fx\n", l, l * 1e9 / n, e / l
  printf "TABLE\tscript counting loop, one ScriptVal line per iteration\t%.1f ns/command\tLua 5.4 globals %.1f ns/iter\t%.2fx\t<= 1x\n", e * 1e9 / n, g * 1e9 / n, e / g
}'
