#!/bin/sh
# Runs a command as a native Wayland client: in weston's headless compositor without XWayland (its
# pixman renderer, which the headless back end needs to draw; the debug protocols, which offer the
# screenshooter), with the toolkit's Wayland platform and no X display, in a private runtime
# folder, stopped at the end. WESTON_SCALE sets the output's scale (1 unless given).
# Usage: wayland-client-session.sh <command...>
set -u
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket="wayland-client-$$"
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --use-pixman --debug --socket="$socket" \
    --width=1280 --height=1024 --scale="${WESTON_SCALE:-1}" --idle-time=0 --log="$runtime/weston.log" \
    2>/dev/null &
compositor=$!
cleanup() {
    kill "$compositor" 2>/dev/null
    wait "$compositor" 2>/dev/null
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
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@"
