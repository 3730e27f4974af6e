#!/bin/sh
# The installed OpenGL panel package seen from outside the tree, one step per CTest test:
#   install     installs the build into "<work>/prefix" (the work folder's name holds a space)
#   exports     a shared library exports only the interface: every name it exports is declared in
#               the installed headers, and none is of the layers' internal namespaces
#   headers     compiles each installed header on its own against the CMake package
#   pkg-config  builds the minimal form of docs/panel.md through `pkg-config openglpanel`
#   run-minimal runs that form briefly on the display: it must still be running when stopped
#   windows-style
#               builds WindowsStyleProgram.cpp through pkg-config and runs it on the display: a form
#               file's panel and its own window get the multisampled formats and core debug contexts
#               they ask for, the second through the WGL extension calls loaded as on Windows
#   wgl-cmake   builds wgl/ (a ported Windows OpenGL program: its OpenGL part in C, and the same as
#               C++) with CMake and runs both on the display: each draws its triangle on a panel's
#               own window through a 3.3 core debug context with 4 samples and reads it back
#   wgl-pkg-config
#               builds the same through pkg-config (openglpanel-c for the C source) and runs it
#   c-names     every Windows call of the installed headers is exported under its own name (C
#               linkage), as on Windows; no Windows call keeps a C++ name
#   example     builds examples/ on its own against the CMake package
#   picture     runs the example and checks its picture with the first checker program
#   modern-picture
#               runs the modern example, checks its picture with the second checker program, what
#               it says of its context, and its debug output
#   wayland-picture
#               inside a Wayland session without XWayland (wayland-client-session.sh, WESTON_SCALE
#               its output's scale): runs the example with no platform named, a native client, and
#               checks that its panel's surface covers the window above its buttons and the
#               compositor's own screenshot of the panel with the first checker program
#   clean       removes the work folder
# Usage: package-test.sh <step> <source dir> <build dir> <work dir> [checker] [modern checker]
# Environment: CXX, CC, CMAKE_CXX_COMPILER_LAUNCHER when the build uses one, and CONSUMER_FLAGS for
# what a consumer of this build must add (the sanitizers' run-time).
set -eu
step="$1"
source_dir="$2"
build_dir="$3"
work="$4"
prefix="$work/prefix"

# Configures and builds a consumer project against the installed package.
build_consumer() {
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_C_COMPILER="$CC" \
        ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER="$CMAKE_CXX_COMPILER_LAUNCHER"} \
        ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_C_COMPILER_LAUNCHER="$CMAKE_CXX_COMPILER_LAUNCHER"} \
        -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror ${CONSUMER_FLAGS:-}" \
        -DCMAKE_C_FLAGS="-Wall -Wextra -Werror -Wpedantic ${CONSUMER_FLAGS:-}" >/dev/null
    cmake --build "$2" -j1
}

# Starts a program in the background on the display; its standard output goes to "$work/$2.out",
# its standard error to "$work/$2.err".
start() {
    LD_LIBRARY_PATH="$prefix/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$1" >"$work/$2.out" 2>"$work/$2.err" &
    started=$!
}

stop() {
    if kill -0 "$started" 2>/dev/null; then
        kill "$started"
        wait "$started" || true
        return 0
    fi
    wait "$started" || true
    echo "FAIL: $1 ended by itself"
    cat "$work/$2.out" "$work/$2.err"
    return 1
}

case "$step" in
install)
    rm -rf "$work"
    mkdir -p "$work"
    cmake --install "$build_dir" --prefix "$prefix"
    # Nothing installed may point back into the tree or the build (binaries keep their debugging
    # information's paths, so only text files are looked at).
    if grep -rlI -e "$source_dir" -e "$build_dir" "$prefix"; then
        echo "FAIL: the files above refer to the source or build tree"
        exit 1
    fi
    # Nor may a shared library look for others there.
    for library in "$prefix"/lib/*.so; do
        [ -e "$library" ] || continue
        if readelf -d "$library" | grep -E "RPATH|RUNPATH" | grep -F -e "$source_dir" -e "$build_dir"; then
            echo "FAIL: $library searches the source or build tree"
            exit 1
        fi
    done
    ;;
exports)
    LC_ALL=C # one collation for sort and comm
    export LC_ALL
    library="$prefix/lib/libopenglpanel.so"
    if [ ! -e "$library" ]; then
        echo "static build: no shared library to look at"
        exit 0
    fi
    # The words of the installed headers: every name a program can call by.
    find "$prefix/include" -name '*.h' -exec cat {} + | tr -c 'A-Za-z0-9_' '\n' | sort -u >"$work/header words"
    # The linker's own markers of the library's sections are not names of ours.
    nm -D --defined-only -C "$library" | cut -d' ' -f3- | grep -v -x -e _end -e _edata -e __bss_start \
        >"$work/exported"
    echo "$(wc -l <"$work/exported") names exported"
    # The name a symbol is of: its first identifier after what the compiler prefixes it with (a
    # template instance starts with its return type).
    sed -E 's/^(vtable|typeinfo|typeinfo name|VTT|guard variable|construction vtable) for //;
            s/^(non-)?virtual thunk to //; s/^[A-Za-z_][A-Za-z0-9_ ]* ([A-Za-z_][A-Za-z0-9_]*::)/\1/;
            s/^([A-Za-z_][A-Za-z0-9_]*).*/\1/' "$work/exported" |
        sort -u >"$work/exported names"
    status=0
    if grep -n "^openglpanel::" "$work/exported"; then
        echo "FAIL: the names above are internal to the library"
        status=1
    fi
    # The standard library's templates instantiated here keep the names of its namespaces.
    if comm -23 "$work/exported names" "$work/header words" | grep -v -x -e std -e __gnu_cxx | grep .; then
        echo "FAIL: the names above are exported but declared in no installed header"
        status=1
    fi
    exit "$status"
    ;;
