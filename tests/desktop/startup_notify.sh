#!/usr/bin/env bash
# The real program started as a launcher starts an entry with
# StartupNotify=true, DESKTOP_STARTUP_ID in its environment: its window
# names the launch (_NET_STARTUP_ID) and, once shown, ends it with the
# protocol's "remove" message on the root window, which a launcher listens
# to. The id is long enough to take several of the protocol's pieces and
# holds a space, a double quote and a backslash, which the message escapes.
# Started without an id (case without_id), the program sends nothing.
# Usage: startup_notify.sh ZELVANE21 X11_CLOSE STARTUP_LISTENER with_id|without_id
# Exits 77 (skipped) when xvfb-run, xdotool or xprop is missing.
set -euo pipefail

# shellcheck source=SCRIPTDIR/../e2e/e2e_common.sh
source "$(dirname "$0")/../e2e/e2e_common.sh"

program=$1
closer=$2
listener=$3
case=$4

for tool in xdotool xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing (Debian package ${tool/xprop/x11-utils}): skipped"
        exit 77
    fi
done

id='zelvane21-launcher/"first" launch \ of the day_TIME4242'
escaped='zelvane21-launcher/\"first\"\ launch\ \\\ of\ the\ day_TIME4242'

"$listener" 30 >"$work/messages" &
listening() { grep -qx listening "$work/messages"; }
await "the listener to listen" listening

unset DESKTOP_STARTUP_ID
if [[ $case == with_id ]]; then
    DESKTOP_STARTUP_ID=$id "$program" --dpi=96 --zoom=1 >"$work/out" 2>"$work/err" &
else
    "$program" --dpi=96 --zoom=1 >"$work/out" 2>"$work/err" &
fi
pid=$!

wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name "Zelvane 21" |
    head -n 1) || fail "no window appeared"

if [[ $case == with_id ]]; then
    removed() {
        seen=$(tail -n +2 "$work/messages")
        grep -qxF "remove: ID=$escaped" "$work/messages"
    }
    await "the launch's end, 'remove: ID=$escaped'" removed
    # xprop shows the value in double quotes, escaping quotes and backslashes.
    shown=$(xprop -id "$wid" _NET_STARTUP_ID)
    quoted=${id//\\/\\\\}
    quoted=${quoted//\"/\\\"}
    [[ $shown == "_NET_STARTUP_ID(UTF8_STRING) = \"$quoted\"" ]] ||
        fail "the window names its launch as: $shown"
else
    # The window is up and painted: any message would have been sent by now.
    sleep 0.5
    [[ $(cat "$work/messages") == listening ]] ||
        fail "started without an id, the program sent: $(tail -n +2 "$work/messages")"
    # xprop says "not found", or "no such atom" where nobody named it.
    shown=$(xprop -id "$wid" _NET_STARTUP_ID)
    [[ $shown != *=* ]] || fail "the window names a launch it was not given: $shown"
fi
(($(wc -l <"$work/messages") <= 2)) || fail "more than one message: $(cat "$work/messages")"

"$closer" "$wid"
expect_clean_end "the window's close"
