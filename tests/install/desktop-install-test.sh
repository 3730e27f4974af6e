#!/bin/sh
# The program installed as a desktop application, seen from outside the tree, one step per CTest
# test:
#   install   installs the build into "<work>/prefix" (the work folder's name holds a space)
#   validate  the menu entry, the metainfo and the manual page pass their own validators
#   tree      the installed tree holds the command, the program, the textures, the menu entry, the
#             icon at every size, the metainfo and the manual page
#   start     the menu entry's Exec, run from another folder on a screen of its own under a window
#             manager (own-screen.sh), opens maximised with the scene over the whole view, the sea
#             and the boat in it, and the window carries the entry's class and the installed icon
#   icon      the window's icon where no icon theme has the program's (the one built in) and where
#             the theme has it (the theme's)
#   wayland-native
#             the menu entry's Exec in a Wayland session without XWayland (wayland-client-session.sh,
#             WESTON_SCALE its output's scale), no platform named: a native client, whose view covers
#             the window beside the side panel and shows its sky, sea and boat in the compositor's
#             own screenshot, and whose top-level's app id is the entry's, by which a dock groups its
#             window with the entry and shows the entry's icon
#   xwayland  the menu entry's Exec in a Wayland session with XWayland (wayland-session.sh), X11
#             asked for (QT_QPA_PLATFORM=xcb): the window, through XWayland, carries the entry's
#             class and the installed icon as on X11
#   deb       cpack -G DEB makes the program's package and the panel's -dev package, with the
#             files and the dependencies they should have (the program's on X11 and on Wayland)
#   clean     removes the work folder
# Usage: desktop-install-test.sh <step> <build dir> <work dir>
set -eu
step="$1"
build_dir="$2"
work="$3"
prefix="$work/prefix"
id=io.github.bateau_a_voile.BateauAVoile

fail() {
    echo "FAIL: $*"
    exit 1
}

# The program's main window once it is mapped, by its title; nothing after ten seconds.
main_window() {
    for _ in $(seq 1 100); do
        found=$(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Simulation d.un bateau".*/\1/p' |
            head -n 1)
        [ -n "$found" ] && {
            echo "$found"
            return
        }
        sleep 0.1
    done
}

# A window's _NET_WM_ICON as a dock reads it: the property's numbers one a line, each picture a
# width, a height and its ARGB pixels row by row.
icon_numbers() {
    xprop -id "$1" -len 100000000 -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr -d ' ' | tr ',' '\n'
}

# The sizes of a window's icon pictures, "16x16 24x24 ..." in increasing order.
icon_sizes() {
    icon_numbers "$1" |
        awk 'BEGIN { at = 1 } NR == at { w = $1 } NR == at + 1 { print w "x" $1; at = NR + 1 + w * $1 }' |
        sort -n | tr '\n' ' ' | sed 's/ $//'
}

# The window's first icon picture of the given width as a PPM file, drawn over magenta as a dock
# draws it over its own background.
icon_picture() {
    icon_numbers "$1" | awk -v want="$2" '
        BEGIN { at = 1 }
        NR == at { w = $1; next }
        NR == at + 1 {
            h = $1; first = NR + 1; at = NR + 1 + w * h
            taken = w == want && !found
            if (taken) { found = 1; print "P3"; print w, h; print 255 }
            next
        }
        taken && NR >= first && NR < at {
            a = int($1 / 16777216) % 256; r = int($1 / 65536) % 256; g = int($1 / 256) % 256; b = $1 % 256
            printf "%d %d %d\n", (r * a + 255 * (255 - a)) / 255 + 0.5, g * a / 255 + 0.5,
                (b * a + 255 * (255 - a)) / 255 + 0.5
        }' >"$3"
}

# How many pixels of a picture differ from a PNG drawn over magenta (a colour a few levels off
# counts as the same).
pixels_off() {
    convert "$2" -background magenta -flatten "$work/expected.png"
    compare -metric AE -fuzz 2% "$1" "$work/expected.png" null: 2>&1 || true
}

