#!/usr/bin/env bash
# Opens PLANDOR's window on a virtual display: it must start, show its title screen, and
# end at once when it is terminated. Each step waits for what it can see (the window, its
# picture read back from the display, the process's end) until a deadline, never a fixed
# time. Skipped where Xvfb or the X driving tool is missing.
#
#     tools/window_smoke.sh build/plandor build/window_drive
set -u
# a sanitizer build checks leaks at the end of the run: not those of the system libraries
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/window_leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
binary=$1
drive=${2:-}
if ! command -v Xvfb > /dev/null || [ -z "$drive" ] || [ ! -x "$drive" ]; then
    echo "Xvfb or the X driving tool not found; skipped"
    exit 0
fi
patience=${PLANDOR_WINDOW_PATIENCE:-20000}  # milliseconds
work=$(mktemp -d)
. "$(dirname "$0")/start_xvfb.sh"
if ! start_xvfb 1400x1000x24; then
    echo "the virtual display did not start"
    exit 1
fi
program=
# only the test's own shell cleans up, not a child forked off it
trap '[ "$BASHPID" = $$ ] && { [ -n "$program" ] && kill -KILL $program 2> /dev/null; kill $xvfb 2> /dev/null; rm -rf "$work"; }' EXIT
SDL_AUDIODRIVER=dummy "$binary" --dir "$work" > "$work/out.txt" 2>&1 &
program=$!
ask() { echo "$*" | "$drive"; }

# the window comes up and shows the title screen's grey
if [ "$(ask "waitfind PLANDOR $patience")" = 0 ] ||
    [ "$(ask "waitcount PLANDOR 20 20 100 100 AAAAAA eq 10000 $patience")" != 10000 ]; then
    if ! kill -0 $program 2> /dev/null; then
        wait $program
        echo "the window closed by itself (status $?):"
    else
        echo "the window showed no title screen:"
    fi
    cat "$work/out.txt"
    exit 1
fi

# terminated, it ends before the deadline
bash -c 'sleep "$1"; kill -KILL "$2"' watchdog $((patience / 1000)) $program > /dev/null 2>&1 &
watchdog=$!
disown $watchdog  # no notice when it is ended
kill -TERM $program
wait $program
status=$?
program=
if ! kill -KILL $watchdog 2> /dev/null; then
    echo "the window did not end when told to"
    exit 1
fi
if [ $status -ne 0 ] && [ $status -ne 143 ]; then
    echo "the window ended with status $status:"
    cat "$work/out.txt"
    exit 1
fi
echo "the window opened and ended when terminated"