headers)
    build_consumer "$source_dir/tests/package/headers" "$work/headers build"
    ;;
pkg-config)
    # The minimal form is the block that follows the marker line in docs/panel.md.
    awk '/<!-- minimal form -->/ { found = 1; next }
         found && /^```cpp/ { inside = 1; next }
         inside && /^```/ { exit }
         inside { print }' "$source_dir/docs/panel.md" >"$work/minimal form.cpp"
    if [ ! -s "$work/minimal form.cpp" ]; then
        echo "FAIL: no minimal form found in docs/panel.md"
        exit 1
    fi
    flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs openglpanel)
    echo "pkg-config: $flags"
    # pkg-config escapes the spaces of the prefix for the shell.
    eval "${CMAKE_CXX_COMPILER_LAUNCHER:-} \"\$CXX\" -Wall -Wextra -Werror ${CONSUMER_FLAGS:-} \"\$work/minimal form.cpp\" \
        -o \"\$work/minimal form\" $flags"
    ;;
run-minimal)
    start "$work/minimal form" minimal
    sleep 3
    stop "the minimal form" minimal
    ;;
windows-style)
    flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs openglpanel)
    eval "${CMAKE_CXX_COMPILER_LAUNCHER:-} \"\$CXX\" -Wall -Wextra -Werror ${CONSUMER_FLAGS:-} \
        \"\$source_dir/tests/package/WindowsStyleProgram.cpp\" -o \"\$work/windows-style program\" $flags"
    status=0
    LD_LIBRARY_PATH="$prefix/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$work/windows-style program" || status=$?
    exit "$status"
    ;;
wgl-cmake)
    build_consumer "$source_dir/tests/package/wgl" "$work/wgl build"
    status=0
    for program in wgl_program_c wgl_program_cxx; do
        echo "== $program"
        LD_LIBRARY_PATH="$prefix/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$work/wgl build/$program" || status=1
    done
    exit "$status"
    ;;
wgl-pkg-config)
    c_flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags openglpanel-c)
    cxx_flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags openglpanel)
    libs=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --libs openglpanel)
    echo "pkg-config: C $c_flags; C++ $cxx_flags; $libs"
    eval "${CMAKE_CXX_COMPILER_LAUNCHER:-} \"\$CC\" -std=c11 -Wall -Wextra -Werror -Wpedantic ${CONSUMER_FLAGS:-} $c_flags \
        -c \"\$source_dir/tests/package/wgl/WglTriangle.c\" -o \"\$work/wgl triangle.o\""
    eval "${CMAKE_CXX_COMPILER_LAUNCHER:-} \"\$CXX\" -Wall -Wextra -Werror ${CONSUMER_FLAGS:-} $cxx_flags \
        \"\$source_dir/tests/package/wgl/WglProgram.cpp\" \"\$work/wgl triangle.o\" -o \"\$work/wgl program\" $libs -lGL"
    LD_LIBRARY_PATH="$prefix/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$work/wgl program"
    ;;
