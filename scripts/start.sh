#!/usr/bin/env bash
# Installs what is missing, builds Kestrix and starts it with the files given.
set -euo pipefail
source "$(dirname "$0")/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_kestrix
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Kestrix is built, but there is no display to show it on (DISPLAY is not set)." >&2
  echo "Start it from a desktop session: $KESTRIX_BUILD_DIR/bin/kestrix [FILE...]" >&2
  exit 1
fi
exec "$KESTRIX_BUILD_DIR/bin/kestrix" "$@"