# Whether a picture of the view alone shows the scene: sky along its top (light blue), sea along its
# bottom (blue well above red), no part of it left black (where a view of the first size would not
# reach), the boat's wooden hull and deck somewhere in it (brown: red over green over blue), and the
# textures' many colours. Says what it measured and each miss.
view_shows_the_scene() {
    view_width=$(identify -format '%w' "$1")
    band=$(($(identify -format '%h' "$1") / 25))
    sky=$(convert "$1" -gravity north -crop "${view_width}x$band+0+0" +repage \
        -format '%[fx:mean.b - mean.r > 0.15 && mean.r > 0.35 ? 1 : 0]' info:)
    sea=$(convert "$1" -gravity south -crop "${view_width}x$band+0+0" +repage \
        -format '%[fx:mean.b - mean.r > 0.15 && mean.r < 0.3 ? 1 : 0]' info:)
    black_tiles=$(convert "$1" -separate -evaluate-sequence max -threshold 6% \
        -crop 4x4@ +repage -format '%[fx:mean < 0.75 ? 1 : 0]\n' info: | grep -c 1 || true)
    wood=$(convert "$1" -color-matrix '1 -1 0 0 1 -1 0 0 0' -channel RG -threshold 4% +channel \
        -separate -delete 2 -evaluate-sequence min -format '%[fx:round(mean * w * h)]' info:)
    colours=$(identify -format '%k' "$1")
    echo "sky: $sky, sea: $sea, black tiles of 16: $black_tiles, wooden pixels: $wood," \
        "colours in the view: $colours"
    shows=0
    [ "$sky" = 1 ] || { echo "FAIL: no sky at the top of the view"; shows=1; }
    [ "$sea" = 1 ] || { echo "FAIL: no sea at the bottom of the view"; shows=1; }
    [ "$black_tiles" = 0 ] || { echo "FAIL: the view does not fill the panel"; shows=1; }
    [ "$wood" -ge 20 ] || { echo "FAIL: no boat in the view"; shows=1; }
    [ "$colours" -ge 1000 ] || { echo "FAIL: the view is not textured"; shows=1; }
    return "$shows"
}

case "$step" in
install)
    rm -rf "$work"
    mkdir -p "$work"
    cmake --install "$build_dir" --prefix "$prefix" --component program
    ;;
