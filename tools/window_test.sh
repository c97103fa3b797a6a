#!/usr/bin/env bash
# PLANDOR's window as a desktop program, driven through real X input on a virtual display:
# close requests never lose work, termination keeps the unsaved drawing, the cursor can
# leave the window, F11 goes to full screen and back exactly, the window keeps its
# smallest size, and a machine without sound prints nothing. Each case runs without a
# window manager and, where openbox is installed, under it. Skipped where Xvfb or the
# driving tool is missing.
#
#     tools/window_test.sh build/plandor build/window_drive
set -u
# a sanitizer build checks leaks at the end of the run: not those of the system libraries
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/window_leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
binary=$1
drive=${2:-}
if ! command -v Xvfb > /dev/null || [ -z "$drive" ] || [ ! -x "$drive" ]; then
    echo "Xvfb or the X driving tool not found; skipped"
    exit 0
fi
root=$(mktemp -d)
. "$(dirname "$0")/start_xvfb.sh"
if ! start_xvfb 1920x1080x24; then
    echo "the virtual display did not start"
    exit 1
fi
program=
wm=
cleanup() {
    [ -n "$program" ] && kill -KILL "$program" 2> /dev/null
    [ -n "$wm" ] && kill "$wm" 2> /dev/null
    kill "$xvfb" 2> /dev/null
    rm -rf "$root"
}
trap cleanup EXIT
sleep 1
failures=0
context=

fail() {
    echo "FAIL ($context): $*"
    failures=$((failures + 1))
}

x() { "$drive"; }  # commands on standard input, answers on standard output

# start DIR [ENV...]: the program in its window, working in DIR, past the title screen
start() {
    local dir=$1
    shift
    mkdir -p "$dir"
    env "$@" "$binary" --dir "$dir" > "$dir/out.txt" 2>&1 &
    program=$!
    for _ in $(seq 50); do
        [ "$(echo "find PLANDOR" | x)" != 0 ] && break
        sleep 0.1
    done
    sleep 0.5
    read -r wx wy ww wh <<< "$(echo "geometry PLANDOR" | x)"
    scale=$((ww / 640))
    # the screen pixel (X, Y) as root coordinates, for a window showing it at whole scale
    printf 'move %d %d\nkey space\nsleep 600\n' $((wx + 320 * scale)) $((wy + 200 * scale)) | x
}

at() { echo "$((wx + $1 * scale)) $((wy + $2 * scale))"; }

# pixels of a colour on the prompt's second line (x 10..250, y 418..425 of the screen),
# where QU asks (yellow) and the start's notices stand (white)
question_pixels() {
    echo "count PLANDOR $((10 * scale)) $((418 * scale)) $((240 * scale)) $((8 * scale)) ${1:-FFFF55}" | x
}

alive() { kill -0 "$program" 2> /dev/null; }

# ends the program with QU's answers N, Q, and returns its status
quit_without_saving() {
    printf 'key n\nsleep 300\nkey q\n' | x
    for _ in $(seq 50); do
        alive || break
        sleep 0.1
    done
    if alive; then
        fail "QU did not end the run"
        kill -KILL "$program"
    fi
    wait "$program" 2> /dev/null
    local status=$?
    program=
    return $status
}

draw_line() {  # from screen pixel (X1, Y1) to (X2, Y2), then the chain ends
    printf 'move %s\nclick 1\nmove %s\nclick 1\nclick 2\nsleep 300\n' "$(at "$1" "$2")" "$(at "$3" "$4")" | x
}

case_close_twice() {
    start "$root/$context-close"
    draw_line 100 100 300 200
    printf 'close PLANDOR\nsleep 500\n' | x
    [ "$(question_pixels)" -gt 0 ] || fail "the first close request asked nothing"
    printf 'key n\nsleep 300\nkey c\nsleep 300\n' | x
    alive || fail "answering C ended the run"
    draw_line 100 300 300 300
    printf 'close PLANDOR\nsleep 300\nclose PLANDOR\nsleep 500\n' | x
    alive || { fail "a second close request ended the run"; program=; return; }
    [ "$(question_pixels)" -gt 0 ] || fail "the second close request asked nothing"
    quit_without_saving || fail "QU's Q ended with status $?"
}

case_close_during_question() {
    local dir="$root/$context-question"
    start "$dir"
    draw_line 100 100 300 200
    printf 'close PLANDOR\nsleep 500\nclose PLANDOR\nsleep 500\n' | x
    alive || { fail "a close request at the save question ended the run"; program=; return; }
    # Y: the save's name dialogue; a close request there leaves it alone as well
    printf 'key y\nsleep 400\nclose PLANDOR\nsleep 400\ntype KEPT\nkey Return\nsleep 600\n' | x
    alive || { fail "a close request at the save's name ended the run"; program=; return; }
    printf 'close PLANDOR\nsleep 400\nkey q\n' | x
    for _ in $(seq 50); do
        alive || break
        sleep 0.1
    done
    alive && { fail "Q did not end the run"; kill -KILL "$program"; }
    program=
    [ -n "$(find "$dir" -maxdepth 1 -iname kept.dwg)" ] || fail "the drawing was not saved as KEPT.DWG"
}

case_close_over_menu_bar() {
    start "$root/$context-bar"
    draw_line 100 100 300 200
    # up and out of the window: the pointer stops at the menu bar's edge, which lights up
    for _ in $(seq 40); do echo "rmove 0 -20"; done | x
    printf 'close PLANDOR\nsleep 600\n' | x
    [ "$(question_pixels)" -gt 0 ] || fail "a close request while the menu bar waited showed nothing"
    quit_without_saving || fail "QU's Q ended with status $?"
}

