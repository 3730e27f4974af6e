#!/bin/sh
# The program installed as a desktop application, seen from outside the tree, one step per CTest
# test:
#   install   installs the build into "<work>/prefix" (the work folder's name holds a space)
#   validate  the menu entry, the metainfo and the manual page pass their own validators
#   tree      the installed tree holds the command, the program, the textures, the menu entry, the
#             icon at every size, the metainfo and the manual page
#   start     the menu entry's Exec, run from another folder, shows the sea and the boat
#   deb       cpack -G DEB makes the program's package and the panel's -dev package, with the
#             files and the dependencies they should have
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
    # textures.
    command=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
    elsewhere="$work/elsewhere"
    mkdir -p "$elsewhere"
    cd "$elsewhere"
    PATH="$prefix/bin:$PATH" $command 2>"$work/start.err" &
    started=$!
    window=""
    for _ in $(seq 1 100); do
        window=$(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Simulation d.un bateau".*/\1/p' |
            head -n 1)
        [ -n "$window" ] && break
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
        # The view is the main window's left part: its bottom is sea (blue well above red), and the
        # boat's wooden hull and deck show somewhere in it (brown: red over green over blue).
        import -window "$window" "$work/window.png"
        convert "$work/window.png" -crop 440x500+0+0 +repage "$work/view.png"
        sea=$(convert "$work/view.png" -gravity south -crop 440x60+0+0 +repage \
            -format '%[fx:mean.b - mean.r > 0.15 ? 1 : 0]' info:)
        wood=$(convert "$work/view.png" -fx 'r > g + 0.04 && g > b + 0.04 ? 1 : 0' \
            -format '%[fx:round(mean * w * h)]' info:)
        colours=$(identify -format '%k' "$work/view.png")
        echo "sea: $sea, wooden pixels: $wood, colours in the view: $colours"
        [ "$sea" = 1 ] || { echo "FAIL: no sea at the bottom of the view"; status=1; }
        [ "$wood" -ge 20 ] || { echo "FAIL: no boat in the view"; status=1; }
        [ "$colours" -ge 1000 ] || { echo "FAIL: the view is not textured"; status=1; }
    fi
    kill "$started" 2>/dev/null || { echo "FAIL: the program ended by itself"; status=1; }
    wait "$started" 2>/dev/null || true
    [ "$status" = 0 ] || cat "$work/start.err"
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
    for library in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libx11-6 libfreetype6 \
        libfontconfig1 libglu1-mesa; do
        echo "$depends" | grep -q "$library" || fail "the program's package does not depend on $library"
    done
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
