#!/bin/sh
# With no X server to reach (no DISPLAY, or one where nobody listens, and no Wayland session to
# fall back on), the program says so in one line on standard error and ends with status 1 instead
# of the toolkit's abort. Usage: no-display.sh <program> (run in assets/)
set -u
program="$1"
number=$(( 700 + $$ % 200 ))
while [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ]; do number=$((number + 1)); done
err=$(mktemp)
trap 'rm -f "$err"' EXIT
failures=0
check() { # <expected line> <command...>
    expected="$1"
    shift
    "$@" >/dev/null 2>"$err" </dev/null
    status=$?
    if [ "$status" -ne 1 ] || [ "$(cat "$err")" != "$expected" ]; then
        echo "FAIL: $* gave status $status and on standard error:"
        cat "$err"
        echo "expected status 1 and: $expected"
        failures=$((failures + 1))
    fi
}
check "cannot open the X display \":$number\": Bateau à voile needs X11 or XWayland" \
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$number" "$program"
check "cannot open the X display (DISPLAY is not set): Bateau à voile needs X11 or XWayland" \
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u DISPLAY "$program"
[ "$failures" -eq 0 ] && echo "PASS: both ended with one line and status 1"
exit "$failures"
