#!/usr/bin/env bash
# PLANDOR's window as a desktop program, driven through real X input on a virtual display:
# close requests never lose work, termination keeps the unsaved drawing, a burst of clicks
# keeps each click's place, the cursor can leave the window, F11 goes to full screen and
# back exactly, the window keeps its smallest size, and a machine without sound prints nothing. Each case runs without a
# window manager and, where openbox is installed, under it. Skipped where Xvfb or the
# driving tool is missing.
#
# No step waits a fixed time: each waits for what it can see (pixels read back from the
# display, the window's name or geometry, the cursor, a file, the process) until a deadline
# that only a hang or a fault reaches, so a loaded machine makes the test slower, never wrong.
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
# the deadline of every wait, in milliseconds
patience=${PLANDOR_WINDOW_PATIENCE:-20000}
root=$(mktemp -d)
. "$(dirname "$0")/start_xvfb.sh"
if ! start_xvfb 1920x1080x24; then
    echo "the virtual display did not start"
    exit 1
fi
program=
wm=
cleanup() {
    [ "$BASHPID" = $$ ] || return  # a child forked off the test (a watchdog killed before it started) cleans nothing
    [ -n "$program" ] && kill -KILL "$program" 2> /dev/null
    [ -n "$wm" ] && kill "$wm" 2> /dev/null
    kill "$xvfb" 2> /dev/null
    rm -rf "$root"
}
trap cleanup EXIT
failures=0
context=

fail() {
    echo "FAIL ($context): $*"
    failures=$((failures + 1))
}

x() { "$drive"; }          # commands on standard input, answers on standard output
ask() { echo "$*" | x; }   # one command, its answer

alive() { kill -0 "$program" 2> /dev/null; }

# waits for the program to end, at most the deadline (then it is killed); returns its status
wait_exit() {
    local watchdog status
    bash -c 'sleep "$1"; kill -KILL "$2"' watchdog $((patience / 1000)) "$program" > /dev/null 2>&1 &
    watchdog=$!
    disown "$watchdog"  # no notice when it is ended
    wait "$program" 2> /dev/null
    status=$?
    kill -KILL "$watchdog" 2> /dev/null
    program=
    return $status
}

# waits until the file exists, at most the deadline
wait_file() {
    local end=$((SECONDS + patience / 1000))
    while [ ! -e "$1" ] && [ $SECONDS -le $end ]; do
        sleep 0.02  # the interval between two looks
    done
    [ -e "$1" ]
}

# the screen pixel (X, Y) as root coordinates, for a window showing it at whole scale
at() { echo "$((wx + $1 * scale)) $((wy + $2 * scale))"; }

# waitcount over a rectangle of screen pixels: X Y W H COLOUR OP N
screen_count() {
    ask "waitcount PLANDOR $(($1 * scale)) $(($2 * scale)) $(($3 * scale)) $(($4 * scale)) $5 $6 $7 $patience"
}
# the prompt's second line (x 10..250, y 418..425), where QU asks (yellow) and the start's
# notices stand (white)
question_pixels() { screen_count 10 418 240 8 "$@"; }
# the command line, where "Enter Command" stands in yellow
command_pixels() { screen_count 10 410 120 8 FFFF55 "$@"; }
# the menu bar's text, yellow while the bar is active
bar_pixels() { screen_count 10 4 400 8 FFFF55 "$@"; }

# start DIR [ENV...]: the program in its window, working in DIR, past the title screen
start() {
    local dir=$1
    shift
    mkdir -p "$dir"
    rundir=$dir
    env "$@" "$binary" --dir "$dir" > "$dir/out.txt" 2>&1 &
    program=$!
    [ "$(ask "waitfind PLANDOR $patience")" != 0 ] || { fail "no window came up"; return 1; }
    # the title screen on the display (its grey inside the frame), or on a slow start the
    # screen after it, once the title's own seconds have passed
    local end=$((SECONDS + patience / 1000)) shown=
    while [ $SECONDS -le $end ]; do
        read -r wx wy ww wh <<< "$(ask "geometry PLANDOR")"
        scale=$((ww / 640))
        [ "$scale" -ge 1 ] || scale=1
        if [ "$(ask "count PLANDOR 20 20 100 100 AAAAAA")" = 10000 ]; then
            shown=title
            break
        fi
        if [ "$(ask "count PLANDOR $((10 * scale)) $((410 * scale)) $((120 * scale)) $((8 * scale)) FFFF55")" -gt 0 ]; then
            shown=screen
            break
        fi
        sleep 0.02  # the interval between two looks
    done
    [ -n "$shown" ] || { fail "the title screen did not show (window: $wx $wy ${ww}x${wh})$(said)"; return 1; }
    printf 'move %s\n' "$(at 320 200)" | x
    [ "$(ask "waitfocus PLANDOR $patience")" = 1 ] || fail "the window does not get the keys"
    if [ $shown = title ]; then
        ask "key space" > /dev/null
    fi
    [ "$(command_pixels gt 0)" -gt 0 ] || { fail "the title screen did not give way"; return 1; }
}

