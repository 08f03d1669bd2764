# shellcheck shell=bash
# Sourced by the end-to-end scripts: runs the script inside a private X
# server (Xvfb, no window manager), or skips it with 77 when xvfb-run is
# missing; points SDL at that server; and gives `fail`, which shows the
# program's output kept in "$work/out" and "$work/err", `await` for every
# wait, `expect_clean_end`, and `need_source_values`. Each script gets a work
# folder of its own, "$work", which holds the program's high score and window
# settings too, so no run sees another's; at the script's end the program
# "$pid", if still running, is ended and the folder removed. The X server's screen is
# 1280x1024 unless ZELVANE_E2E_SCREEN gives another size (WIDTHxHEIGHT).

if [[ -z ${ZELVANE_E2E_INNER:-} ]]; then
    if ! command -v xvfb-run >/dev/null; then
        echo "xvfb-run is missing (Debian package xvfb): skipped"
        exit 77
    fi
    # xvfb-run -a takes the first free server number from its start, and two
    # scripts started at once can both take it; each starts its search at a
    # number of its own.
    exec xvfb-run -a -n $((100 + $$ % 3000)) -s "-screen 0 ${ZELVANE_E2E_SCREEN:-1280x1024}x24" \
        env ZELVANE_E2E_INNER=1 "$0" "$@"
fi

# SDL must talk to this X server, not to a desktop session's compositor.
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11

work=$(mktemp -d)
export XDG_DATA_HOME=$work/data
export XDG_CONFIG_HOME=$work/config
pid=
cleanup() {
    [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- program output:" >&2
    cat "$work/out" "$work/err" >&2 || true
    exit 1
}

# Microseconds since the epoch (the separator follows the locale).
now_us() {
    echo "${EPOCHREALTIME/[.,]/}"
}

# Runs the command given until it succeeds, every 0.1 s for up to 10 s (a
# sanitizer build on a busy machine can take several); then fails, naming
# what was awaited ($1) and, when the command left a note of what it saw last
# in $seen, that too.
await() {
    local what=$1 deadline
    shift
    seen=
    deadline=$(($(now_us) + 10000000))
    until "$@"; do
        (($(now_us) < deadline)) || fail "waited 10 s for ${what}${seen:+; last saw $seen}"
        sleep 0.1
    done
}

program_ended() {
    ! kill -0 "$pid" 2>/dev/null
}

# After the request named in $1, the program "$pid" must end by itself within
# 10 s, with status 0.
expect_clean_end() {
    await "the program to end by itself after $1" program_ended
    local status=0
    wait "$pid" || status=$?
    pid=
    ((status == 0)) || fail "the program exited with $status"
}

# The values a script compares with come from the sources that define them,
# through its environment (tests/e2e/SourceValues.cmake); a run by hand must
# set them as ctest does.
need_source_values() {
    local name
    for name; do
        if [[ -z ${!name:-} ]]; then
            echo "FAIL: $name is not set; ctest reads it from the sources (tests/e2e/CMakeLists.txt)" >&2
            exit 1
        fi
    done
}
