#!/usr/bin/env bash
# Fails when an engine folder includes a folder above it. The order, lowest
# first; folders on one line share a layer and do not include each other.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
layers=(
  "platform"
  "core"
  "console"
  "datafile"
  "graphics sound script"
  "scenario"
  "persist"
  "world"
  "devtools"
  "frame"
)
declare -A rank
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do rank[$folder]=$i; done
done
status=0
for folder in "${!rank[@]}"; do
  [ -d "$root/$folder" ] || continue
  while IFS= read -r hit; do
    file="${hit%%:*}"; rest="${hit#*:}"; line="${rest%%:*}"
    target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$rest")
    [ -n "${rank[$target]+x}" ] || continue
    [ "$target" = "$folder" ] && continue
    if [ "${rank[$target]}" -ge "${rank[$folder]}" ]; then
      echo "${file#$root/}:$line: $folder/ includes $target/, which is not below it"
      status=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/' "$root/$folder" --include='*.h' --include='*.cpp' || true)
done
[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