case_cursor_leaves() {
    start "$root/$context-leave"
    for _ in $(seq 40); do echo "rmove 0 -20"; done | x
    read -r cx cy <<< "$(echo where | x)"
    [ "$cy" -lt "$wy" ] || fail "the cursor stayed in the window (y $cy, window top $wy)"
    # back in: the program's pointer follows again, and the menu bar lets go of it
    printf 'move %s\nsleep 300\n' "$(at 320 300)" | x
    read -r cx cy <<< "$(echo where | x)"
    [ "$cx $cy" = "$(at 320 300)" ] || fail "the cursor did not come back where it was put ($cx $cy)"
    quit_program
}

quit_program() {
    printf 'type QU\nsleep 300\n' | x
    quit_without_saving || fail "QU's Q ended with status $?"
}

case_full_screen() {
    start "$root/$context-full"
    draw_line 100 100 300 200
    printf 'move %s\nsleep 300\n' "$(at 200 250)" | x
    local before yellow_before
    before="$wx $wy $ww $wh"
    yellow_before=$(echo "count PLANDOR 0 0 $ww $wh FFFF55" | x)
    printf 'key F11\nsleep 1000\n' | x
    read -r fx fy fw fh <<< "$(echo "geometry PLANDOR" | x)"
    [ "$fw $fh" = "1920 1080" ] || fail "full screen is ${fw}x${fh}"
    # letterboxed: 2x, centred, the bars black
    local yellow_full
    yellow_full=$(echo "count PLANDOR 320 60 1280 960 FFFF55" | x)
    [ "$yellow_full" = "$yellow_before" ] || fail "the full screen shows $yellow_full yellow pixels, the window $yellow_before"
    [ "$(echo "count PLANDOR 0 0 320 1080 000000" | x)" = $((320 * 1080)) ] || fail "the left bar is not black"
    read -r px py <<< "$(echo where | x)"
    [ "$(((px - 320) / 2)) $(((py - 60) / 2))" = "200 250" ] || fail "the cursor left the pointer in full screen ($px $py)"
    printf 'key F11\nsleep 1000\n' | x
    read -r wx wy ww wh <<< "$(echo "geometry PLANDOR" | x)"
    [ "$wx $wy $ww $wh" = "$before" ] || fail "the window came back as $wx $wy $ww $wh, not $before"
    read -r px py <<< "$(echo where | x)"
    [ "$(((px - wx) / scale)) $(((py - wy) / scale))" = "200 250" ] || fail "the cursor came back at $px $py, not on the pointer"
    [ "$(echo "count PLANDOR 0 0 $ww $wh FFFF55" | x)" = "$yellow_before" ] || fail "the picture changed"
    quit_program
}

case_smallest_size() {
    start "$root/$context-small"
    printf 'resize PLANDOR 300 200\nsleep 800\n' | x
    read -r _ _ sw sh <<< "$(echo "geometry PLANDOR" | x)"
    [ "$sw" -ge 640 ] && [ "$sh" -ge 480 ] || fail "the window shrank to ${sw}x${sh}"
    quit_program
}

case_signal_keeps_drawing() {
    local dir="$root/$context-signal"
    start "$dir"
    draw_line 100 100 300 200
    kill -TERM "$program"
    for _ in $(seq 50); do
        alive || break
        sleep 0.1
    done
    alive && { fail "the window did not end on SIGTERM"; kill -KILL "$program"; }
    wait "$program" 2> /dev/null
    program=
    [ -f "$dir/UNTITLED.DWG.recovered" ] || fail "no recovery file after SIGTERM"
    # the next start says so on the terminal and offers it on the prompt lines
    start "$dir"
    grep -q "UNTITLED.DWG.recovered" "$dir/out.txt" || fail "the next start did not mention the recovery file"
    [ "$(question_pixels)" -gt 0 ] || fail "the next start did not offer the recovered drawing on the prompt lines"
    kill -HUP "$program"
    wait "$program" 2> /dev/null
    program=
}

case_quiet_start() {
    local dir="$root/$context-quiet"
    start "$dir"
    # a refused save name beeps; Esc ends its message
    printf 'type DS\nsleep 300\ntype TOOLONGNAME\nkey Return\nsleep 500\nkey Escape\nsleep 300\n' | x
    quit_program
    [ ! -s "$dir/out.txt" ] || fail "the run printed: $(head -3 "$dir/out.txt")"
}

# Ctrl+Z takes the line back, Ctrl+Y brings it again
case_undo_keys() {
    start "$root/$context-undo"
    draw_line 100 150 300 150
    local line="count PLANDOR $((150 * scale)) $((148 * scale)) $((100 * scale)) $((5 * scale)) FFFFFF"
    [ "$(echo "$line" | x)" -gt 0 ] || fail "the line to take back was not drawn"
    printf 'keydown Control_L\nkey z\nkeyup Control_L\nsleep 500\n' | x
    [ "$(echo "$line" | x)" = 0 ] || fail "Ctrl+Z left the line on the screen"
    printf 'keydown Control_L\nkey y\nkeyup Control_L\nsleep 500\n' | x
    [ "$(echo "$line" | x)" -gt 0 ] || fail "Ctrl+Y did not bring the line back"
    quit_program
}

run_cases() {
    case_close_twice
    case_close_during_question
    case_close_over_menu_bar
    case_cursor_leaves
    case_full_screen
    case_signal_keeps_drawing
    case_quiet_start
    case_undo_keys
}

context="no window manager"
run_cases
if command -v openbox > /dev/null; then
    openbox > /dev/null 2>&1 &
    wm=$!
    sleep 1
    context=openbox
    run_cases
    case_smallest_size
else
    echo "openbox not found; the cases under a window manager are skipped"
fi
if [ $failures -gt 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "the window behaved as a desktop program"
