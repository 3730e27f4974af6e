#!/bin/sh
# What weston's scene graph (its debug protocol's scene-graph scope, weston --debug) shows of one
# client, by its process id: what a dock knows of the client's window, and where its parts are.
#   app-id <pid>           the app id of the client's xdg_toplevel (nothing when it set none or has
#                          no such window)
#   content <pid> <scale>  the place of the window's content (its opaque region, without the
#                          toolkit's shadow and title bar)
#   panel <pid> <scale>    the place of the client's first sub-surface, the GL panel's own surface
# Places are on a screenshot of an output of that scale, as ImageMagick's geometry WxH+X+Y (the
# scene graph counts in the desktop's logical pixels); nothing when the compositor has no such part.
# Usage: weston-scene.sh app-id <pid> | content <pid> <scale> | panel <pid> <scale>, inside the
# compositor's session.
set -eu
what="$1"
pid="$2"
scene=$(weston-debug scene-graph 2>/dev/null || true)

# The rectangle on the line that starts with $3 ("position:" or "[opaque:") under the client's
# first view of role $1, times the scale $2.
place() {
    echo "$scene" | awk -v role="$1" -v pid="$pid" -v scale="$2" -v label="$3" '
        index($0, "\tView ") == 1 { found = index($0, "(role " role ", PID " pid ",") > 0; next }
        found && $1 == label {
            gsub(/[(),\]]|->/, " ")
            x1 = $2; y1 = $3; x2 = $4; y2 = $5
            printf "%dx%d%+d%+d\n", (x2 - x1) * scale, (y2 - y1) * scale, x1 * scale, y1 * scale
            exit
        }'
}

case "$what" in
app-id)
    # "View 0 (role xdg_toplevel, PID 123, surface ID 7, top-level window '<title>' of <app id>, 0x…):"
    echo "$scene" | sed -n "s/^\tView [0-9]* (role xdg_toplevel, PID $pid, .* of \([^ ,]*\), 0x[0-9a-f]*):\$/\1/p" |
        head -n 1
    ;;
content)
    place xdg_toplevel "$3" "[opaque:"
    ;;
panel)
    place wl_subsurface "$3" "position:"
    ;;
*)
    echo "unknown question $what"
    exit 2
    ;;
esac
