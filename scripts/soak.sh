#!/usr/bin/env bash
# Soak test of the real program: builds it, runs it in a private X server
# (Xvfb, no window manager) with a home and XDG folders of its own, and plays
# it for MINUTES minutes with steady random input through xdotool, about 20
# events a second: taps on the piles, the alerts' OK, the command bar's File,
# Options and New and their menus' New, Show High Score and About; keys 1 to
# 5, Left, Right, Enter, Space, Escape, F2 and Ctrl+R. Nothing that ends the
# game (File > Exit, Ctrl+Q, the caption's "ok") or opens the help page in a
# browser (Help, F1) is sent.
#
# Every 5 s it records the program's VmRSS and VmHWM, and the X server's
# VmRSS, in BUILD/soak-memory.csv, and checks that the program still answers:
# its process is alive, its window still exists (xwininfo, an X request that
# must return) and Ctrl+R turns the device, which the program must read from
# its queue and answer with a window of the other shape within 10 s. A turn
# is also what a user does, it works with an alert up, and it saves the
# settings. Afterwards it measures the CPU the program uses over 10 idle
# seconds and ends it with Ctrl+Q, which must end it cleanly.
#
# Fails when the program stops, stops answering, says on standard error that
# something failed (its own "zelvane21:" lines), or when its RSS at the end
# is more than max(2 MiB, 5 %) above its RSS after the warm-up (the first
# minute, or the first half of a shorter run). The warm-up fills what
# grows once (glyph and picture caches, the allocator's pools, the other
# orientation's surfaces); afterwards every game reuses them, so what still
# grows is a leak. The program keeps about 20 MiB resident, so 5 % is under
# 1 MiB, the size of a few steps of the allocator's heap; 2 MiB leaves room
# for those and still catches 60 bytes lost an event over 30 minutes' 36,000
# events. Idle CPU is reported, not judged.
#
# Usage: scripts/soak.sh MINUTES [build-dir]
# ZELVANE_SOAK_SEED chooses the random input (default 1); the run names it.
# Needs Xvfb, xdotool and xwininfo (scripts/deps.sh test).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -lt 1 || $# -gt 2 || ! $1 =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 MINUTES [build-dir]" >&2
    exit 2
fi
minutes=$1
build=${2:-build}
seed=${ZELVANE_SOAK_SEED:-1}
for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || {
        echo "$tool is missing: scripts/deps.sh test installs it" >&2
        exit 1
    }
done

cmake --build "$build" --target zelvane21
build=$(cd "$build" && pwd)
program=$build/zelvane21
csv=$build/soak-memory.csv

# Seconds between samples, and how long the program may take to answer one.
sample_every=5
answer_within=10
warmup=$((minutes >= 2 ? 60 : minutes * 30))
tick_us=50000 # 20 events a second

work=$(mktemp -d)
pid=
xvfb=
xdotool_pid=
cleanup() {
    if [[ -n $xdotool_pid ]]; then
        kill "$xdotool_pid" 2>/dev/null || true
    fi
    if [[ -n $pid ]]; then
        kill -KILL "$pid" 2>/dev/null || true
    fi
    if [[ -n $xvfb ]]; then
        kill "$xvfb" 2>/dev/null || true
    fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

now_us() {
    echo "${EPOCHREALTIME/[.,]/}"
}

# The last events sent, shown when the program fails.
recent=()
fail() {
    echo "FAIL: $* (after $events events, $((($(now_us) - start_us) / 1000000)) s;" \
        "replay with ZELVANE_SOAK_SEED=$seed)" >&2
    echo "--- the last events sent: ${recent[*]}" >&2
    echo "--- the program's standard error:" >&2
    cat "$work/err" >&2 || true
    exit 1
}

# ---- A private X server and a home of the program's own ----

mkdir -m 700 "$work/home" "$work/runtime"
export HOME=$work/home
export XDG_DATA_HOME=$work/home/data
export XDG_CONFIG_HOME=$work/home/config
export XDG_CACHE_HOME=$work/home/cache
export XDG_RUNTIME_DIR=$work/runtime
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
xvfb=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || {
    cat "$work/xvfb.err" >&2
    echo "FAIL: the X server did not start" >&2
    exit 1
}
DISPLAY=:$(cat "$work/display")
export DISPLAY

# 192 DPI at zoom 1: both orientations fit the screen, and every length below
# is the 96-DPI layout's twice.
"$program" --dpi=192 --portrait --zoom=1 >"$work/out" 2>"$work/err" &
pid=$!
start_us=$(now_us)
events=0
wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name "Zelvane 21" |
    head -n 1) || fail "no window appeared"
# Without a window manager the focus stays where it is put; alerts and menus
# are drawn inside the same window.
xdotool windowfocus --sync "$wid"