# QU's questions one after the other: the second line changes under each answer
answer() {  # KEY: waits for a question, answers it, and for the line to change
    local shown
    shown=$(question_pixels FFFF55 gt 0)
    [ "$shown" -gt 0 ] || { fail "no question to answer $1"; return 1; }
    ask "key $1" > /dev/null
    [ "$(question_pixels FFFF55 ne "$shown")" != "$shown" ] || { fail "the answer $1 changed nothing"; return 1; }
}

# ends the program with QU's answers N, Q, and returns its status
quit_without_saving() {
    answer n || return 1
    ask "key q" > /dev/null
    wait_exit
}

quit_program() {
    ask "type QU" > /dev/null
    quit_without_saving || fail "QU's Q ended with status $?$(said)"
}

# what the run printed, for a failure's message
said() { [ -s "$rundir/out.txt" ] && printf ': %s' "$(head -c 400 "$rundir/out.txt" | tr '\n' ' ')"; }

line_pixels() {  # X Y W H OP N: white pixels of a rectangle, waited for
    screen_count "$1" "$2" "$3" "$4" FFFFFF "$5" "$6"
}

draw_line() {  # from screen pixel (X1, Y1) to (X2, Y2), then the chain ends
    printf 'move %s\nclick 1\nmove %s\nclick 1\nclick 2\n' "$(at "$1" "$2")" "$(at "$3" "$4")" | x
    # the line is on the screen and the title says the drawing has changed
    local name
    name=$(ask "waitname PLANDOR PLANDOR - UNTITLED.DWG * $patience")
    [ "$name" = "PLANDOR - UNTITLED.DWG *" ] || fail "the title after a line is \"$name\""
}

case_close_twice() {
    start "$root/$context-close" || return
    draw_line 100 100 300 200
    ask "close PLANDOR" > /dev/null
    [ "$(question_pixels FFFF55 gt 0)" -gt 0 ] || fail "the first close request asked nothing"
    answer n
    answer c
    alive || fail "answering C ended the run"
    [ "$(question_pixels FFFF55 eq 0)" = 0 ] || fail "C left the question on the screen"
    draw_line 100 300 300 300
    printf 'close PLANDOR\nclose PLANDOR\n' | x
    [ "$(question_pixels FFFF55 gt 0)" -gt 0 ] || fail "the second close request asked nothing"
    quit_without_saving || fail "QU's Q ended with status $?$(said)"
}

case_close_during_question() {
    local dir="$root/$context-question"
    start "$dir" || return
    draw_line 100 100 300 200
    printf 'close PLANDOR\nclose PLANDOR\n' | x
    # Y: the save's name dialogue; a close request there leaves it alone as well
    answer y || return
    printf 'close PLANDOR\ntype KEPT\nkey Return\n' | x
    wait_file "$dir/KEPT.DWG" || fail "the drawing was not saved as KEPT.DWG"
    [ "$(ask "waitname PLANDOR PLANDOR - KEPT.DWG $patience")" = "PLANDOR - KEPT.DWG" ] ||
        fail "the title does not name the saved drawing"
    [ "$(question_pixels FFFF55 gt 0)" -gt 0 ] || fail "no (Q)uit or (C)ontinue after the save"
    printf 'close PLANDOR\nkey q\n' | x
    wait_exit || fail "Q ended with status $?$(said)"
}

case_close_over_menu_bar() {
    start "$root/$context-bar" || return
    draw_line 100 100 300 200
    # up and out of the window: the pointer stops at the menu bar's edge, which lights up
    for _ in $(seq 40); do echo "rmove 0 -20"; done | x
    [ "$(bar_pixels gt 0)" -gt 0 ] || fail "the menu bar did not light up"
    ask "close PLANDOR" > /dev/null
    [ "$(question_pixels FFFF55 gt 0)" -gt 0 ] || fail "a close request while the menu bar waited showed nothing"
    quit_without_saving || fail "QU's Q ended with status $?$(said)"
}

