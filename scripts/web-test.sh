#!/usr/bin/env bash
# Runs the browser build's tests in Debian's Chromium. web_frames, built in
# the native build folder, plays the fixed deal in the desktop backend's
# window (SDL's dummy video driver: no display needed) and writes the frames
# the desktop shows, which the page must show too; the tests in web/tests
# then replay it on the fixed-deal site by mouse and by touch, check that the
# screen fills the rooms of phones, tablets and desktops, taps through
# fractional scales, the fullscreen button, and the shipped site's first
# frames, File > Exit, help, the keys, a gamepad, the store shared by tabs,
# the game kept across reloads, what a screen reader hears, installing and starting
# offline, each failure's sentence, the page under its policy, the site's
# server and idle CPU; last, the time to the first board frame and the sizes
# of the page's files are printed. Installs no Debian
# package (scripts/deps.sh test does), only the tests' npm packages when they
# are missing or older than their lock file. The browser's frames that did
# not match are kept in <native-build-dir>/web-test/browser.
# Usage: scripts/web-test.sh [native-build-dir, default build] [web-build-dir, default build-web]
set -euo pipefail
cd "$(dirname "$0")/.."

die() {
    echo "web-test: $*" >&2
    exit 1
}

build=${1:-build}
web=${2:-build-web}
[[ -f $build/CMakeCache.txt ]] || die "$build is not a configured build folder: run scripts/test.sh"
for site in "$web/site" "$web/site-fixed-deal"; do
    [[ -f $site/index.html ]] || die "$site holds no browser build: run scripts/web-build.sh"
done
for tool in node npm; do
    command -v "$tool" >/dev/null || die "$tool not found: scripts/deps.sh test installs it"
done

tests=web/tests
if [[ ! -d $tests/node_modules || $tests/package-lock.json -nt $tests/node_modules ]]; then
    (cd "$tests" && npm ci --no-audit --no-fund)
    touch "$tests/node_modules"
fi

cmake --build "$build" --target web_frames
# web_frames' file has the desktop program's name, which captions its alerts.
frames=$build/tests/web/desktop/zelvane21
out=$(realpath "$build")/web-test
rm -rf "$out/browser"
for device in 192-portrait 192-landscape 96-portrait 96-landscape; do
    "$frames" --dpi "${device%-*}" "--${device#*-}" --out "$out/frames/$device"
done

ZELVANE_SITE=$(realpath "$web/site")
ZELVANE_SITE_FIXED_DEAL=$(realpath "$web/site-fixed-deal")
export ZELVANE_SITE ZELVANE_SITE_FIXED_DEAL
export ZELVANE_FRAMES=$out/frames ZELVANE_WEB_OUT=$out/browser

# The tests run side by side, each file in a browser of its own; the idle
# measurement runs alone afterwards, so that they do not disturb it.
status=0
functional=()
for file in "$tests"/*.test.mjs; do
    [[ $file == */idle.test.mjs ]] || functional+=("${file#"$tests"/}")
done
(cd "$tests" && node --test --test-reporter=spec "${functional[@]}") || status=1
(cd "$tests" && node --test --test-reporter=spec idle.test.mjs) || status=1

echo "The first board frame ($web/site):"
node "$tests/first-frame-time.mjs" "$web/site" 10 || status=1
echo "The page's files ($web/site):"
node "$tests/sizes.mjs" "$web/site"
exit $status
