#!/usr/bin/env bash
# Installs what is missing, builds Kestrix and starts it with the files given.
set -euo pipefail
source "$(dirname "$0")/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_kestrix
cat <<MSG
Kestrix is built. Its Ada tools are ready on the command line:
  $KESTRIX_BUILD_DIR/bin/kestrix-tools --help
  $KESTRIX_BUILD_DIR/bin/kestrix-tools filename FILE.ads
  $KESTRIX_BUILD_DIR/bin/kestrix-tools tokens FILE.adb
MSG
