#!/bin/sh
# Runs a command as a native Wayland client: in weston without XWayland (its pixman renderer, which
# the headless back end needs to draw; the debug protocols, which offer the screenshooter and the
# scene graph), with the toolkit's Wayland platform and no X display, in a private runtime folder,
# stopped at the end. WESTON_SCALE sets the output's scale (1 unless given).
# WESTON_SEAT=x11 gives the compositor a seat, which the headless back end lacks: weston then runs
# on its X11 back end, its output a window of a private X server at the origin of a larger screen
# (the pointer must enter the window for weston to take it), and takes that server's pointer and
# keyboard. The command gets the server's name as BATEAU_SEAT_DISPLAY, to drive the seat with
# XTest; it still has no DISPLAY.
# WESTON_OUTPUT_SCALES="1 2" (with WESTON_SEAT=x11) gives weston one 800x600 output per scale
# instead, their windows at the X server's origin, the last one on top: the pointer enters it, and
# weston opens new windows there, while the toolkit's first screen is the first output.
# Usage: wayland-client-session.sh <command...>
set -u
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket="wayland-client-$$"
x_server=""
seat_display=""
backend="--backend=headless-backend.so"
outputs="--width=1280 --height=1024 --scale=${WESTON_SCALE:-1}"
if [ "${WESTON_SEAT:-}" = x11 ]; then
    # The X screen holds the largest output's window with room to spare for the pointer.
    width=$((1280 * ${WESTON_SCALE:-1} + 100))
    height=$((1024 * ${WESTON_SCALE:-1} + 100))
    if [ -n "${WESTON_OUTPUT_SCALES:-}" ]; then
        count=0
        for scale in $WESTON_OUTPUT_SCALES; do
            printf '[output]\nname=screen%d\nmode=800x600\nscale=%d\n' "$count" "$scale" >>"$runtime/weston.ini"
            count=$((count + 1))
            width=$((width > 800 * scale + 100 ? width : 800 * scale + 100))
            height=$((height > 600 * scale + 100 ? height : 600 * scale + 100))
        done
        outputs="--config=$runtime/weston.ini --output-count=$count"
    fi
    exec 3>"$runtime/x-display"
    Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 2>/dev/null &
    x_server=$!
    exec 3>&-
    for _ in $(seq 1 100); do
        [ -s "$runtime/x-display" ] && break
        sleep 0.1
    done
    seat_display=":$(cat "$runtime/x-display")"
    backend="--backend=x11-backend.so"
fi
# shellcheck disable=SC2086 # the options are words
DISPLAY="$seat_display" XDG_RUNTIME_DIR="$runtime" weston $backend --use-pixman --debug --socket="$socket" \
    $outputs --idle-time=0 --log="$runtime/weston.log" 2>/dev/null &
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