validate)
    desktop-file-validate "$prefix/share/applications/$id.desktop"
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
    warnings=$(LC_ALL=C man --warnings -l "$prefix/share/man/man1/bateau-a-voile.1" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the manual page: $warnings"
    ;;
tree)
    for file in bin/bateau-a-voile libexec/bateau-a-voile/bateau share/applications/$id.desktop \
        share/metainfo/$id.metainfo.xml share/man/man1/bateau-a-voile.1 \
        share/icons/hicolor/scalable/apps/$id.svg; do
        [ -s "$prefix/$file" ] || fail "$file is not installed"
    done
    [ -x "$prefix/bin/bateau-a-voile" ] || fail "the command is not executable"
    for texture in texture2 sky voile bois bois2 bois10 bois13 bois7; do
        [ -s "$prefix/share/bateau-a-voile/$texture.bmp" ] || fail "$texture.bmp is not installed"
    done
    for size in 16 24 32 48 64 128 256; do
        icon="$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
        [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x$size" ] ||
            fail "no $size x $size icon"
    done
    ;;
start)
    # The command the menu runs, found on the PATH as a desktop finds it, from a folder without
    # textures; the prefix is among the desktop's data folders, as /usr is, for its menu entry and
    # its icon.
    command=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
    elsewhere="$work/elsewhere"
    mkdir -p "$elsewhere"
    cd "$elsewhere"
    XDG_DATA_DIRS="$prefix/share:/usr/local/share:/usr/share" XDG_DATA_HOME="$elsewhere/data" \
        PATH="$prefix/bin:$PATH" $command 2>"$work/start.err" &
    started=$!
    window=$(main_window)
    screen_width=$(xwininfo -root | sed -n 's/^ *Width: //p')
    for _ in $(seq 1 50); do
        [ -n "$window" ] && xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_HORZ &&
            [ "$(xwininfo -id "$window" | sed -n 's/^ *Width: //p')" = "$screen_width" ] && break
        sleep 0.1
    done
    sleep 3 # a few frames with the textures on
    status=0
    if [ -z "$window" ]; then
        echo "FAIL: no main window"
        status=1
    elif xwininfo -root -tree | grep -q '"Kolvimar"'; then
        echo "FAIL: a texture was not found"
        status=1
    else
        # The view is the maximised window's left part, all of it beside the side panel (334 pixels
        # wide).
        import -window "$window" "$work/window.png"
        size=$(identify -format '%w %h' "$work/window.png")
        width=${size% *}
        height=${size#* }
        echo "window: ${width}x$height on a screen $screen_width wide"
        [ "$width" = "$screen_width" ] || { echo "FAIL: the window is not maximised"; status=1; }
        convert "$work/window.png" -crop "$((width - 334))x$height+0+0" +repage "$work/view.png"
        view_shows_the_scene "$work/view.png" || status=1

        # A dock groups the window with the menu entry whose StartupWMClass (or file name) is the
        # class part of the window's WM_CLASS, and shows the icon of its _NET_WM_ICON.
        class=$(xprop -id "$window" -notype WM_CLASS | sed -n 's/^WM_CLASS = ".*", "\(.*\)"$/\1/p')
        wanted=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$id.desktop")
        echo "window class: $class, the menu entry's: $wanted"
        [ "$class" = "$wanted" ] && [ "$class" = "$id" ] ||
            { echo "FAIL: the window's class is not its menu entry's"; status=1; }
        sizes=$(icon_sizes "$window")
        echo "icon sizes: $sizes"
        [ "$sizes" = "16x16 24x24 32x32 48x48 64x64 128x128 256x256" ] ||
            { echo "FAIL: the window's icon lacks sizes of the installed one"; status=1; }
        icon_picture "$window" 48 "$work/icon.ppm"
        off=$(pixels_off "$work/icon.ppm" "$prefix/share/icons/hicolor/48x48/apps/$id.png")
        echo "icon pixels off the installed 48 x 48 icon: $off"
        [ "$off" = 0 ] || { echo "FAIL: the window's icon is not the installed one"; status=1; }
    fi
    kill "$started" 2>/dev/null || { echo "FAIL: the program ended by itself"; status=1; }
    wait "$started" 2>/dev/null || true
    [ "$status" = 0 ] || cat "$work/start.err"
    exit "$status"
    ;;
icon)
    # The program itself, started twice in its data folder: where no icon theme has its icon, its
    # window shows the one built in, the same picture; where the theme has it, the window shows the
    # theme's, here a 48 × 48 picture in the user's own icons (as an install into ~/.local puts it)
    # with its colours inverted, to tell it from the one built in.
    installed="$prefix/share/icons/hicolor/48x48/apps/$id.png"
    user_data="$work/user data"
    mkdir -p "$work/no icons" "$user_data/icons/hicolor/48x48/apps"
    convert "$installed" -channel RGB -negate "$user_data/icons/hicolor/48x48/apps/$id.png"
    cd "$prefix/share/bateau-a-voile"
    status=0
    for run in "built in|$work/no icons|$work/no icons|$installed" \
        "theme's|/usr/share|$user_data|$user_data/icons/hicolor/48x48/apps/$id.png"; do
        which=$(echo "$run" | cut -d '|' -f 1)
        dirs=$(echo "$run" | cut -d '|' -f 2)
        home=$(echo "$run" | cut -d '|' -f 3)
        expected=$(echo "$run" | cut -d '|' -f 4)
        XDG_DATA_DIRS="$dirs" XDG_DATA_HOME="$home" "$prefix/libexec/bateau-a-voile/bateau" 2>"$work/icon.err" &
        started=$!
        window=$(main_window)
        sleep 0.5
        if [ -z "$window" ]; then
            echo "FAIL: no main window for the $which icon"
            status=1
        else
            icon_picture "$window" 48 "$work/icon.ppm"
            off=$(pixels_off "$work/icon.ppm" "$expected")
            echo "$which icon: sizes $(icon_sizes "$window"), pixels off at 48 x 48: $off"
            [ "$off" = 0 ] || { echo "FAIL: the window does not show the $which icon"; status=1; }
        fi
        kill "$started" 2>/dev/null
        wait "$started" 2>/dev/null || true
    done
    exit "$status"
    ;;
