#!/usr/bin/env bash
# Checks a file a desktop installs with its ecosystem's own validator, and
# fails on any error or warning the validator reports.
# Usage: validate.sh desktop-entry|metainfo|man-page FILE
# Exits 77 (skipped) when the validator is not installed.
set -euo pipefail

kind=$1
file=$2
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
