#!/usr/bin/env bash
# run_case.sh VANTOR CASE.keys FIXTURES
# The first line of a case may name its fixture root: "## fixture: NAME"
# (default: an empty root). Expected transcript: CASE.transcript beside the keys.
set -euo pipefail
vantor=$1 keys=$2 fixtures=$3
expected="${keys%.keys}.transcript"
fixture=$(sed -n '1s/^## fixture: *//p' "$keys")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/root"
if [ -n "$fixture" ]; then cp -r "$fixtures/$fixture/." "$work/root/"; fi
"$vantor" --headless --seed 1 --root "$work/root" --keys "$keys" --transcript "$work/transcript" \
  2> "$work/stderr" || { echo "engine exited with $?"; cat "$work/stderr"; exit 1; }
if [ "${VANTOR_UPDATE_REFERENCES:-0}" = 1 ]; then
  cp "$work/transcript" "$expected"
  echo "reference rewritten: $expected"
  exit 0
fi
if ! diff -u "$expected" "$work/transcript"; then
  echo "transcript differs from $expected (VANTOR_UPDATE_REFERENCES=1 rewrites it)"
  exit 1
fi
