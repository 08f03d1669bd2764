#!/usr/bin/env bash
# End-to-end check of saves that fail, with the real program in a real X
# server (Xvfb, no window manager): under a file-size limit of 0 (prlimit) the
# program starts, deals, places a card and ends cleanly, saying on standard
# error that the settings could not be saved and leaving no temporary file;
# with the settings' lock a folder, the line names the lock.
# Usage: save_failures_e2e.sh ZELVANE21 X11_CLOSE
# Exits 77 (skipped) when xvfb-run or prlimit is missing.
set -euo pipefail

if ! command -v prlimit >/dev/null; then
    echo "prlimit is missing (Debian package util-linux): skipped"
    exit 77
fi

# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

program=$1
closer=$2
dpi=96
zoom=2
# shellcheck source=game_window.sh
source "$(dirname "$0")/game_window.sh"

settings_folder=$XDG_CONFIG_HOME/zelvane21
third_slot_rect=$(card_region 105 25) # the third pile's first card

# Starts the program under the command given before it (a limit, or none),
# with options the start saves; its standard error goes through a pipe, so
# that the limit does not stop it from being said.
start() {
    "$@" "$program" --dpi="$dpi" --zoom="$zoom" >"$work/out" 2> >(cat >"$work/err") &
    pid=$!
    wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name "Zelvane 21" |
        head -n 1) || fail "no window appeared"
    xdotool windowfocus --sync "$wid"
}

# Whether standard error holds the line given, whole; it comes through a pipe
# and may take a moment.
said() {
    grep -qxF "$1" "$work/err"
}

pile_changed() {
    [[ $(digest_of "$third_slot_rect") != "$1" ]]
}
hand_or_pile_changed() {
    hand_changed "$1" || pile_changed "$2"
}

start prlimit --fsize=0
shot
hand=$(digest_of "$hand_rect")
xdotool key F2
wait_until "a card dealt by F2" hand_changed "$hand"
hand=$(digest_of "$hand_rect")
pile=$(digest_of "$third_slot_rect")
xdotool key 3
wait_until "the card in hand played by the key 3" hand_or_pile_changed "$hand" "$pile"
xdotool key ctrl+q
expect_clean_end "Ctrl+Q under a file-size limit"
await "the failed save on standard error" said \
    "zelvane21: cannot save the settings to $settings_folder/settings: File too large"
leftovers=$(find "$work" -name '*.tmp.*')
[[ -z $leftovers ]] || fail "temporary files were left: $leftovers"
[[ ! -e $settings_folder/settings ]] || fail "a settings file was written past the limit"

rm -rf "$settings_folder"
mkdir -p "$settings_folder/settings.lock"
start
"$closer" "$wid"
expect_clean_end "the window's close"
await "the lock named on standard error" said \
    "zelvane21: cannot save the settings to $settings_folder/settings.lock: Is a directory"
echo "PASS: under a file-size limit the game played and said the save failed; a lock that is a folder was named"
