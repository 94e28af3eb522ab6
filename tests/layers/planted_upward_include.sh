#!/usr/bin/env bash
# The layering check must catch an upward include and a sideways one within
# a layer, and pass a tree whose includes point down.
set -euo pipefail
check="$1"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp"/{console,world/turn,graphics,sound}
printf '#include "core/last_error.h"\n' > "$tmp/console/ok.cpp"
printf '#include "console/console.h"\n#include "persist/pc_file.h"\n' > "$tmp/world/turn/ok.cpp"
"$check" "$tmp" > /dev/null || { echo "a downward tree was refused"; exit 1; }
printf '#include "world/game_context.h"\n' > "$tmp/console/up.h"
printf '  #include "sound/sound.h"\n' > "$tmp/graphics/side.cpp"
if out=$("$check" "$tmp"); then echo "upward includes passed"; exit 1; fi
grep -q 'console/up.h:1: console/ includes world/' <<<"$out" || { echo "upward include not named: $out"; exit 1; }
grep -q 'graphics/side.cpp:1: graphics/ includes sound/' <<<"$out" || { echo "sideways include not named: $out"; exit 1; }
echo ok
