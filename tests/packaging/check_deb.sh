#!/usr/bin/env bash
# Checks the Debian package build_deb.sh made, one named step at a time:
#   fields   its control fields (dpkg-deb -f)
#   files    its files, their owners and modes (dpkg-deb -c), the help page
#            and the man page in each language given among them
#   lintian  lintian, pedantic, finds nothing in it but what the package
#            overrides (77 when lintian is missing)
#   version  the unpacked program prints its version
#   game     the unpacked program, its data folder its own, plays in Xvfb
#            (game_e2e.sh); 77 when this machine has the package's data
#            folder, which the program would also find
# Usage: check_deb.sh STEP DEB VERSION [LANGUAGE..., for files]
#                                      [GAME_E2E X11_CLOSE, for game]
set -euo pipefail

if [[ $# -lt 3 ]]; then
    echo "usage: check_deb.sh fields|files|lintian|version|game DEB VERSION [LANGUAGE...|GAME_E2E X11_CLOSE]" >&2
    exit 2
fi
step=$1
deb=$2
version=$3
shift 3
app_id=org.zelvane21.Zelvane21

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[[ -f $deb ]] || fail "no package at $deb"

check_field() {
    local name=$1 expected=$2 value
    value=$(dpkg-deb -f "$deb" "$name")
    [[ $value == "$expected" ]] || fail "$name is '$value', expected '$expected'"
}

check_fields() {
    check_field Package zelvane21
    check_field Version "$version"
    check_field Architecture "$(dpkg --print-architecture)"
    check_field Section games
    check_field Priority optional
    check_field Maintainer "The Zelvane 21 developers <developers@zelvane21.invalid>"
    # dpkg-shlibdeps' list: the C library and SDL at least, each with a version.
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libc6 libsdl2-2.0-0 libsdl2-ttf-2.0-0; do
        [[ $depends =~ (^|, )$library\ \(\>=\ [^\)]+\)(,|$) ]] ||
            fail "Depends does not name $library with a version: $depends"
    done
    [[ $(dpkg-deb -f "$deb" Description | wc -l) -gt 1 ]] ||
        fail "the Description has no extended description"
    echo "PASS: the control fields"
}

check_files() {
    local languages=("$@")
    # mode owner size date time path, for every entry.
    local listing mode owner path
    listing=$(dpkg-deb -c "$deb" | awk '{print $1, $2, $6}')
    declare -A modes=()
    while read -r mode owner path; do
        path=${path#./}
        [[ $owner == root/root ]] || fail "$path belongs to $owner, not root/root"
        [[ $path == usr/* ]] || fail "$path lies outside /usr"
        case $mode in
        drwxr-xr-x | -rw-r--r--) ;;
        -rwxr-xr-x) [[ $path == usr/games/* ]] || fail "$path is executable outside /usr/games" ;;
        *) fail "$path has mode $mode" ;;
        esac
        modes[${path%/}]=$mode
    done <<<"$listing"

    local required=(
        usr/games/zelvane21
        usr/share/zelvane21/pegcards.96.dll
        usr/share/zelvane21/pegcards.192.dll
        usr/share/zelvane21/pegcards.dll
        usr/share/zelvane21/zelvane.htm
        usr/share/doc/zelvane21/copyright
        usr/share/doc/zelvane21/changelog.gz
        "usr/share/icons/hicolor/48x48/apps/$app_id.png"
        "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
        "usr/share/icons/hicolor/symbolic/apps/$app_id-symbolic.svg"
        usr/share/lintian/overrides/zelvane21
    )
    local language
    for language in "${languages[@]}"; do
        required+=(usr/share/zelvane21/"$language"/zelvane.htm
            usr/share/man/"$language"/man6/zelvane21.6.gz)
    done
    for path in "${required[@]}"; do
        [[ -n ${modes[$path]:-} ]] || fail "the package has no /$path"
    done
    [[ ${modes[usr/games/zelvane21]} == -rwxr-xr-x ]] || fail "/usr/games/zelvane21 is not executable"

    # What a desktop expects, where the build installs it, under the names
    # the desktop and the package share.
    local want
    for path in "${!modes[@]}"; do
        [[ ${modes[$path]} == d* ]] && continue
        case $path in
        usr/share/applications/*) want=usr/share/applications/$app_id.desktop ;;
        usr/share/metainfo/*) want=usr/share/metainfo/$app_id.metainfo.xml ;;
        usr/share/man/man6/*) want=usr/share/man/man6/zelvane21.6.gz ;;
        usr/share/man/*)
            language=${path#usr/share/man/}
            language=${language%%/*}
            want=usr/share/man/$language/man6/zelvane21.6.gz
            [[ " ${languages[*]} " == *" $language "* ]] ||
                fail "/$path is a man page in $language, which is not among the translations"
            ;;
        usr/share/icons/*)
            [[ $path =~ ^usr/share/icons/hicolor/([0-9]+x[0-9]+/apps/$app_id\.png|scalable/apps/$app_id\.svg|symbolic/apps/$app_id-symbolic\.svg)$ ]] ||
                fail "/$path is not a hicolor icon named $app_id"
            continue
            ;;
        *) continue ;;
        esac
        [[ $path == "$want" ]] || fail "/$path: expected /$want"
    done
    echo "PASS: ${#modes[@]} entries, root's, with Debian's modes; the program, its data and its" \
        "documentation, in English${languages[*]:+ and ${languages[*]}}"
}

check_lintian() {
    if ! command -v lintian >/dev/null; then
        echo "lintian is missing (Debian package lintian): skipped"
        exit 77
    fi
    # Every tag down to pedantic with its explanation, so that a failure says
    # what to change; the classification tags (C:) only describe the package.
    lintian --pedantic --display-info --info --fail-on error,warning,info,pedantic "$deb" ||
        fail "lintian found the above"
    echo "PASS: lintian reports nothing, pedantic, but what the package overrides"
}

root=
cleanup() {
    if [[ -n $root ]]; then
        rm -rf "$root"
    fi
}
trap cleanup EXIT

unpack() {
    root=$(mktemp -d)
    dpkg-deb -x "$deb" "$root"
    program=$root/usr/games/zelvane21
    [[ -x $program ]] || fail "the unpacked package has no /usr/games/zelvane21"
}

check_version() {
    unpack
    # Printing the version needs no display: the dummy driver keeps a program
    # that ignored --version from opening a window, and timeout from waiting.
    local out status=0
    out=$(SDL_VIDEODRIVER=dummy timeout 10 "$program" --version) || status=$?
    ((status == 0)) || fail "zelvane21 --version exited with $status"
    [[ $out == "zelvane21 $version" ]] || fail "zelvane21 --version printed '$out'"
    echo "PASS: zelvane21 --version prints 'zelvane21 $version'"
}

check_game() {
    local game_e2e=$1 closer=$2
    if [[ -d /usr/share/zelvane21 ]]; then
        echo "/usr/share/zelvane21 exists here (the package is installed?): the unpacked program" \
            "would find its data there too, so this cannot show it finds its own: skipped"
        exit 77
    fi
    unpack
    # No desktop data folders either: the program must find the package's
    # data beside itself, wherever the package is unpacked.
    local status=0
    XDG_DATA_DIRS=$root/nowhere "$game_e2e" "$program" "$closer" 192 1 || status=$?
    exit "$status"
}

case $step in
fields) check_fields ;;
files) check_files "$@" ;;
lintian) check_lintian ;;
version) check_version ;;
game)
    [[ $# -eq 2 ]] || fail "game needs GAME_E2E and X11_CLOSE"
    check_game "$@"
    ;;
*) fail "unknown step $step" ;;
esac
