#!/usr/bin/env bash
# Installs the build given as $1 under a temporary prefix and checks that
# the programs, the help pages, the desktop entry and the icon land where a
# Linux desktop looks for them.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

status=0
for file in \
  bin/kestrix \
  bin/conpause \
  bin/kestrix-tools \
  share/kestrix/help/index.html \
  share/kestrix/help/style.css \
  share/applications/kestrix.desktop \
  share/icons/hicolor/128x128/apps/kestrix.png; do
  if [ ! -f "$prefix/$file" ]; then
    echo "not installed: $file" >&2
    status=1
  fi
done
for program in kestrix conpause kestrix-tools; do
  [ -x "$prefix/bin/$program" ] || { echo "bin/$program is not executable" >&2; status=1; }
done

# kestrix starts its console launcher from its own folder, in the build
# tree as after installation.
[ -x "$build_dir/bin/conpause" ] || { echo "conpause is not beside kestrix in $build_dir/bin" >&2; status=1; }

# The help window looks for its pages at ../share/kestrix/help from bin/.
[ -f "$prefix/bin/../share/kestrix/help/index.html" ] || status=1

# start.sh builds the programs a user runs and nothing else: exactly those
# installed.
source "$(dirname "$0")/../../scripts/common.sh"
installed=$(cd "$prefix/bin" && ls | sort | tr '\n' ' ')
built=$(printf '%s\n' "${USER_PROGRAMS[@]}" | sort | tr '\n' ' ')
[ "$installed" = "$built" ] || { echo "start.sh builds $built but the installed programs are $installed" >&2; status=1; }

desktop-file-validate "$prefix/share/applications/kestrix.desktop" || status=1
exit $status
