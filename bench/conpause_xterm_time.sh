#!/usr/bin/env bash
# Time from starting conpause without a terminal of its own to the first
# output of its program inside a real xterm, over several runs, and from
# RETURN typed into the window to conpause's end. Uses $DISPLAY when set,
# else a private Xvfb. Needs xterm and xdotool (and Xvfb without a display).
# Usage: bench/conpause_xterm_time.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build_dir=${1:-$(dirname "$0")/../build}
runs=${2:-5}
work=$(mktemp -d)
cleanup() { [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  Xvfb -displayfd 5 -nolisten tcp 5>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  until [ -s "$work/display" ]; do sleep 0.01; done
  export DISPLAY=:$(head -1 "$work/display")
fi
cp "$build_dir/bin/conpause_probe" "$work/hello"
export XDG_CONFIG_HOME="$work/config" PROBE_REPORT="$work/report"
unset KESTRIX_TERMINAL
for run in $(seq "$runs"); do
  rm -f "$work/report"
  start=$(date +%s%N)
  "$build_dir/bin/conpause" "$work/hello" exit 0 </dev/null >/dev/null 2>&1 &
  pid=$!
  until [ -s "$work/report" ]; do sleep 0.001; done
  shown=$(date +%s%N)
  xdotool search --sync --limit 1 --name "^$work/hello\$" windowfocus --sync >/dev/null
  typed=$(date +%s%N)
  xdotool key Return
  wait "$pid" || true
  ended=$(date +%s%N)
  echo "run $run: $(( (shown - start) / 1000000 )) ms to the program's first output," \
       "$(( (ended - typed) / 1000000 )) ms from RETURN to conpause's end"
done
