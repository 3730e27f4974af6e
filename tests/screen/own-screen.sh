#!/bin/sh
# Runs a test program on an X server of its own, of the given size, under the openbox window
# manager, so that the toolkit's scale, the desktop's Xft.dpi (XFT_DPI) and a window manager's
# maximise touch no other test (-noreset keeps the root's resources between clients).
# Usage: own-screen.sh <width>x<height> <program> [arguments]
set -u
size="$1"
shift
number=$(( 200 + $$ % 500 ))
while [ -e "/tmp/.X${number}-lock" ]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 "${size}x24" +extension GLX -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X${number}" ] && break
    sleep 0.1
done
export DISPLAY=":$number"
if [ -n "${XFT_DPI:-}" ]; then
    # What xrdb would load: the toolkit reads Xft.dpi from the root window's resources.
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	${XFT_DPI}
"
fi
openbox >/dev/null 2>&1 &
manager=$!
sleep 1
BATEAU_TEST_WINDOW_MANAGER=1 "$@"
status=$?
kill "$manager" "$server"
wait "$server" 2>/dev/null
exit $status
