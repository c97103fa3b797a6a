#!/usr/bin/env bash
# Measures what moving the pointer costs the window: PLANDOR runs on a virtual display
# (with openbox as the window manager when it is installed), the pointer is moved to and
# fro at a given rate for some seconds, and the process's CPU time over that stretch is
# printed as a share of one core; once with the pointer alone, once with a rubber band.
#
#     tools/window_cpu.sh build/plandor build/window_drive [SECONDS]
set -u
binary=$1
drive=$2
seconds=${3:-10}
work=$(mktemp -d)
. "$(dirname "$0")/start_xvfb.sh"
if ! start_xvfb 1920x1080x24; then
    echo "the virtual display did not start"
    exit 1
fi
wm=
trap 'kill $program $wm $xvfb 2> /dev/null; rm -rf "$work"' EXIT
sleep 1
if command -v openbox > /dev/null; then
    openbox > /dev/null 2>&1 &
    wm=$!
    sleep 1
fi
SDL_AUDIODRIVER=dummy "$binary" --dir "$work" > "$work/out.txt" 2>&1 &
program=$!
sleep 3
read -r wx wy ww wh <<< "$(echo "geometry PLANDOR" | "$drive")"
cx=$((wx + ww / 2))
cy=$((wy + wh / 3))

# utime + stime of the program, in clock ticks
ticks() { awk '{ print $14 + $15 }' "/proc/$program/stat"; }
hz=$(getconf CLK_TCK)

measure() {  # label rate
    local before after
    before=$(ticks)
    if [ "$2" -gt 0 ]; then
        echo "wiggle $2 $seconds" | "$drive"
    else
        sleep "$seconds"
    fi
    after=$(ticks)
    awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v label="$1" -v rate="$2" \
        'BEGIN { printf "%-28s %4d moves/s  %5.1f %% of a core\n", label, rate, 100 * t / hz / s }'
}

# past the title screen, the cursor in the drawing area
printf 'move %d %d\nkey space\nsleep 1500\n' "$cx" "$cy" | "$drive"
echo "threads: $(awk '/^Threads/ { print $2 }' "/proc/$program/status")  window: ${ww}x${wh}  wm: ${wm:+openbox}"
measure "idle (no moves)" 0
measure "pointer" 33
measure "pointer" 120
printf 'click 1\nsleep 300\nrmove 40 30\nsleep 300\n' | "$drive"
measure "pointer with rubber band" 33
measure "pointer with rubber band" 120
