#!/usr/bin/env bash
# The same key script gives the same transcript and screenshot bytes every run.
set -euo pipefail
vantor=$1 keys=$2 fixtures=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in 1 2; do
  mkdir -p "$work/root$run"
  "$vantor" --headless --root "$work/root$run" --keys "$keys" \
    --transcript "$work/t$run" --screenshot "$work/s$run.png" 2>/dev/null
done
cmp "$work/t1" "$work/t2"
cmp "$work/s1.png" "$work/s2.png"
[ -s "$work/s1.png" ] || { echo "no screenshot written"; exit 1; }
echo "identical transcripts and screenshots"