case_cursor_leaves() {
    start "$root/$context-leave" || return
    for _ in $(seq 40); do echo "rmove 0 -20"; done | x
    [ "$(bar_pixels gt 0)" -gt 0 ] || fail "the menu bar did not light up"
    read -r cx cy <<< "$(ask where)"
    [ "$cy" -lt "$wy" ] || fail "the cursor stayed in the window (y $cy, window top $wy)"
    # back in: the menu bar lets go of the pointer, and the cursor stays where it was put
    printf 'move %s\n' "$(at 320 300)" | x
    [ "$(bar_pixels eq 0)" = 0 ] || fail "the menu bar kept the pointer"
    read -r cx cy <<< "$(ask where)"
    [ "$cx $cy" = "$(at 320 300)" ] || fail "the cursor did not come back where it was put ($cx $cy)"
    quit_program
}

case_full_screen() {
    start "$root/$context-full" || return
    draw_line 100 100 300 200
    printf 'move %s\n' "$(at 200 250)" | x
    local before yellow_before yellow_full
    before="$wx $wy $ww $wh"
    yellow_before=$(ask "count PLANDOR 0 0 $ww $wh FFFF55")
    ask "key F11" > /dev/null
    read -r fx fy fw fh <<< "$(ask "waitgeometry PLANDOR 0 0 1920 1080 $patience")"
    [ "$fx $fy $fw $fh" = "0 0 1920 1080" ] || fail "full screen is ${fw}x${fh} at $fx $fy"
    # letterboxed: 2x, centred, the bars black
    yellow_full=$(ask "waitcount PLANDOR 320 60 1280 960 FFFF55 eq $yellow_before $patience")
    [ "$yellow_full" = "$yellow_before" ] || fail "the full screen shows $yellow_full yellow pixels, the window $yellow_before"
    [ "$(ask "waitcount PLANDOR 0 0 320 1080 000000 eq $((320 * 1080)) $patience")" = $((320 * 1080)) ] ||
        fail "the left bar is not black"
    read -r px py <<< "$(ask "waitwhere $((320 + 200 * 2)) $((60 + 250 * 2)) 2 2 $patience")"
    [ "$(((px - 320) / 2)) $(((py - 60) / 2))" = "200 250" ] || fail "the cursor left the pointer in full screen ($px $py)"
    ask "key F11" > /dev/null
    read -r wx wy ww wh <<< "$(ask "waitgeometry PLANDOR $before $patience")"
    [ "$wx $wy $ww $wh" = "$before" ] || fail "the window came back as $wx $wy $ww $wh, not $before"
    read -r px py <<< "$(ask "waitwhere $(at 200 250) $scale $scale $patience")"
    [ "$(((px - wx) / scale)) $(((py - wy) / scale))" = "200 250" ] || fail "the cursor came back at $px $py, not on the pointer"
    [ "$(ask "waitcount PLANDOR 0 0 $ww $wh FFFF55 eq $yellow_before $patience")" = "$yellow_before" ] ||
        fail "the picture changed"
    quit_program
}

# Under a window manager: asked for less than one whole screen, the window stays at it.
case_smallest_size() {
    start "$root/$context-small" || return
    ask "resize PLANDOR 300 200" > /dev/null
    read -r wx wy ww wh <<< "$(ask "waitgeometry PLANDOR 640 480 $patience")"
    [ "$ww" -ge 640 ] && [ "$wh" -ge 480 ] || fail "the window shrank to ${ww}x${wh}"
    scale=1
    quit_program
}

case_signal_keeps_drawing() {
    local dir="$root/$context-signal"
    start "$dir" || return
    draw_line 100 100 300 200
    kill -TERM "$program"
    wait_exit
    [ -f "$dir/UNTITLED.DWG.recovered" ] || fail "no recovery file after SIGTERM"
    # the next start says so on the terminal and offers it on the prompt lines
    start "$dir" || return
    [ "$(question_pixels FFFF55 gt 0)" -gt 0 ] || fail "the next start did not offer the recovered drawing on the prompt lines"
    grep -q "UNTITLED.DWG.recovered" "$dir/out.txt" || fail "the next start did not mention the recovery file"
    kill -HUP "$program"
    wait_exit
}

