#!/usr/bin/env bash
# The real program's window in a private X server has the class its launcher
# entry names (StartupWMClass), or the one the user gave SDL, and the program
# still ends cleanly when the window is closed.
# Usage: wm_class.sh ZELVANE21 X11_CLOSE EXPECTED_CLASS [USER_CLASS]
# Exits 77 (skipped) when xvfb-run, xdotool or xprop is missing.
set -euo pipefail

# shellcheck source=SCRIPTDIR/../e2e/e2e_common.sh
source "$(dirname "$0")/../e2e/e2e_common.sh"

program=$1
closer=$2
expected=$3
user_class=${4:-}

for tool in xdotool xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing (Debian package ${tool/xprop/x11-utils}): skipped"
        exit 77
    fi
done


unset SDL_VIDEO_X11_WMCLASS SDL_VIDEO_WAYLAND_WMCLASS
[[ -n $user_class ]] && export SDL_VIDEO_X11_WMCLASS=$user_class
"$program" --dpi=96 --zoom=1 >"$work/out" 2>"$work/err" &
pid=$!

wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name "Zelvane 21" |
    head -n 1) || fail "no window appeared"

# xprop prints: WM_CLASS(STRING) = "instance", "class"
wm_class=$(xprop -id "$wid" WM_CLASS)
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$wm_class")
[[ $class == "$expected" ]] || fail "the window's class is '$class' ($wm_class), expected '$expected'"

"$closer" "$wid"
expect_clean_end "the window's close"
