#!/bin/sh
# Runs a command inside a Wayland session of its own: weston's headless compositor with XWayland
# (and its debug protocols, which show the scene graph), in a private runtime folder, stopped at the
# end. The command sees WAYLAND_DISPLAY and the DISPLAY of XWayland, as a program started from a
# Wayland desktop does.
# Usage: wayland-session.sh <command...>
set -u
runtime=$(mktemp -d)
chmod 700 "$runtime"
log="$runtime/weston.log"
socket="wayland-bateau-$$"
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --xwayland --debug --socket="$socket" \
    --width=1280 --height=1024 --idle-time=0 --log="$log" &
compositor=$!
cleanup() {
    kill "$compositor" 2>/dev/null
    wait "$compositor" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT
# XWayland's display is known once the compositor has set it up.
display=""
for _ in $(seq 1 100); do
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" 2>/dev/null | head -n 1)
    [ -n "$display" ] && break
    kill -0 "$compositor" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$display" ]; then
    echo "FAIL: weston did not start XWayland"
    cat "$log"
    exit 1
fi
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" DISPLAY="$display" "$@"
