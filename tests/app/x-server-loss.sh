#!/bin/sh
# The X server going away under the running program must end it promptly with a message on
# standard error, not a crash or a hang. Usage: x-server-loss.sh <program> [library to preload]
# (run in assets/)
set -u
program="$1"
preload="${2:-}"
number=$(( 200 + $$ % 500 ))
while [ -e "/tmp/.X${number}-lock" ]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 1024x768x24 >/dev/null 2>&1 &
server=$!
sleep 1
err=$(mktemp)
DISPLAY=":$number" LD_PRELOAD="${LD_PRELOAD:-}${preload:+ $preload}" "$program" 2>"$err" &
app=$!
sleep 3
kill "$server"
# It has ten seconds to end.
for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 "$app" 2>/dev/null || break
    sleep 1
done
if kill -0 "$app" 2>/dev/null; then
    kill -9 "$app"
    echo "FAIL: still running ten seconds after the X server went away"
    exit 1
fi
wait "$app"
status=$?
cat "$err"
if [ "$status" -ge 128 ]; then
    echo "FAIL: ended by signal $((status - 128))"
    exit 1
fi
if ! grep -q "connection" "$err"; then
    echo "FAIL: no message on standard error"
    exit 1
fi
echo "ended with status $status and a message"
