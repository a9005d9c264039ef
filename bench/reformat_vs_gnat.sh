#!/usr/bin/env bash
# Times `kestrix-tools reformat` on one large Ada file beside GNAT's own
# syntax check (`gcc -c -gnats`) of the same file, each run RUNS times.
#
#   bench/reformat_vs_gnat.sh [FILE] [RUNS]
#
# FILE defaults to the largest file of the GNAT run-time library, RUNS to 10.
# KESTRIX_TOOLS names the program (default: build/bin/kestrix-tools).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tools=${KESTRIX_TOOLS:-$root/build/bin/kestrix-tools}
adainclude=$(gcc -print-file-name=adainclude)
file=${1:-$(ls -S "$adainclude"/*.ad[sb] | sed -n 1p)}
runs=${2:-10}

# gcc checks the file under its own name in a directory of its own, so that
# nothing it might write lands beside the original.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$file" "$work/"
name=$(basename "$file")

# Prints the mean wall-clock time of one run of the command, in milliseconds.
mean_ms() {
  local start end i
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do
    "$@" >/dev/null
  done
  end=$(date +%s%N)
  echo $(( (end - start) / runs / 1000000 ))
}

# A run that fails would time nothing; stop instead.
"$tools" reformat "$work/$name" >/dev/null || { echo "$tools reformat failed" >&2; exit 1; }
(cd "$work" && gcc -c -gnats "$name") || { echo "gcc -c -gnats $name failed" >&2; exit 1; }

bytes=$(stat -c %s "$file")
reformat_ms=$(mean_ms "$tools" reformat "$work/$name")
gnats_ms=$(cd "$work" && mean_ms gcc -c -gnats "$name")

echo "file: $file ($bytes bytes), $runs runs each, $(nproc) cores"
echo "kestrix-tools reformat: ${reformat_ms} ms per run"
echo "gcc -c -gnats:          ${gnats_ms} ms per run"
if [ "$reformat_ms" -gt 0 ]; then
  echo "the syntax check takes $(( gnats_ms * 10 / reformat_ms / 10 )).$(( gnats_ms * 10 / reformat_ms % 10 ))x as long"
fi
