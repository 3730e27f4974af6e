#!/bin/sh
# Runs the program as a native Wayland client (wayland-client-session.sh, at the output scale
# given) and checks the compositor's own picture of the screen: the view shows its sky and its
# sea. The picture is taken by weston's screenshooter, not by the program, so what is checked is
# what the compositor was given.
# Usage: wayland-native.sh <program> <output scale>
set -u
if [ -z "${WAYLAND_DISPLAY:-}" ]; then
    WESTON_SCALE=$2 exec sh "$(dirname "$0")/wayland-client-session.sh" sh "$0" "$@"
fi
program=$1
scale=$2
work=$(mktemp -d)
# No platform named: the program takes the session's own.
env -u QT_QPA_PLATFORM "$program" >"$work/program.log" 2>&1 &
client=$!
cleanup() {
    kill "$client" 2>/dev/null
    wait "$client" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
sleep "${NATIVE_SECONDS:-6}"
if ! kill -0 "$client" 2>/dev/null; then
    echo "FAIL: the program ended early"
    cat "$work/program.log"
    exit 1
fi
(cd "$work" && weston-screenshooter >/dev/null 2>&1)
shot=$(ls "$work"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
if [ -z "$shot" ]; then
    echo "FAIL: no screenshot"
    exit 1
fi
# Shares of the screen, on a quarter-size copy: the sky is a light blue (blue well above red, and
# bright), the sea a deeper one; the toolkit's widgets and the compositor's desktop are greys.
share() {
    convert "$shot" -alpha off -sample 25% -fx "$1" -format "%[fx:mean]" info:
}
# A buffer whose alpha reached the compositor shows the sky washed out to yellows.
sky=$(share "(b > r + 0.12 && b > 0.7) ? 1 : 0")
sea=$(share "(b > r + 0.15 && b <= 0.7 && b > 0.3) ? 1 : 0")
yellow=$(share "(r > 0.5 && g > 0.6 && b < 0.35) ? 1 : 0")
echo "scale $scale: sky $sky, sea $sea, yellow $yellow of the screen"
# The view covers about 70 % of the screen, a third of it sky, the rest sea.
if awk -v sky="$sky" -v sea="$sea" -v yellow="$yellow" 'BEGIN { exit !(sky > 0.18 && sea > 0.3 && yellow < 0.01) }'; then
    echo "PASS: the view shows its sky and its sea"
else
    cp "$shot" "${NATIVE_SHOT_FAILED:-/tmp}/wayland-native-scale$scale.png" 2>/dev/null
    echo "FAIL: the view lacks its sky or its sea"
    cat "$work/program.log"
    exit 1
fi
