#!/usr/bin/env bash
# ostrel render timed as a user runs it, whole process: the default noise map to PNG at 256², 1024²
# and 4096², on 1 and 8 threads and every core; medians of 5 runs (hyperfine), the peak memory of
# the 256² run (/usr/bin/time) and the whole-process efficiency at 8 threads, 4096²:
# t(1) / (8 t(8)). Several ostrel programs (before and after a change) are measured in one run,
# so that their figures compare.
# Usage: bench/ostrel_runs.sh OSTREL...   (needs hyperfine)
set -euo pipefail
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Median seconds of one command line.
median() {
  hyperfine -N --warmup 1 --runs 5 --export-csv "$out/run.csv" "$*" >/dev/null
  awk -F, 'NR == 2 { printf "%.3f", $4 }' "$out/run.csv"
}

echo "| ostrel | 256² 1 | 256² all | 1024² 1 | 1024² all | 4096² 1 | 4096² 8 | 4096² all | 8-thread efficiency | 256² peak MiB |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for ostrel in "$@"; do
  row="| $ostrel"
  declare -A t=()
  for size in 256 1024 4096; do
    for threads in 1 8 all; do
      [ "$threads" = 8 ] && [ "$size" != 4096 ] && continue
      option=(--threads "$threads")
      [ "$threads" = all ] && option=()
      t[$size.$threads]=$(median "$ostrel" render --size "$size" "${option[@]}" -o "$out/image.png")
      row="$row | ${t[$size.$threads]}"
    done
  done
  efficiency=$(awk -v one="${t[4096.1]}" -v eight="${t[4096.8]}" 'BEGIN { printf "%.2f", one / (8 * eight) }')
  peak=$(/usr/bin/time -f %M "$ostrel" render --size 256 -o "$out/image.png" 2>&1 >/dev/null | tail -1)
  echo "$row | $efficiency | $((peak / 1024)) |"
  unset t
done
