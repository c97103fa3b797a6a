# Sourced by the window tests: starts a virtual display on a free display number and waits
# until it answers; sets DISPLAY and xvfb (its process). Returns non-zero when it cannot.
# Usage: start_xvfb WIDTHxHEIGHTxDEPTH
start_xvfb() {
    local ready
    ready=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3> "$ready" > "${PLANDOR_XVFB_LOG:-/dev/null}" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        if [ -s "$ready" ]; then
            DISPLAY=:$(head -n 1 "$ready")
            export DISPLAY
            rm -f "$ready"
            return 0
        fi
        kill -0 "$xvfb" 2> /dev/null || break
        sleep 0.1
    done
    rm -f "$ready"
    return 1
}
