#!/bin/sh
# The program started from a Wayland desktop that also runs XWayland (WAYLAND_DISPLAY and DISPLAY
# both set, no platform named), as GNOME and KDE Plasma start it: it must be a native Wayland
# client. weston's scene graph then holds a toplevel window of the program's own process with its
# app id; through XWayland the window would be XWayland's process's.
# Usage: native-in-wayland-session.sh <program>, inside wayland-session.sh
set -u
program=$1
if [ -z "${WAYLAND_DISPLAY:-}" ] || [ -z "${DISPLAY:-}" ]; then
    echo "FAIL: not in a Wayland session with XWayland"
    exit 1
fi
work=$(mktemp -d)
env -u QT_QPA_PLATFORM "$program" >"$work/program.log" 2>&1 &
client=$!
cleanup() {
    kill "$client" 2>/dev/null
    wait "$client" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
scene="$(dirname "$0")/../install/weston-scene.sh"
app_id=""
for _ in $(seq 1 100); do
    app_id=$(sh "$scene" app-id "$client")
    [ -n "$app_id" ] && break
    kill -0 "$client" 2>/dev/null || break
    sleep 0.1
done
echo "app id of the program's own window: ${app_id:-none}"
if [ "$app_id" = "io.github.bateau_a_voile.BateauAVoile" ]; then
    echo "PASS: a native Wayland client"
else
    echo "FAIL: no window of the program's own as a Wayland client"
    cat "$work/program.log"
    exit 1
fi