c-names)
    library="$prefix/lib/libopenglpanel.so"
    if [ -e "$library" ]; then
        nm -D --defined-only "$library" | awk '{ print $3 }' >"$work/raw names"
    else
        # The static archives: the Windows layer's.
        nm --defined-only "$prefix/lib/libopenglpanel-winapi.a" 2>/dev/null | awk 'NF >= 3 { print $3 }' >"$work/raw names"
    fi
    # The Windows calls: what the installed Windows headers declare between their C-linkage markers.
    awk '/^OPENGLPANEL_C_BEGIN/ { inside = 1; next } /^OPENGLPANEL_C_END/ { inside = 0 }
         inside { print }' "$prefix"/include/openglpanel/platform/winapi/*.h |
        tr '\n' ' ' | sed 's/OPENGLPANEL_API/\n&/g' | sed -n -E 's/^OPENGLPANEL_API[^(]*[^A-Za-z0-9_(]([A-Za-z_][A-Za-z0-9_]*) *\(.*/\1/p' |
        sort -u >"$work/windows calls"
    echo "$(wc -l <"$work/windows calls") Windows calls declared"
    status=0
    if [ "$(wc -l <"$work/windows calls")" -lt 30 ]; then
        echo "FAIL: too few Windows calls read from the headers"
        status=1
    fi
    while read -r call; do
        if ! grep -q -x -F "$call" "$work/raw names"; then
            echo "FAIL: $call is not exported under its own name"
            status=1
        fi
        if grep -q -E "^_Z[0-9]+${call}[^A-Za-z0-9_]" "$work/raw names"; then
            echo "FAIL: $call is exported with a C++ name"
            status=1
        fi
    done <"$work/windows calls"
    exit "$status"
    ;;
example)
    build_consumer "$source_dir/examples" "$work/example build"
    ;;
picture)
    start "$work/example build/panel_example" example
    status=0
    "$5" "TOpenGLPanel example" || status=$?
    stop "the example" example
    exit "$status"
    ;;
modern-picture)
    start "$work/example build/modern_panel_example" modern
    status=0
    "$6" "TOpenGLPanel modern example" || status=$?
    stop "the modern example" modern || status=1
    # The program tells what the panel gave it: the profile, flags and buffers it asked for, with at
    # least the samples it asked for.
    cat "$work/modern.out"
    for expected in "core profile" "debug context" "sRGB colour buffer"; do
        if ! grep -q -F "$expected" "$work/modern.out"; then
            echo "FAIL: no $expected"
            status=1
        fi
    done
    samples=$(sed -n 's/.* \([0-9][0-9]*\) samples per pixel.*/\1/p' "$work/modern.out")
    if [ "${samples:-0}" -lt 4 ]; then
        echo "FAIL: ${samples:-no} samples per pixel, 4 asked for"
        status=1
    fi
    # Its debug callback prints every message of the context: its own marker shows the callback in
    # place; the driver must have found no fault in its calls.
    grep "^GL debug: " "$work/modern.err" || true
    if ! grep -q "^GL debug: marker from the application, .*: modern example: shaders, buffers and debug output ready$" \
        "$work/modern.err"; then
        echo "FAIL: the program's own debug message did not come through its callback"
        status=1
    fi
    if grep -E "^GL debug: (error|deprecated behaviour|undefined behaviour|portability) " "$work/modern.err"; then
        echo "FAIL: the driver reported the faults above"
        status=1
    fi
    exit "$status"
    ;;
wayland-picture)
    # As a Wayland desktop starts it; the session has no X server, so only a native client shows.
    unset QT_QPA_PLATFORM
    scale="${WESTON_SCALE:-1}"
    shots="$work/wayland scale $scale"
    rm -rf "$shots"
    mkdir -p "$shots"
    cd "$shots"
    start "$work/example build/panel_example" example
    scene="$source_dir/tests/install/weston-scene.sh"
    for _ in $(seq 1 100); do
        [ -n "$(sh "$scene" panel "$started" "$scale")" ] && break
        sleep 0.1
    done
    panel=$(sh "$scene" panel "$started" "$scale")
    content=$(sh "$scene" content "$started" "$scale")
    # The panel's surface covers the window's content above the two buttons (30 pixels high each at
    # one times), all of it.
    above=$(echo "$content" |
        awk -F '[x+]' -v buttons=$((60 * scale)) '{ printf "%dx%d+%d+%d", $1, $2 - buttons, $3, $4 }')
    echo "scale $scale: the window's content at $content, the panel at $panel"
    status=1
    if [ -z "$panel" ]; then
        echo "FAIL: the compositor shows no panel of the example's"
    elif [ "$panel" != "$above" ]; then
        echo "FAIL: the panel does not cover the window above its buttons"
    else
        # The compositor's picture of the whole output, cut to the panel's own surface; the
        # triangle turns edge-on now and then, so a few pictures may be needed.
        for _ in $(seq 1 10); do
            sleep 1
            rm -f "$shots"/wayland-screenshot-*.png
            weston-screenshooter >/dev/null 2>&1
            shot=$(ls "$shots"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
            [ -n "$shot" ] || { echo "FAIL: no screenshot"; break; }
            convert "$shot" -alpha off -crop "$panel" +repage "ppm:$shots/panel.ppm"
            if "$5" --picture "$shots/panel.ppm" >"$shots/check.out" 2>&1; then
                status=0
                break
            fi
        done
        cat "$shots/check.out"
    fi
    stop "the example" example || status=1
    exit "$status"
    ;;
clean)
    rm -rf "$work"
    ;;
*)
    echo "unknown step $step"
    exit 2
    ;;
esac
