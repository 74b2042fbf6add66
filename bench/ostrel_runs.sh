#!/usr/bin/env bash
# ostrel render timed as a user runs it, whole process: the default noise map to PNG at 256²,
# 1024² and 4096², on 1 and 8 threads and every core. Several ostrel programs (before and after a
# change) are measured in one run, taking turns, so that a machine others share loads them alike.
# Prints the median seconds of the rounds, the whole-process efficiency at 8 threads, 4096²
# (t(1) / (8 t(8))), and the peak memory of the 256² run on every core.
# Usage: bench/ostrel_runs.sh [-r ROUNDS] OSTREL...   (default 5 rounds)
set -euo pipefail
rounds=5
if [ "${1:-}" = -r ]; then
  rounds=$2
  shift 2
fi
programs=("$@")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cases=("256 1" "256 all" "1024 1" "1024 all" "4096 1" "4096 8" "4096 all")

render() {
  local program=$1 size=$2 threads=$3
  local option=(--threads "$threads")
  [ "$threads" = all ] && option=()
  "$program" render --size "$size" "${option[@]}" -o "$out/image.png" >/dev/null
}

declare -A seconds=()
for program in "${programs[@]}"; do render "$program" 256 all; done  # into the page cache
for ((round = 0; round < rounds; ++round)); do
  for c in "${!cases[@]}"; do
    for p in "${!programs[@]}"; do
      start=$EPOCHREALTIME
      render "${programs[p]}" ${cases[c]}
      seconds[$p.$c]+="$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }') "
    done
  done
done

median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { printf "%.3f", v[int((NR + 1) / 2)] }'; }

header="| ostrel |"
rule="|---|"
for c in "${cases[@]}"; do
  read -r size threads <<<"$c"
  header="$header ${size}², $threads |"
  rule="$rule---|"
done
echo "$header 8-thread efficiency, 4096² | peak memory, 256² |"
echo "$rule---|---|"
for p in "${!programs[@]}"; do
  row="| ${programs[p]} |"
  for c in "${!cases[@]}"; do row="$row $(median "${seconds[$p.$c]}") s |"; done
  one=$(median "${seconds[$p.4]}") eight=$(median "${seconds[$p.5]}")  # cases 4 and 5: 4096² on 1 and 8
  efficiency=$(awk -v one="$one" -v eight="$eight" 'BEGIN { printf "%.0f", 100 * one / (8 * eight) }')
  peak=$(/usr/bin/time -f %M "${programs[p]}" render --size 256 -o "$out/image.png" 2>&1 >/dev/null | tail -1)
  echo "$row $efficiency % | $((peak / 1024)) MiB |"
done
