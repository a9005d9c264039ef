#!/usr/bin/env bash
# Builds every test with the address and undefined-behaviour sanitizers, in
# a build directory of its own, and runs them all. Run after test.sh, which
# installs what the build needs.
set -euo pipefail
source "$(dirname "$0")/common.sh"
SANITIZE_BUILD_DIR=${KESTRIX_SANITIZE_BUILD_DIR:-$KESTRIX_ROOT/build-sanitize}
# Light optimisation and line tables only: the build is half as long, and the
# reports still name the file and line; asserts stay on.
cmake -S "$KESTRIX_ROOT" -B "$SANITIZE_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DKESTRIX_SANITIZE=ON -DKESTRIX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$SANITIZE_BUILD_DIR" --parallel "$KESTRIX_JOBS"
# Note: strict_string_checks is left off: it takes strndup of a buffer with
# no final NUL, which is valid C and which libxkbcommon does when kestrix
# opens an X display, for an overflow.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# Note: the address sanitizer reserves terabytes of address space when a
# program starts, so a test that runs a program under an address-space limit
# cannot pass here; those tests run in the normal suite only.
ADDRESS_LIMIT_TESTS='ReformatCli.AResultTooLargeForMemorySaysSoInOneLine'
cd "$SANITIZE_BUILD_DIR"
ctest --output-on-failure --parallel "$KESTRIX_JOBS" --exclude-regex "^($ADDRESS_LIMIT_TESTS)\$"
