#!/usr/bin/env bash
# Installs what is missing, builds Kestrix and runs every test.
set -euo pipefail
source "$(dirname "$0")/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_kestrix
cd "$KESTRIX_BUILD_DIR"
ctest --output-on-failure --parallel "$KESTRIX_JOBS"
