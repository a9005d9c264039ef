#!/bin/sh
# A terminal command that hands its window to another process and returns
# at once, as some desktop terminals do. Called as: -T TITLE -e COMMAND...
# It runs COMMAND in the background with its input from the FIFO
# $STANDIN_DIR/input (opened for reading and writing, which never waits for
# a writer that may be gone already) and its output in
# $STANDIN_DIR/output, and leaves the
# title in $STANDIN_DIR/title and COMMAND's pid in $STANDIN_DIR/inner.pid.
[ "$1" = -T ] && [ "$3" = -e ] || exit 2
printf '%s' "$2" > "$STANDIN_DIR/title"
shift 3
"$@" 0<> "$STANDIN_DIR/input" > "$STANDIN_DIR/output" 2>&1 &
echo $! > "$STANDIN_DIR/inner.pid"
exit 0