# One xdotool for all the input, reading its commands as they come: starting
# one for each event would take longer than the time between two. Once it has
# gone, writes to it fail instead of ending the script, and the checks say so.
trap '' PIPE
exec {xdo}> >(exec xdotool - 2>"$work/xdotool.err")
xdotool_pid=$!

# ---- The window's places, for the orientation it has now ----

# Sets WIDTH and HEIGHT from the X server; fails when the window is gone or
# the server does not answer.
window_size() {
    local info
    info=$(timeout "$answer_within" xwininfo -id "$wid" 2>/dev/null) || return 1
    WIDTH=$(sed -n 's/^ *Width: //p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: //p' <<<"$info")
}
window_size || fail "cannot read the window's size"

# Sets x and y to a place of the window. The command bar is 52 high along
# the bottom; its buttons and menus lie as the platform lays them out at
# 192 DPI, at the same x in both orientations. Menus open just above the
# bar: File's New; Options' Show High Score and About (Help and Exit are
# left out). A message box is centred between the bars with its OK 58 below
# the middle, for one line of text or three. A pile is tapped anywhere in its
# band of the tap row. WIDTH and HEIGHT change only when the device turns.
place() {
    local bar_top=$((HEIGHT - 52))
    case $1 in
    pile) x=$((50 + 90 * $2)) y=$((60 + $3)) ;;
    ok) x=$((WIDTH / 2)) y=$((HEIGHT / 2 + 58)) ;;
    file) x=34 y=$((bar_top + 26)) ;;
    options) x=117 y=$((bar_top + 26)) ;;
    new_button) x=206 y=$((bar_top + 26)) ;;
    new_item) x=60 y=$((bar_top - 73)) ;;
    high_score_item) x=180 y=$((bar_top - 111)) ;;
    about_item) x=180 y=$((bar_top - 21)) ;;
    esac
}

# ---- Sending input ----

send() {
    echo "$*" 1>&"$xdo" 2>/dev/null || true
}

tap() {
    place "$@"
    # Without --delay 0, click waits 100 ms after its click, longer than an event's time.
    send mousemove --window "$wid" "$x" "$y" click --delay 0 1
    note "tap:$*"
}

press() {
    send key "$1"
    note "key:$1"
}