wayland-native)
    # The menu entry's command as a Wayland desktop runs it, no platform named; the session has no X
    # server at all, so only a native client can show a window.
    scale="${WESTON_SCALE:-1}"
    command=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
    shots="$work/wayland scale $scale"
    rm -rf "$shots"
    mkdir -p "$shots"
    cd "$shots"
    env -u QT_QPA_PLATFORM XDG_DATA_DIRS="$prefix/share:/usr/local/share:/usr/share" PATH="$prefix/bin:$PATH" \
        $command 2>"$shots/program.err" &
    started=$!
    scene="$(dirname "$0")/weston-scene.sh"
    for _ in $(seq 1 100); do
        [ -n "$(sh "$scene" panel "$started" "$scale")" ] && break
        sleep 0.1
    done
    sleep 3 # opened maximised, a few frames with the textures on
    status=0
    panel=$(sh "$scene" panel "$started" "$scale")
    content=$(sh "$scene" content "$started" "$scale")
    app_id=$(sh "$scene" app-id "$started")
    if [ -z "$panel" ]; then
        echo "FAIL: the compositor shows no view of the program's"
        status=1
    else
        # The view's surface covers the window's content beside the side panel (334 pixels wide at
        # one times), all of it.
        beside=$(echo "$content" |
            awk -F '[x+]' -v side=$((334 * scale)) '{ printf "%dx%d+%d+%d", $1 - side, $2, $3, $4 }')
        echo "scale $scale: the window's content at $content, the view at $panel"
        [ "$panel" = "$beside" ] ||
            { echo "FAIL: the view does not cover the window beside the side panel"; status=1; }
        # The compositor's picture of the whole output, cut to the view's own surface.
        weston-screenshooter >/dev/null 2>&1
        shot=$(ls "$shots"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
        if [ -z "$shot" ]; then
            echo "FAIL: no screenshot"
            status=1
        else
            convert "$shot" -alpha off -crop "$panel" +repage "$shots/view.png"
            view_shows_the_scene "$shots/view.png" || status=1
        fi
        # A dock finds the menu entry whose file name, less .desktop, is the window's app id.
        echo "app id: $app_id"
        [ "$app_id" = "$id" ] || { echo "FAIL: the window's app id is not its menu entry's"; status=1; }
    fi
    kill "$started" 2>/dev/null || { echo "FAIL: the program ended by itself"; status=1; }
    wait "$started" 2>/dev/null || true
    [ "$status" = 0 ] || cat "$shots/program.err"
    exit "$status"
    ;;
xwayland)
    # The menu entry's command in a Wayland session, the user having chosen X11: its window, an X
    # window of XWayland's, is known to the compositor's dock by the same class and icon as on X11.
    command=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
    cd "$work"
    QT_QPA_PLATFORM=xcb XDG_DATA_DIRS="$prefix/share:/usr/local/share:/usr/share" PATH="$prefix/bin:$PATH" \
        $command 2>"$work/xwayland.err" &
    started=$!
    window=$(main_window)
    status=0
    if [ -z "$window" ]; then
        echo "FAIL: no main window on XWayland's display $DISPLAY"
        status=1
    else
        class=$(xprop -id "$window" -notype WM_CLASS | sed -n 's/^WM_CLASS = ".*", "\(.*\)"$/\1/p')
        icon_picture "$window" 48 "$work/icon.ppm"
        off=$(pixels_off "$work/icon.ppm" "$prefix/share/icons/hicolor/48x48/apps/$id.png")
        echo "through XWayland: window class $class, icon sizes $(icon_sizes "$window")," \
            "pixels off at 48 x 48: $off"
        [ "$class" = "$id" ] || { echo "FAIL: the window's class is not its menu entry's"; status=1; }
        [ "$off" = 0 ] || { echo "FAIL: the window's icon is not the installed one"; status=1; }
    fi
    kill "$started" 2>/dev/null || { echo "FAIL: the program ended by itself"; status=1; }
    wait "$started" 2>/dev/null || true
    [ "$status" = 0 ] || cat "$work/xwayland.err"
    exit "$status"
    ;;
