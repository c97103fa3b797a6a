#!/usr/bin/env bash
# What the window costs while the user thinks, and how soon it shows its first picture:
# PLANDOR runs on a virtual display (no window manager); the time from start to the first
# picture is taken RUNS times; then, past the title screen at the drawing screen, the CPU
# time of the process and the wake-ups of all its threads (context switches, voluntary and
# not) over SECONDS without input.
#
#     tools/window_idle.sh build/plandor build/window_drive [SECONDS] [RUNS]
set -u
binary=$(realpath "$1")
drive=$(realpath "$2")
seconds=${3:-30}
runs=${4:-10}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
display=:$((500 + RANDOM % 400))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
program=
trap '[ -n "$program" ] && kill $program 2> /dev/null; kill $xvfb 2> /dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display
cc -O2 -o "$work/first_frame" "$here/bench/first_frame.c" -lX11 || exit 1

echo "first picture (ms from start), $runs runs:"
for run in $(seq "$runs"); do
    mkdir -p "$work/run$run"
    SDL_AUDIODRIVER=dummy "$work/first_frame" "$work/pid" PLANDOR "$binary" --dir "$work/run$run" 2> /dev/null
    program=$(cat "$work/pid")
    kill -TERM "$program" 2> /dev/null
    while kill -0 "$program" 2> /dev/null; do sleep 0.05; done  # its window goes with it
    sleep 0.2
    program=
done | tee "$work/first.txt"
sort -n "$work/first.txt" | awk '{ v[NR] = $1 } END { printf "first picture: median %.1f ms, min %.1f, max %.1f\n", v[int((NR + 1) / 2)], v[1], v[NR] }'

mkdir -p "$work/idle"
"$binary" --dir "$work/idle" > "$work/out.txt" 2>&1 &
program=$!
sleep 2
read -r wx wy ww wh <<< "$(echo "geometry PLANDOR" | "$drive")"
printf 'move %d %d\nkey space\nsleep 1500\n' "$((wx + ww / 2))" "$((wy + wh / 3))" | "$drive"
sleep 1

ticks() { awk '{ print $14 + $15 }' "/proc/$program/stat"; }
switches() { cat /proc/"$program"/task/*/status | awk '/ctxt_switches/ { s += $2 } END { print s }'; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
s0=$(switches)
sleep "$seconds"
t1=$(ticks)
s1=$(switches)
threads=$(awk '/^Threads/ { print $2 }' "/proc/$program/status")
awk -v t=$((t1 - t0)) -v hz="$hz" -v s="$seconds" -v w=$((s1 - s0)) -v threads="$threads" \
    'BEGIN { printf "idle %d s at the drawing screen: %.3f %% of a core, %.1f wake-ups a second, %d threads\n", s, 100 * t / hz / s, w / s, threads }'
