#!/usr/bin/env bash
# Checks a file a desktop installs with its ecosystem's own validator, and
# fails on any error or warning the validator reports, and for the metainfo
# on any of appstreamcli's infos and pedantic notes but the two explained
# below. The man page must name the program and a version at its foot. The languages given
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
metainfo) command=(appstreamcli validate --pedantic --no-net "$file") package=appstream ;;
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
# marks errors E:, warnings W:, infos I: and pedantic notes P:. Two stay: the
# id's capitals (reverse DNS ending in the program's name as desktops spell
# it, which the entry, the icons and the window's class share), and
# <developer>, AppStream 1.0's, which appstreamcli 0.16 does not know yet
# (<developer_name> beside it serves the readers of before 1.0).
accepted='cid-contains-uppercase-letter|unknown-tag developer'
if [[ $kind == metainfo ]]; then
    problems=$(grep -E '^[[:space:]]*[EWIP]:' <<<"$output" | grep -vE ": ($accepted)( |$)" || true)
else
    problems=$output
fi
if ((status != 0)) || [[ -n $problems ]]; then
    echo "FAIL: ${command[*]} exited with $status and reported the above" >&2
    exit 1
fi

if [[ $kind == man-page ]]; then
    os=$(zcat -f "$file" | grep '^\.Os' || true)
    [[ $os =~ ^\.Os\ \"Zelvane\ 21\"\ [0-9]+(\.[0-9]+)+$ ]] ||
        { echo "FAIL: the page's .Os does not name the program and its version: '$os'" >&2; exit 1; }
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
