#!/usr/bin/env bash
# Runs every fuzz target for FUZZ_SECONDS (default 60) on a copy of its seed corpus.
set -euo pipefail
build=${1:-build/fuzz}
seconds=${FUZZ_SECONDS:-60}
status=0
for target in "$build"/fuzz/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$build/corpus/${name%_fuzz}"
  mkdir -p "$corpus"
  [ -d "fuzz/corpus/${name%_fuzz}" ] && cp -r "fuzz/corpus/${name%_fuzz}/." "$corpus/"
  echo "== $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -entropic=0 -print_final_stats=0 "$corpus" || status=1
done
exit $status