note() {
    events=$((events + 1))
    recent+=("$1")
    ((${#recent[@]} <= 20)) || recent=("${recent[@]:1}")
}

# An item to choose in the menu the last event opened, at the next event.
then_tap=
# One event. RANDOM is read here only, never in a subshell, so that a seed
# replays the same events (though not the same timing around them).
random_event() {
    if [[ -n $then_tap ]]; then
        tap "$then_tap"
        then_tap=
        return
    fi
    # Per mille; a new game now and then, so that most games are played out.
    local r=$((RANDOM % 1000)) coin=$((RANDOM % 2))
    if ((r < 445)); then
        tap pile $((RANDOM % 5)) $((RANDOM % 220))
    elif ((r < 565)); then
        tap ok
    elif ((r < 735)); then
        press $((1 + RANDOM % 5))
    elif ((r < 815)); then
        press "${arrows[coin]}"
    elif ((r < 905)); then
        press "${placers[coin]}"
    elif ((r < 935)); then
        press Escape
    elif ((r < 939)); then
        press F2
    elif ((r < 942)); then
        tap new_button
    elif ((r < 945)); then
        tap file
        then_tap=new_item
    elif ((r < 960)); then
        tap options
        then_tap=high_score_item
    elif ((r < 970)); then
        tap options
        then_tap=about_item
    elif ((r < 990)); then
        # Left open: the next tap closes it, or chooses in it.
        tap "${menus[coin]}"
    else
        turn
        note "key:ctrl+r"
    fi
}
arrows=(Left Right)
placers=(Return space)
menus=(file options)

# ---- Watching ----

# A field of /proc/PID/status, in KiB; empty when the process is gone.
status_kib() {
    sed -n "s/^$2:[[:space:]]*\([0-9]*\) kB$/\1/p" "/proc/$1/status" 2>/dev/null || true
}

program_running() {
    local state
    state=$(sed -n 's/^State:[[:space:]]*\(.\).*/\1/p' "/proc/$pid/status" 2>/dev/null || true)
    [[ -n $state && $state != Z ]]
}

# Fails saying how the program ended: a subshell could not wait for it.
fail_stopped() {
    local status=0
    wait "$pid" || status=$?
    pid=
    if ((status > 128)); then
        fail "the program stopped${1:-}: killed by signal $((status - 128))"
    fi
    fail "the program stopped${1:-}: it exited with status $status"
}

slowest_answer_ms=0
turns=0
# Ctrl+R through the same xdotool as the events, so that it comes after all
# of them: the window must take the other shape within $answer_within s.
turn() {
    local before=${WIDTH}x${HEIGHT} asked
    asked=$(now_us)
    send key ctrl+r
    until window_size && [[ ${WIDTH}x${HEIGHT} != "$before" ]]; do
        program_running || fail_stopped
        kill -0 "$xdotool_pid" 2>/dev/null ||
            fail "xdotool stopped: $(cat "$work/xdotool.err")"
        (($(now_us) - asked < answer_within * 1000000)) ||
            fail "Ctrl+R left the window $before for $answer_within s: the program does not answer"
        sleep 0.01
    done
    local ms=$((($(now_us) - asked) / 1000))
    ((ms <= slowest_answer_ms)) || slowest_answer_ms=$ms
    turns=$((turns + 1))
}

# Fails unless the program runs, its window exists and it answers a turn.
check_answers() {
    program_running || fail_stopped
    window_size || fail "its window is gone, or the X server does not answer"
    turn
}

rss=
hwm=
# Appends a line to the CSV: seconds, events, the program's RSS and peak, the X server's RSS.
sample() {
    rss=$(status_kib "$pid" VmRSS)
    hwm=$(status_kib "$pid" VmHWM)
    [[ -n $rss ]] || fail_stopped
    local seconds=$((($(now_us) - start_us) / 1000000))
    echo "$seconds,$events,$rss,$hwm,$(status_kib "$xvfb" VmRSS)" >>"$csv"
}

# ---- The run ----

RANDOM=$seed
echo "seconds,events,rss_kib,hwm_kib,xvfb_rss_kib" >"$csv"
echo "soak: $minutes min of random input (seed $seed) to $program; memory in $csv"
end_us=$((start_us + minutes * 60 * 1000000))
next_sample_us=$start_us
next_us=$start_us
base_rss=
while (($(now_us) < end_us)); do
    if (($(now_us) >= next_sample_us)); then
        check_answers
        sample
        if [[ -z $base_rss ]] && (($(now_us) - start_us >= warmup * 1000000)); then
            base_rss=$rss
        fi
        next_sample_us=$((next_sample_us + sample_every * 1000000))
        # The check's own time is not made up with a burst of events.
        next_us=$(now_us)
    fi
    random_event
    next_us=$((next_us + tick_us))
    wait_us=$((next_us - $(now_us)))
    ((wait_us <= 0)) || sleep "$(printf '0.%06d' "$wait_us")"
done
check_answers
sample
end_rss=$rss
base_rss=${base_rss:-$end_rss}
run_us=$(($(now_us) - start_us))

# Idle: what the last events opened stays open, as it would for a user who
# walked away; the turn of the last check has settled.
cpu_ticks() {
    local fields
    read -r -a fields <<<"$(sed 's/.*) //' "/proc/$pid/stat")"
    echo $((fields[11] + fields[12])) # utime, stime
}
sleep 1
idle_seconds=10
ticks=$(cpu_ticks)
sleep "$idle_seconds"
ticks=$(($(cpu_ticks) - ticks))
program_running || fail_stopped " while idle"
idle_ms=$((ticks * 1000 / $(getconf CLK_TCK)))
idle_hundredths=$((idle_ms * 10 / idle_seconds)) # of a per cent

allowed=$((base_rss / 20 > 2048 ? base_rss / 20 : 2048))
echo "events sent: $events, $((events * 1000000 / run_us)) a second; the device turned" \
    "$turns times, each answered within $slowest_answer_ms ms"
echo "RSS after the warm-up (${warmup} s): $base_rss KiB; at the end: $end_rss KiB" \
    "($((end_rss - base_rss)) KiB more, $allowed allowed)"
echo "RSS high-water mark: $hwm KiB"
echo "high score at the end: $(cat "$XDG_DATA_HOME/zelvane21/highscore" 2>/dev/null || echo none)"
echo "X server RSS at the end: $(status_kib "$xvfb" VmRSS) KiB"
echo "idle CPU: $idle_ms ms over $idle_seconds s" \
    "($((idle_hundredths / 100)).$(printf '%02d' $((idle_hundredths % 100))) %)"

# Alerts take every key, Ctrl+Q too: Escape answers any that are up.
send key Escape Escape Escape Escape ctrl+q
for _ in $(seq 50); do
    program_running || break
    sleep 0.1
done
program_running && fail "Ctrl+Q did not end the program within 5 s"
status=0
wait "$pid" || status=$?
pid=
((status == 0)) || fail "after Ctrl+Q the program exited with status $status"
grep -q '^zelvane21:' "$work/err" && fail "the program reported a failure"
((end_rss - base_rss <= allowed)) ||
    fail "RSS grew from $base_rss KiB to $end_rss KiB, more than $allowed KiB"
echo "PASS: $minutes min, the program answered throughout and ended cleanly"
