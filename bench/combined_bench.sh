#!/usr/bin/env bash
# Times combining and uncombining a generated directory (200 files, 50 MB)
# against tar on the same directory in the same run, and prints the ratios
# (below 1.00 means faster than tar). Best of ROUNDS alternating runs each,
# warm cache.
#   bench/combined_bench.sh [path/to/combined_cli]
# Build the tool first:
#   cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVANTOR_TESTS=OFF && cmake --build build/bench --target combined_cli
set -euo pipefail
# The argument is the tool or a bench build directory that holds it.
cli=${1:-build/bench/bench/combined_cli}
[ -d "$cli" ] && cli="$cli/bench/combined_cli"
rounds=${ROUNDS:-5}
[ -x "$cli" ] || { echo "combined_cli not found at $cli" >&2; exit 1; }
cli=$(realpath "$cli")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
# 200 files from 4 KB to about 500 KB, 50 MB in all, incompressible.
total=$((50 * 1024 * 1024))
left=$total
for i in $(seq 1 200); do
  if [ "$i" -eq 200 ]; then size=$left; else size=$(( (i * 7919) % 500000 + 4096 )); fi
  [ "$size" -gt "$left" ] && size=$left
  head -c "$size" /dev/urandom > "$work/src/file$i.dat"
  left=$((left - size))
done
echo "data: $(ls "$work/src" | wc -l) files, $(du -sb "$work/src" | cut -f1) bytes"

# Wall time of one command in microseconds.
clock_us() {
  local t0 t1
  t0=$(date +%s%N); eval "$1"; t1=$(date +%s%N)
  echo $(( (t1 - t0) / 1000 ))
}

# Runs ours and tar's command alternately $rounds times (so both see the same
# machine load) and prints the best time of each in microseconds.
pair() {
  local ours=$1 ours_prep=$2 theirs=$3 theirs_prep=$4 a=999999999 b=999999999 t
  for _ in $(seq 1 "$rounds"); do
    eval "$ours_prep"; t=$(clock_us "$ours"); [ "$t" -lt "$a" ] && a=$t
    eval "$theirs_prep"; t=$(clock_us "$theirs"); [ "$t" -lt "$b" ] && b=$t
  done
  echo "$a $b"
}

cd "$work"
read -r combine tar_c < <(pair "'$cli' combine src out.cf" "rm -f out.cf" "tar cf out.tar -C src ." "rm -f out.tar")
read -r uncombine tar_x < <(pair "'$cli' uncombine out.cf un" "rm -rf un" "tar xf out.tar -C untar" "rm -rf untar; mkdir untar")
cmp -s <(cd src && cat $(ls)) <(cd un && cat $(ls)) || { echo "round trip differs" >&2; exit 1; }

line() { awk -v n="$1" -v a="$2" -v t="$3" -v b="$4" \
  'BEGIN { printf "%-9s %7.1f ms   %-6s %7.1f ms   ratio %.2f\n", n, a / 1000, t, b / 1000, a / b }'; }
line combine "$combine" "tar cf" "$tar_c"
line uncombine "$uncombine" "tar xf" "$tar_x"
printf 'TABLE\tcombine, 200 files, 50 MB (whole process, wall)\t%.1f ms\ttar cf %.1f ms\t%.2fx\t<= 1x\n' \
  "$(awk -v a="$combine" 'BEGIN{print a/1000}')" "$(awk -v b="$tar_c" 'BEGIN{print b/1000}')" "$(awk -v a="$combine" -v b="$tar_c" 'BEGIN{print a/b}')"
printf 'TABLE\tuncombine, 200 files, 50 MB (whole process, wall)\t%.1f ms\ttar xf %.1f ms\t%.2fx\t<= 1x\n' \
  "$(awk -v a="$uncombine" 'BEGIN{print a/1000}')" "$(awk -v b="$tar_x" 'BEGIN{print b/1000}')" "$(awk -v a="$uncombine" -v b="$tar_x" 'BEGIN{print a/b}')"
