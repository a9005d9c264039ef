#!/usr/bin/env bash
# Times `kestrix-tools reformat` beside GNAT's own syntax check (`gcc -c
# -gnats`) on the same files, the runs of the two alternating so that both
# meet the same load of the machine, and prints the median of each and how
# many times as long the syntax check takes.
#
#   bench/reformat_vs_gnat.sh [FILE] [RUNS]
#
# Without FILE: s-utf_32.adb of the GNAT run-time library, and the same body
# with its declarations four times over (one unit, four times the size; the
# syntax check does not mind the repeated names). RUNS defaults to 21, or to
# the environment's RUNS, which also serves when no FILE is given.
# KESTRIX_TOOLS names the program (default: build/bin/kestrix-tools).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tools=${KESTRIX_TOOLS:-$root/build/bin/kestrix-tools}
runs=${2:-${RUNS:-21}}

# gcc checks each file under its own name in a directory of its own, so that
# nothing it might write lands beside the original.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ $# -ge 1 ]; then
  cp "$1" "$work/"
  files=("$(basename "$1")")
else
  utf=$(gcc -print-file-name=adainclude)/s-utf_32.adb
  cp "$utf" "$work/s-utf_32.adb"
  # The lines of the body between its header and its "end", four times.
  head_end=$(grep -n '^package body System.UTF_32 is' "$utf" | cut -d: -f1)
  tail_start=$(grep -n '^end System.UTF_32;' "$utf" | cut -d: -f1)
  {
    sed -n "1,${head_end}p" "$utf"
    for _ in 1 2 3 4; do sed -n "$((head_end + 1)),$((tail_start - 1))p" "$utf"; done
    sed -n "${tail_start},\$p" "$utf"
  } > "$work/s-utf_32x4.adb"
  # GNAT wants the file named after its unit; the copy gets a directory of
  # its own under that name.
  mkdir "$work/x4"
  mv "$work/s-utf_32x4.adb" "$work/x4/s-utf_32.adb"
  files=(s-utf_32.adb x4/s-utf_32.adb)
fi

source "$root/bench/timing.sh"

echo "$runs alternated runs each, $(nproc) cores, $tools"
for file in "${files[@]}"; do
  dir=$work/$(dirname "$file")
  name=$(basename "$file")
  # A run that fails would time nothing; stop instead.
  "$tools" reformat "$dir/$name" >/dev/null || { echo "$tools reformat $file failed" >&2; exit 1; }
  (cd "$dir" && gcc -c -gnats "$name") || { echo "gcc -c -gnats $file failed" >&2; exit 1; }
  reformat=()
  gnats=()
  for ((i = 0; i < runs; i++)); do
    reformat+=("$(run_us "$tools" reformat "$dir/$name")")
    gnats+=("$(cd "$dir" && run_us gcc -c -gnats "$name")")
  done
  r=$(median "${reformat[@]}")
  g=$(median "${gnats[@]}")
  ratio=$(awk -v g="$g" -v r="$r" 'BEGIN { printf "%.2f", g / r }')
  echo "$file ($(stat -c %s "$dir/$name") bytes): kestrix-tools reformat ${r} us, gcc -c -gnats ${g} us," \
       "the syntax check takes ${ratio}x as long"
done
