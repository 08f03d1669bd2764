#!/usr/bin/env bash
# Checks a file a desktop installs with its ecosystem's own validator, and
# fails on any error or warning the validator reports. The languages given
# must each have translated the entry's generic name and comment or the
# metainfo's summary, and none the name, which stays "Zelvane 21".
# Usage: validate.sh desktop-entry|metainfo|man-page FILE [LANGUAGE...]
# Exits 77 (skipped) when the validator is not installed.
set -euo pipefail

kind=$1
file=$2
shift 2
languages=("$@")
case $kind in
desktop-entry) command=(desktop-file-validate "$file") package=desktop-file-utils ;;
metainfo) command=(appstreamcli validate --no-net "$file") package=appstream ;;
man-page) command=(mandoc -T lint -W warning "$file") package=mandoc ;;
*)
    echo "unknown kind: $kind" >&2
    exit 2
    ;;
esac

if ! command -v "${command[0]}" >/dev/null; then
    echo "${command[0]} is missing (Debian package $package): skipped"
    exit 77
fi

status=0
output=$("${command[@]}" 2>&1) || status=$?
echo "$output"
# desktop-file-validate and mandoc say nothing of a clean file; appstreamcli
# marks errors E:, warnings W:, and may leave infos (I:) and pedantic notes (P:).
if [[ $kind == metainfo ]]; then
    problems=$(grep -E '^[[:space:]]*[EW]:' <<<"$output" || true)
else
    problems=$output
fi
if ((status != 0)) || [[ -n $problems ]]; then
    echo "FAIL: ${command[*]} exited with $status and reported the above" >&2
    exit 1
fi

# What each language must hold (LANG standing for it) and what none may, as
# regular expressions.
case $kind in
desktop-entry)
    wanted=('^GenericName\[LANG\]=' '^Comment\[LANG\]=')
    refused='^Name\['
    ;;
metainfo)
    wanted=('<summary xml:lang="LANG">')
    refused='<name xml:lang='
    ;;
*) wanted=() refused='' ;;
esac
for language in "${languages[@]}"; do
    for pattern in "${wanted[@]}"; do
        grep -q "${pattern//LANG/$language}" "$file" ||
            { echo "FAIL: nothing matches ${pattern//LANG/$language} in $file" >&2; exit 1; }
    done
done
if [[ -n $refused ]] && grep -q "$refused" "$file"; then
    echo "FAIL: $file translates the name: $(grep "$refused" "$file" | head -n 1)" >&2
    exit 1
fi
