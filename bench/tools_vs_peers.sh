#!/usr/bin/env bash
# Times the whole process of `kestrix-tools reformat` beside GNAT's syntax
# check (`gcc -c -gnats`) and of `kestrix-tools tokens` beside a byte loop
# (`tr`, which reads, maps and writes every byte), on one concatenation of
# the Ada libraries under /usr/share/ada/adainclude and the GNAT run-time
# library (about 30 MB: the 16x row) and on its first sixteenth and quarter
# (1x and 4x), whole files each. The runs of all programs alternate, so
# that they meet the same load of the machine; it prints the median of each.
#
#   bench/tools_vs_peers.sh [RUNS]
#
# RUNS defaults to 11, or to the environment's RUNS. KESTRIX_TOOLS names the
# program (default: build/bin/kestrix-tools); KESTRIX_TOOLS_BEFORE, when set,
# names a second build of it, timed in the same turns, for a before and
# after.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/timing.sh"
tools=${KESTRIX_TOOLS:-$root/build/bin/kestrix-tools}
before=${KESTRIX_TOOLS_BEFORE:-}
runs=${1:-${RUNS:-11}}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mapfile -t sources < <(find /usr/share/ada/adainclude "$(gcc -print-file-name=adainclude)" \
  -name '*.ad[sb]' 2>/dev/null | sort)
[ ${#sources[@]} -gt 0 ] || { echo "no Ada sources found" >&2; exit 1; }
cat "${sources[@]}" > "$work/all"
total=$(stat -c %s "$work/all")

# The first whole files of the concatenation that reach bytes, in
# $work/SIZE/corpus.adb (gcc wants a body's file name).
make_corpus() {
  local name=$1 bytes=$2 size=0 file
  mkdir "$work/$name"
  : > "$work/$name/corpus.adb"
  for file in "${sources[@]}"; do
    [ "$size" -ge "$bytes" ] && break
    cat "$file" >> "$work/$name/corpus.adb"
    size=$(( size + $(stat -c %s "$file") ))
  done
}
make_corpus 1x $(( total / 16 ))
make_corpus 4x $(( total / 4 ))
mkdir "$work/16x" && mv "$work/all" "$work/16x/corpus.adb"

echo "$runs alternated runs each, $(nproc) cores, $tools${before:+ (before: $before)}"
for size in 1x 4x 16x; do
  dir=$work/$size
  text=$dir/corpus.adb
  declare -A times=()
  for ((i = 0; i < runs; i++)); do
    times[reformat]+=" $(run_us "$tools" reformat "$text")"
    times[tokens]+=" $(run_us "$tools" tokens "$text")"
    if [ -n "$before" ]; then
      times[reformat_before]+=" $(run_us "$before" reformat "$text")"
      times[tokens_before]+=" $(run_us "$before" tokens "$text")"
    fi
    # GNAT reports the few characters it does not take and reads on to the end.
    times[gnats]+=" $(cd "$dir" && run_us gcc -c -gnats corpus.adb 2>/dev/null || true)"
    times[tr]+=" $(run_us tr 'a-z' 'A-Z' < "$text")"
  done
  line="$size ($(stat -c %s "$text") bytes):"
  for key in reformat reformat_before gnats tokens tokens_before tr; do
    [ -n "${times[$key]:-}" ] || continue
    # shellcheck disable=SC2086
    line+=" $key $(median ${times[$key]}) us,"
  done
  echo "${line%,}"
  unset times
done
