#!/bin/sh
# A program that shuts down while the window layer is still loading the GL driver and listing the
# pixel formats on its thread waits for that work in Shutdown and ends cleanly, at whichever moment of that work it does: right away,
# while the driver's libraries load, while the table is described, after it is done. Each moment is
# tried several times, since where the thread stands then varies from run to run.
# Usage: shutdown-while-preparing.sh <vcl_shutdown_while_preparing>
set -u
helper="$1"
failures=0
for milliseconds in 0 1 2 5 10 20 30 40 50 60 70 80 90 100 120 150 200; do
    for run in 1 2 3 4; do
        timeout 20 "$helper" "$milliseconds" >/dev/null 2>&1
        status=$?
        if [ "$status" -ne 0 ]; then
            [ "$status" -eq 124 ] && status="none: it had not ended after 20 s"
            [ "$status" = 3 ] && status="3: Shutdown returned before the pixel formats were ready"
            echo "FAIL: shut down $milliseconds ms after Initialize, run $run: status $status"
            failures=$((failures + 1))
        fi
    done
done
[ "$failures" -eq 0 ] && echo "PASS: every run ended with status 0"
exit "$failures"
