#!/usr/bin/env bash
# Opens PLANDOR's window on a virtual display for a few seconds: it must start, stay up,
# and end at once when it is terminated. Skipped where Xvfb is missing.
set -u
# a sanitizer build checks leaks at the end of the run: not those of the system libraries
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/window_leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
binary=$1
if ! command -v Xvfb > /dev/null; then
    echo "Xvfb not found; skipped"
    exit 0
fi
work=$(mktemp -d)
. "$(dirname "$0")/start_xvfb.sh"
if ! start_xvfb 1400x1000x24; then
    echo "the virtual display did not start"
    exit 1
fi
trap 'kill $xvfb 2> /dev/null; rm -rf "$work"' EXIT
sleep 1
SDL_AUDIODRIVER=dummy "$binary" --dir "$work" > "$work/out.txt" 2>&1 &
program=$!
sleep 3
if ! kill -0 $program 2> /dev/null; then
    wait $program
    echo "the window closed by itself (status $?):"
    cat "$work/out.txt"
    exit 1
fi
kill -TERM $program
for _ in $(seq 50); do
    kill -0 $program 2> /dev/null || break
    sleep 0.1
done
if kill -0 $program 2> /dev/null; then
    kill -KILL $program
    echo "the window did not end when told to"
    exit 1
fi
wait $program
status=$?
if [ $status -ne 0 ] && [ $status -ne 143 ]; then
    echo "the window ended with status $status:"
    cat "$work/out.txt"
    exit 1
fi
echo "the window opened and ended when terminated"
