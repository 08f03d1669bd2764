#!/usr/bin/env bash
# Mutation check, a tool for developers (not run by CI): plants named faults
# in a copy of the committed tree, one at a time, one per rule area (a
# scoring rule, a placement rule, a reader's bounds check, a message's order,
# the key repeat), builds the copy, runs the desktop suite, and says for each
# whether the suite caught it. A fault the suite lets through is a test to
# write. Needs the packages scripts/deps.sh installs for the tests.
# Usage: scripts/mutate.sh [NAME...]   (all the faults when none is named)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
copy=$(mktemp -d /tmp/zelvane-mutate.XXXXXX)
cleanup() {
    git -C "$root" worktree remove --force "$copy" 2>/dev/null || rm -rf "$copy"
}
trap cleanup EXIT

# Each fault: its name, the file it is planted in, the text it changes and
# what it becomes. The text must occur in the file exactly once.
faults=(
    "natural-bonus|engine/Placement.cpp|m_nScore += NATURAL_BONUS;|m_nScore += 21;"
    "five-card-charlie|engine/Placement.cpp|} else if (n == 5) {|} else if (n == 6) {"
    "number-bound|userfiles/PlainNumber.cpp|if (digit > max \|\| value > (max - digit) / 10)|if (value > (max - digit) / 10)"
    "kept-game-range|engine/KeptGame.cpp|ParsePlainNumber(digits, INT32_MAX)|ParsePlainNumber(digits, INT64_MAX)"
    "focus-order|platform/user/WindowManager.cpp|    ws.focus = hwnd;
    if (old)
        SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd)
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);|    ws.focus = hwnd;
    if (hwnd)
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    if (old)
        SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);"
    "repeat-bit|platform/user/Input.cpp|(wasDown \|\| !down ? wasDownBit : 0)|(!down ? wasDownBit : 0)"
    "place-on-repeat|window/KeyboardPlay.cpp|        if (!bRepeat)
            PlaceOnPile(k);|        PlaceOnPile(k);"
)

git -C "$root" worktree add --detach --quiet "$copy" HEAD
cmake -S "$copy" -B "$copy/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$copy/configure.log"
ninja -C "$copy/build" >"$copy/build.log" || {
    echo "mutate.sh: the unchanged tree does not build; see $copy/build.log" >&2
    exit 1
}

# Replaces, in a file, the one occurrence of a text with another (Python,
# so that the texts are taken as they are, newlines and all).
plant() {
    python3 - "$1" "$2" "$3" <<'EOF'
import sys
path, old, new = sys.argv[1:4]
old, new = old.replace("\\|", "|"), new.replace("\\|", "|")
text = open(path).read()
if text.count(old) != 1:
    sys.exit(f"{path}: the text to change occurs {text.count(old)} times, not once")
open(path, "w").write(text.replace(old, new))
EOF
}

caught=0
survived=()
for fault in "${faults[@]}"; do
    IFS='|' read -r name file old new <<<"${fault//\\|/$'\x01'}"
    old=${old//$'\x01'/|}
    new=${new//$'\x01'/|}
    if (($# > 0)) && [[ " $* " != *" $name "* ]]; then
        continue
    fi
    plant "$copy/$file" "$old" "$new"
    if ! ninja -C "$copy/build" >"$copy/$name.build.log" 2>&1; then
        echo "$name: does not build (see $copy/$name.build.log); not counted"
    elif (cd "$copy/build" && ctest -j"$(nproc)" --timeout 300 >"$copy/$name.test.log" 2>&1); then
        echo "$name: SURVIVED: every test passes with it"
        survived+=("$name")
    else
        failed=$(grep -c '(Failed)\|(Timeout)\|(SEGFAULT)' "$copy/$name.test.log" || true)
        echo "$name: caught by $failed test(s), e.g. $(grep -m1 -o '[0-9]* - [^ ]*' "$copy/$name.test.log" | cut -d ' ' -f 3)"
        caught=$((caught + 1))
    fi
    git -C "$copy" checkout --quiet -- "$file"
done

echo "caught $caught; survived ${#survived[@]}${survived:+: ${survived[*]}}"
((${#survived[@]} == 0))
