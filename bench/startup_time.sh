#!/usr/bin/env bash
# Time from starting kestrix with one Ada file to its main window being
# mapped on an X display, over several runs. Uses $DISPLAY when set, else a
# private Xvfb. Needs xdotool (and Xvfb without a display).
# Usage: bench/startup_time.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build_dir=${1:-$(dirname "$0")/../build}
runs=${2:-5}
work=$(mktemp -d)
cleanup() { [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  Xvfb :97 -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:97
  sleep 1
fi
printf 'procedure Hello is\nbegin\n   null;\nend Hello;\n' >"$work/hello.adb"
for run in $(seq "$runs"); do
  start=$(date +%s%N)
  XDG_CONFIG_HOME="$work/config" "$build_dir/bin/kestrix" "$work/hello.adb" &
  pid=$!
  # Polled every 10 ms: xdotool's own --sync waits half a second between looks.
  until xdotool search --onlyvisible --name '^Kestrix' >/dev/null 2>&1; do sleep 0.01; done
  end=$(date +%s%N)
  echo "run $run: $(( (end - start) / 1000000 )) ms to the first shown window"
  kill -TERM "$pid"
  wait "$pid" || true
done
