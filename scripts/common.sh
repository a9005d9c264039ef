# Shared by the set-up scripts: Debian packages and the CMake build.
# Sourced, not run.

KESTRIX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KESTRIX_BUILD_DIR=${KESTRIX_BUILD_DIR:-$KESTRIX_ROOT/build}
# Parallel jobs for building and testing: every processor this process may
# use, unless KESTRIX_JOBS says otherwise.
KESTRIX_JOBS=${KESTRIX_JOBS:-$(nproc)}

# What building Kestrix needs (Qt 6 Widgets needs the OpenGL headers too).
BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev libgl-dev)
# What running kestrix needs: Qt's window-system plugins (X11, Wayland and
# the offscreen one of the window tests), the fonts that stand in for
# Courier and Arial with the same metrics, and xterm, the terminal window
# conpause runs programs in unless KESTRIX_TERMINAL names another.
RUN_PACKAGES=(qt6-qpa-plugins fonts-liberation xterm)
# What the tests and benchmarks need besides: GoogleTest, Google Benchmark,
# GNAT, whose run-time library is the tests' corpus of real Ada code,
# gprbuild and alire, the builders of GNAT projects and Alire crates,
# desktop-file-utils, which checks the desktop entry, Xvfb, xdotool, xprop
# (x11-utils) and openbox, with which the program and conpause are tried on
# a bare X server with and without a window manager, poppler-utils,
# whose pdftotext reads back what the printing tests print, and Ada
# libraries whose specifications the body generator's test turns into
# bodies and compiles.
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev gnat gprbuild alire desktop-file-utils xvfb xdotool x11-utils
  openbox poppler-utils libgnatcoll21-dev libgnatcoll-gmp21-dev libgnatcoll-iconv21-dev libgnatcoll-sqlite21-dev
  libflorist2022-dev libaunit22-dev libtemplates-parser16-dev)

missing_packages() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || printf '%s\n' "$pkg"
  done
}

# Installs the packages given that are not installed yet: as root directly,
# otherwise through sudo; without either, prints the command and stops.
ensure_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  local install=(apt-get install -y --no-install-recommends "${missing[@]}")
  echo "Installing Debian packages: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive "${install[@]}"
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive "${install[@]}"
  else
    echo "Kestrix needs these Debian packages: ${missing[*]}" >&2
    echo "Install them as root, then run this command again:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi || { echo "Installing ${missing[*]} failed." >&2; exit 1; }
}

# Configures (once) and builds the targets given, every target when none is.
build_kestrix() {
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake -S "$KESTRIX_ROOT" -B "$KESTRIX_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build "$KESTRIX_BUILD_DIR" --parallel "$KESTRIX_JOBS" "${targets[@]}"
}

# The programs a user runs; the tests, benchmarks and fuzz targets are built
# by the test command only.
USER_PROGRAMS=(kestrix conpause kestrix-tools)
