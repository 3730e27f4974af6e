#!/bin/sh
# Runs a test program on an X server of its own where the window read-back cannot share memory
# with the server: "absent", a server started without the MIT-SHM extension; "refused", a server
# reached over TCP, which offers MIT-SHM but cannot attach this process's segments (it treats the
# connection as a remote client's). BATEAU_TEST_MITSHM tells the program which.
# Usage: without-shared-memory.sh <absent|refused> <program> [arguments]
set -u
kind="$1"
shift
number=$(( 200 + $$ % 500 ))
while [ -e "/tmp/.X${number}-lock" ]; do number=$((number + 1)); done
case "$kind" in
absent)
    Xvfb ":$number" -screen 0 1024x768x24 +extension GLX -extension MIT-SHM -nolisten tcp >/dev/null 2>&1 &
    display=":$number" ;;
refused)
    # Only the local host may connect (the server's default host list); no cookie is needed.
    Xvfb ":$number" -screen 0 1024x768x24 +extension GLX -listen tcp >/dev/null 2>&1 &
    display="127.0.0.1:$number" ;;
*)
    echo "without-shared-memory.sh: absent or refused, not $kind" >&2
    exit 2 ;;
esac
server=$!
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X${number}" ] && break
    sleep 0.1
done
DISPLAY="$display" BATEAU_TEST_MITSHM="$kind" LIBGL_ALWAYS_SOFTWARE=1 "$@"
status=$?
kill "$server"
wait "$server" 2>/dev/null
exit $status