deb)
    mkdir -p "$work/deb"
    cpack -G DEB -B "$work/deb" --config "$build_dir/CPackConfig.cmake" >"$work/cpack.log" ||
        { cat "$work/cpack.log"; fail "cpack"; }
    program=$(ls "$work"/deb/bateau-a-voile_*.deb)
    development=$(ls "$work"/deb/libopenglpanel-dev_*.deb)
    dpkg-deb -c "$program" | awk '{print $6}' >"$work/program files"
    for file in ./usr/bin/bateau-a-voile ./usr/libexec/bateau-a-voile/bateau \
        ./usr/share/bateau-a-voile/texture2.bmp ./usr/share/applications/$id.desktop \
        ./usr/share/metainfo/$id.metainfo.xml ./usr/share/man/man1/bateau-a-voile.1 \
        ./usr/share/icons/hicolor/48x48/apps/$id.png ./usr/share/icons/hicolor/scalable/apps/$id.svg; do
        grep -qxF "$file" "$work/program files" || fail "the program's package lacks $file"
    done
    if grep -E '^\./usr/(include|lib)/' "$work/program files"; then
        fail "the program's package holds the panel's development files above"
    fi
    depends=$(dpkg-deb -f "$program" Depends)
    echo "bateau-a-voile depends on: $depends"
    # The Wayland client library, its EGL window and EGL itself draw the view as a Wayland client.
    for library in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libx11-6 libfreetype6 \
        libfontconfig1 libglu1-mesa libwayland-client0 libwayland-egl1 libegl1; do
        echo "$depends" | grep -q "\(^\|, \)$library\( \|,\|\$\)" ||
            fail "the program's package does not depend on $library"
    done
    # Without Qt's Wayland platform the program still starts, through XWayland.
    recommends=$(dpkg-deb -f "$program" Recommends)
    echo "bateau-a-voile recommends: $recommends"
    echo "$recommends" | grep -q "\(^\|, \)qt6-wayland\( \|,\|\$\)" ||
        fail "the program's package does not recommend qt6-wayland"
    dpkg-deb -c "$development" | awk '{print $6}' >"$work/development files"
    for file in ./usr/include/openglpanel/glpanel/OpenGLPanel.h ./usr/lib/pkgconfig/openglpanel.pc \
        ./usr/lib/cmake/OpenGLPanel/OpenGLPanelConfig.cmake; do
        grep -qxF "$file" "$work/development files" || fail "the -dev package lacks $file"
    done
    dpkg-deb -f "$development" Depends | grep -q libgl-dev ||
        fail "the -dev package does not bring the OpenGL headers its consumers draw with"
    dpkg-deb -f "$development" Depends | grep -q libcups2 ||
        fail "the -dev package does not bring libcups, which the printer opens when it first prints"
    if grep -F -e /bin/ -e /share/bateau-a-voile "$work/development files"; then
        fail "the -dev package holds the program's files above"
    fi
    # Each package's own synopsis first, then its text as a paragraph: a line with a second leading
    # space would be shown as it stands, unwrapped.
    for described in "$program:Sailing boat simulator in real time, in 3D" \
        "$development:OpenGL panel control for Qt 6 programs (development files)"; do
        package=${described%%:*}
        dpkg-deb -f "$package" Description >"$work/description"
        [ "$(head -n 1 "$work/description")" = "${described#*:}" ] ||
            fail "$(basename "$package") has the synopsis \"$(head -n 1 "$work/description")\""
        if tail -n +2 "$work/description" | grep '^  '; then
            fail "$(basename "$package") has the lines above of its description shown as they stand"
        fi
    done
    ;;
clean)
    rm -rf "$work"
    ;;
*)
    echo "unknown step $step"
    exit 2
    ;;
esac
