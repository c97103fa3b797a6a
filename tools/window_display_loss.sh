#!/usr/bin/env bash
# The window's display lost mid-session keeps the unsaved drawing: a virtual display killed
# under a drawn line ends the run with the line in the recovery file, and a display that
# stops answering lets the first SIGTERM end the run, with the recovery written, at once.
# Every step waits for what it can see (a pixel, the process, a file) up to a deadline.
# Skipped where Xvfb or the driving tool is missing.
#
#     tools/window_display_loss.sh build/plandor build/window_drive
set -u
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/window_leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
binary=$1
drive=${2:-}
if ! command -v Xvfb > /dev/null || [ -z "$drive" ] || [ ! -x "$drive" ]; then
    echo "Xvfb or the X driving tool not found; skipped"
    exit 0
fi
. "$(dirname "$0")/start_xvfb.sh"
root=$(mktemp -d)
program=
xvfb=
cleanup() {
    [ -n "$program" ] && kill -KILL "$program" 2> /dev/null
    if [ -n "$xvfb" ]; then
        kill -CONT "$xvfb" 2> /dev/null
        kill -KILL "$xvfb" 2> /dev/null
    fi
    rm -rf "$root"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
x() { "$drive"; }
alive() { kill -0 "$program" 2> /dev/null; }

# until TENTHS COMMAND...: true as soon as the command succeeds, false after TENTHS tenths
until_true() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
window_shown() { [ "$(echo "find PLANDOR" | x)" != 0 ]; }
# pixels of a colour in the screen's rectangle (X, Y, W, H), at the window's scale
pixels() { echo "count PLANDOR $(($1 * scale)) $(($2 * scale)) $(($3 * scale)) $(($4 * scale)) $5" | x; }
command_prompt() { [ "$(pixels 10 410 110 8 FFFF55)" -gt 0 ]; }   # "Enter Command", past the title
line_drawn() { [ "$(pixels 110 105 80 40 FFFFFF)" -gt 40 ]; }      # the line from (100, 100) to (200, 150)
ended() { ! alive; }
at() { echo "$((wx + $1 * scale)) $((wy + $2 * scale))"; }

# start DIR: a display, the program in its window working in DIR, a line drawn and stored
start_and_draw() {
    local dir=$1
    mkdir -p "$dir"
    start_xvfb 1280x1024x24 || { fail "the virtual display did not start"; return 1; }
    "$binary" --dir "$dir" > "$dir/out.txt" 2>&1 &
    program=$!
    until_true 100 window_shown || { fail "no window on $DISPLAY: $(cat "$dir/out.txt")"; return 1; }
    read -r wx wy ww wh <<< "$(echo "geometry PLANDOR" | x)"
    scale=$((ww / 640))
    printf 'move %s\n' "$(at 320 200)" | x
    until_true 100 eval 'echo "key space" | x > /dev/null; command_prompt' || { fail "the title did not end"; return 1; }
    printf 'move %s\nclick 1\nmove %s\nclick 1\n' "$(at 100 100)" "$(at 200 150)" | x
    until_true 100 line_drawn || { fail "the line was not drawn"; return 1; }
}

# the number of lines in a drawing file (its first two bytes, little-endian)
lines_in() { od -An -tu2 -N2 "$1" | tr -d ' '; }

# finish DIR WHAT STATUS: the run ended in time with the status, the line kept
finish() {
    local dir=$1 what=$2 expected=$3
    if ! until_true 50 ended; then
        fail "$what: the run did not end"
        kill -KILL "$program"
    fi
    wait "$program"
    local status=$?
    program=
    [ "$status" -eq "$expected" ] || fail "$what: the run ended with status $status, not $expected"
    if [ -f "$dir/UNTITLED.DWG.recovered" ]; then
        [ "$(lines_in "$dir/UNTITLED.DWG.recovered")" = 1 ] || fail "$what: the recovery file does not hold the line"
    else
        fail "$what: no recovery file"
    fi
    grep -q "UNTITLED.DWG.recovered" "$dir/out.txt" || fail "$what: nothing said where the drawing went: $(cat "$dir/out.txt")"
}

# The display dies (a crash, an X restart): the run ends and keeps the line.
if start_and_draw "$root/killed"; then
    kill -KILL "$xvfb"
    wait "$xvfb" 2> /dev/null
    xvfb=
    finish "$root/killed" "the display killed" 1
    grep -q "the display was lost" "$root/killed/out.txt" || fail "the end did not say the display was lost"
fi
[ -n "$program" ] && { kill -KILL "$program"; program=; }
[ -n "$xvfb" ] && { kill -KILL "$xvfb"; xvfb=; }

# The display stops answering: the first SIGTERM ends the run within a second.
if start_and_draw "$root/stopped"; then
    kill -STOP "$xvfb"
    # a frame the program sends to the stopped display: it now waits on it
    printf 'move %s\n' "$(at 300 300)" | x > /dev/null 2>&1 &
    kill -TERM "$program"
    started=$(date +%s%N)
    finish "$root/stopped" "SIGTERM with the display stopped" 143
    took=$((($(date +%s%N) - started) / 1000000))
    [ "$took" -lt 2000 ] || fail "SIGTERM with the display stopped took $took ms"
fi

[ "$failures" -eq 0 ] || exit 1
echo "display loss as expected"
