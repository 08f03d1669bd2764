#!/usr/bin/env bash
# Builds the game for web browsers (scripts/web-build.sh: installs what is
# missing first) and serves its site on this machine's loopback, printing the
# address to open; Ctrl-C stops the server (web/serve.mjs, which sends the
# headers README's "Serving the site" asks of a host). The site in
# build-web/site is static: any web server can serve it as it is.
# Usage: scripts/web.sh [port]   (default 8021)
set -euo pipefail
cd "$(dirname "$0")/.."

port=${1:-8021}
[[ $port =~ ^[0-9]+$ ]] || { echo "usage: scripts/web.sh [port]" >&2; exit 2; }
scripts/web-build.sh build-web build
exec node web/serve.mjs build-web/site "$port"
