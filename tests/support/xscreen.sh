# Sourced by the tests that drive the real program on a private X screen. Before sourcing, set
# `test_name` (the prefix of messages) and `tools` (the commands the test needs). Provides:
#   box           a fresh scratch folder, removed at exit
#   fail TEXT     "<test_name>: FAILED: TEXT", exit 1
#   start_screen  starts Xvfb on a free display and exports DISPLAY
# At exit the program (its pid in $app, when set) and the screen are ended.
for tool in Xvfb xdotool ${tools:-}; do
    command -v "$tool" >/dev/null ||
        { echo "$test_name: $tool is missing (scripts/setup installs it)"; exit 1; }
done
box=$(mktemp -d "/tmp/sweepora-$test_name.XXXXXX")
app=
xvfb=
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$box"
}
trap cleanup EXIT
fail() {
    [ -n "${SHOT_ON_FAIL:-}" ] && import -window root "$SHOT_ON_FAIL" 2>/dev/null
    echo "$test_name: FAILED: $*"
    exit 1
}

start_screen() {
    local n=90
    while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
    export DISPLAY=":$n"
}
