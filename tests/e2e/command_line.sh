#!/usr/bin/env bash
# The real program's command line, with no display at all: --version and -V
# print the name and the version its resource states, --help and -h the
# usage and the options, on stdout with status 0; a bad option or a missing
# value prints one line saying why and the usage on stderr, status 2.
# Usage: command_line.sh PROGRAM VERSION
set -euo pipefail

program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nothing here may need a display: none is given.
unset DISPLAY WAYLAND_DISPLAY

failures=0
fail() {
    echo "FAIL: $*" >&2
    echo "--- stdout:" >&2
    cat "$work/out" >&2
    echo "--- stderr:" >&2
    cat "$work/err" >&2
    failures=$((failures + 1))
}

# run STATUS ARGS...: runs the program, keeping its output, and checks its status.
run() {
    local want=$1 status=0
    shift
    "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
    [[ $status -eq $want ]] || fail "$*: status $status, not $want"
}

for arg in --version -V; do
    run 0 "$arg"
    [[ $(<"$work/out") == "zelvane21 $version" ]] || fail "$arg: not 'zelvane21 $version'"
    [[ ! -s $work/err ]] || fail "$arg: wrote to stderr"
done

for arg in --help -h; do
    run 0 "$arg"
    for text in "usage: zelvane21 " "--dpi N, --dpi=N" "--zoom N, --zoom=N" "--landscape" \
        "-h, --help" "-V, --version" ZELVANE_ORIENTATION; do
        grep -qF -e "$text" "$work/out" || fail "$arg: no '$text' in the help"
    done
    ! grep -q square "$work/out" || fail "$arg: the help offers the square screen"
    [[ ! -s $work/err ]] || fail "$arg: wrote to stderr"
done

# refused MESSAGE ARGS...: status 2, the message and the usage on stderr, nothing on stdout.
refused() {
    local message=$1
    shift
    run 2 "$@"
    [[ $(head -n 1 "$work/err") == "zelvane21: $message" ]] || fail "$*: not '$message'"
    [[ $(sed -n 2p "$work/err") == "usage: zelvane21 "* ]] || fail "$*: no usage after the message"
    [[ $(wc -l <"$work/err") -eq 2 ]] || fail "$*: more than the message and the usage"
    [[ ! -s $work/out ]] || fail "$*: wrote to stdout"
}

refused "unknown option --bogus" --bogus
refused "unknown option --square" --square
refused "--dpi needs a value" --dpi
refused "--zoom needs a value" --dpi 96 --zoom
refused "--zoom must be a whole number from 1 to 8" --zoom=9
ZELVANE_ORIENTATION=square refused "ZELVANE_ORIENTATION must be portrait or landscape"

[[ $failures -eq 0 ]] || exit 1
echo "the command line answers as it should"