case_quiet_start() {
    local dir="$root/$context-quiet"
    start "$dir" || return
    # a refused save name beeps; Esc ends its message
    ask "type DS" > /dev/null
    [ "$(question_pixels FFFF55 gt 0)" -gt 0 ] || fail "DS asked for no name"
    printf 'type TOOLONGNAME\nkey Return\n' | x
    [ "$(screen_count 10 426 240 8 FFFF55 gt 0)" -gt 0 ] || fail "the long name was not refused"
    ask "key Escape" > /dev/null
    [ "$(screen_count 10 418 240 16 FFFF55 eq 0)" = 0 ] || fail "the refusal stayed"
    quit_program
    [ ! -s "$dir/out.txt" ] || fail "the run printed: $(head -3 "$dir/out.txt")"
}

# Ctrl+Z takes the line back, Ctrl+Y brings it again
case_undo_keys() {
    start "$root/$context-undo" || return
    draw_line 100 150 300 150
    [ "$(line_pixels 150 148 100 5 gt 0)" -gt 0 ] || fail "the line to take back was not drawn"
    printf 'keydown Control_L\nkey z\nkeyup Control_L\n' | x
    [ "$(line_pixels 150 148 100 5 eq 0)" = 0 ] || fail "Ctrl+Z left the line on the screen"
    printf 'keydown Control_L\nkey y\nkeyup Control_L\n' | x
    [ "$(line_pixels 150 148 100 5 gt 0)" -gt 0 ] || fail "Ctrl+Y did not bring the line back"
    quit_program
}

# A chain of clicks sent in one burst, each move straight after the click before it: every
# click lands where it was made, so the chain has both segments. Only without a window
# manager: openbox grabs each press on the window to focus it, and while that grab holds the
# pointer the server takes the moves that follow and then reports the press and release at
# the pointer's newest place, so a burst faster than openbox answers loses its clicks'
# places before the window sees them.
case_click_burst() {
    [ -z "$wm" ] || return 0
    start "$root/$context-burst" || return
    printf 'move %s\nclick 1\nmove %s\nclick 1\nmove %s\nclick 1\nclick 2\n' \
        "$(at 100 100)" "$(at 300 200)" "$(at 400 100)" | x
    [ "$(line_pixels 196 146 9 9 gt 0)" -gt 0 ] || fail "the segment from the first click to the second is missing"
    [ "$(line_pixels 346 146 9 9 gt 0)" -gt 0 ] || fail "the segment from the second click to the third is missing"
    [ "$(line_pixels 240 98 20 5 eq 0)" = 0 ] || fail "a line joins the first click to the third"
    quit_program
}

run_case() {  # CASE: runs it and says how long it took (only the cases named in
              # PLANDOR_WINDOW_CASES, when it is set)
    [ -n "${PLANDOR_WINDOW_CASES:-}" ] && [[ " $PLANDOR_WINDOW_CASES " != *" ${1#case_} "* ]] && return
    local begun=$SECONDS
    "$1"
    if [ -n "$program" ]; then  # a case that failed half-way leaves its run behind
        kill -KILL "$program" 2> /dev/null
        wait "$program" 2> /dev/null
        program=
    fi
    echo "$context: ${1#case_} ($((SECONDS - begun)) s)"
}

run_cases() {
    for c in case_close_twice case_close_during_question case_close_over_menu_bar case_cursor_leaves \
        case_full_screen case_signal_keeps_drawing case_quiet_start case_undo_keys case_click_burst; do
        run_case "$c"
    done
}

started=$SECONDS
context="no window manager"
run_cases
if command -v openbox > /dev/null; then
    openbox > /dev/null 2>&1 &
    wm=$!
    # openbox is running once it has taken the root window's window-manager selection
    if [ "$(ask "waitmanager $patience")" != 1 ]; then
        fail "openbox did not start"
    fi
    # On a loaded machine openbox, just started, now and then leaves the first window it
    # manages unpainted; one start that is not counted lets it settle before the cases.
    context="openbox settling"
    counted=$failures
    start "$root/settle" > /dev/null || true
    failures=$counted
    if [ -n "$program" ]; then
        kill -KILL "$program" 2> /dev/null
        wait "$program" 2> /dev/null
        program=
    fi
    context=openbox
    run_cases
    run_case case_smallest_size
else
    echo "openbox not found; the cases under a window manager are skipped"
fi
if [ $failures -gt 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "the window behaved as a desktop program ($((SECONDS - started)) s)"
