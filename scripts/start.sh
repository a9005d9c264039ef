#!/usr/bin/env bash
# Installs what is missing, builds the programs a user runs and starts
# Kestrix with the files given.
set -euo pipefail
source "$(dirname "$0")/common.sh"
# The test packages too: the build folder it shares with the test command
# is configured with the tests, and GNAT is what Kestrix builds with.
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_kestrix "${USER_PROGRAMS[@]}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Kestrix is built, but there is no display to show it on (DISPLAY is not set)." >&2
  echo "Start it from a desktop session: $KESTRIX_BUILD_DIR/bin/kestrix [FILE...]" >&2
  exit 1
fi
exec "$KESTRIX_BUILD_DIR/bin/kestrix" "$@"
