#!/usr/bin/env bash
# Times one full load of the generated 50 MB data file (keys and field readers)
# against `wc -l` on the same file, in the same run, and prints the ratio.
#   bench/datafile_vs_wc.sh [build-dir]    (default build/bench)
set -euo pipefail
build=${1:-build/bench}
bin="$build/bench/bench_datafile"
[ -x "$bin" ] || { echo "no $bin: build the bench_datafile target first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file="$work/objdefs.dat"
"$bin" --generate "$file"
bytes=$(stat -c %s "$file")

# Best of three for each, so a busy machine skews the ratio less; the file is
# read once beforehand so both start with it in the page cache.
cat "$file" > /dev/null
best() { sort -g | head -1; }
wc_s=$(for _ in 1 2 3; do
  s=$(date +%s.%N); wc -l "$file" > /dev/null; e=$(date +%s.%N)
  awk -v s="$s" -v e="$e" 'BEGIN { printf "%.6f\n", e - s }'
done | best)
reader_s=$(for _ in 1 2 3; do "$bin" --read "$file" | cut -d' ' -f1; done | best)
records=$("$bin" --read "$file" | cut -d' ' -f2)

awk -v b="$bytes" -v n="$records" -v w="$wc_s" -v r="$reader_s" 'BEGIN {
  printf "file:    %d bytes, %d records\n", b, n
  printf "wc -l:   %.3f s  (%.0f MB/s)\n", w, b / w / 1048576
  printf "reader:  %.3f s  (%.0f MB/s)\n", r, b / r / 1048576
  printf "ratio:   %.1f x wc -l\n", r / w
}'
awk -v w="$wc_s" -v r="$reader_s" 'BEGIN {
  printf "TABLE\treader with field readers, 50 MB (in-process load vs wc -l process, wall)\t%.0f ms\twc -l %.0f ms\t%.2fx\t<= 3x\n", r * 1000, w * 1000, r / w
}'
