#!/bin/sh
# Runs a command as a native Wayland client: in weston without XWayland (its pixman renderer, which
# the headless back end needs to draw; the debug protocols, which offer the screenshooter and the
# scene graph), with the toolkit's Wayland platform and no X display, in a private runtime folder,
# stopped at the end. WESTON_SCALE sets the output's scale (1 unless given).
# WESTON_SEAT=x11 gives the compositor a seat, which the headless back end lacks: weston then runs
# on its X11 back end, as the only window of a private X server, at the origin of a larger screen
# (the pointer must enter the window for weston to take it), and takes that server's pointer and
# keyboard. The command gets the server's name as BATEAU_SEAT_DISPLAY, to
# drive the seat with XTest; it still has no DISPLAY.
# Usage: wayland-client-session.sh <command...>
set -u
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket="wayland-client-$$"
x_server=""
seat_display=""
backend="--backend=headless-backend.so"
if [ "${WESTON_SEAT:-}" = x11 ]; then
    scale="${WESTON_SCALE:-1}"
    exec 3>"$runtime/x-display"
    Xvfb -displayfd 3 -screen 0 "$((1280 * scale + 100))x$((1024 * scale + 100))x24" -nolisten tcp 2>/dev/null &
    x_server=$!
    exec 3>&-
    for _ in $(seq 1 100); do
        [ -s "$runtime/x-display" ] && break
        sleep 0.1
    done
    seat_display=":$(cat "$runtime/x-display")"
    backend="--backend=x11-backend.so"
fi
DISPLAY="$seat_display" XDG_RUNTIME_DIR="$runtime" weston $backend --use-pixman --debug --socket="$socket" \
    --width=1280 --height=1024 --scale="${WESTON_SCALE:-1}" --idle-time=0 --log="$runtime/weston.log" \
    2>/dev/null &
compositor=$!
cleanup() {
    kill "$compositor" 2>/dev/null
    wait "$compositor" 2>/dev/null
    if [ -n "$x_server" ]; then
        kill "$x_server" 2>/dev/null
        wait "$x_server" 2>/dev/null
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT
for _ in $(seq 1 100); do
    [ -S "$runtime/$socket" ] && break
    sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
    echo "FAIL: weston did not start"
    cat "$runtime/weston.log"
    exit 1
fi
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    ${seat_display:+BATEAU_SEAT_DISPLAY="$seat_display"} "$@"
