#!/usr/bin/env bash
# Runs every benchmark program and script of a bench build and prints, at the
# end, one table of all the figures (engine, reference, ratio, goal), each
# pair measured side by side in the same run. The programs' own output comes
# first, for the detail behind each row.
#   bench/table.sh [build-dir]    (default build/bench)
set -uo pipefail
build=${1:-build/bench}
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  # The program's own status, not grep's (a program may print only rows).
  "$b" | tee -a "$rows" | { grep -v '^TABLE' || true; }
  [ "${PIPESTATUS[0]}" -eq 0 ] || echo "($(basename "$b") failed)"
done
for s in bench/*.sh; do
  [ "$(basename "$s")" = table.sh ] && continue
  echo "== $(basename "$s")"
  bash "$s" "$build" | tee -a "$rows" | { grep -v '^TABLE' || true; }
  [ "${PIPESTATUS[0]}" -eq 0 ] || echo "($(basename "$s") failed)"
done
echo
echo "Summary (engine against reference, same input, same run):"
grep '^TABLE' "$rows" | cut -f2- |
  awk -F'\t' 'BEGIN { printf "%-62s | %-26s | %-30s | %-7s | %s\n", "what", "engine", "reference", "ratio", "goal" }
              { printf "%-62s | %-26s | %-30s | %-7s | %s\n", $1, $2, $3, $4, $5 }'
