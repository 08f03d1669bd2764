#!/usr/bin/env bash
# Audits a built site with Lighthouse, Chromium's own audits, in Debian's
# Chromium, headless, as a phone and as a desktop (web/lighthouse/run.mjs):
# serves the site's files from 127.0.0.1 as a public host would, prints the
# performance, accessibility, best-practices and SEO scores (0-100, the
# median of RUNS runs, default 3) and every audit the reports flag, and
# writes the median runs' HTML and JSON reports into the report folder.
# Slow (about a minute for 3 runs on 15 cores, 25 s for 1), so it is
# run by hand and in no CI run. Installs Chromium and npm from Debian
# (scripts/deps.sh lighthouse) and the pinned Lighthouse from npm into
# web/lighthouse/node_modules when it is missing or older than its lock file.
# The site is built by scripts/web-build.sh. Folders are relative to the
# repository.
# Usage: scripts/lighthouse.sh [site-dir [report-dir [runs]]]
#        (defaults build-web/site, build-web/lighthouse, 3)
set -euo pipefail
cd "$(dirname "$0")/.."

die() {
    echo "lighthouse: $*" >&2
    exit 1
}

site=${1:-build-web/site}
reports=${2:-build-web/lighthouse}
runs=${3:-3}
[[ -f $site/index.html ]] || die "$site holds no site: run scripts/web-build.sh"
[[ $runs =~ ^[1-9][0-9]*$ ]] || die "runs must be a whole number above 0, not $runs"

scripts/deps.sh lighthouse

# The lock pins what the audits' trace engine asks for as "latest" (package.json's
# overrides), so that npm ci accepts the lock after newer ones are published.
audits=web/lighthouse
if [[ ! -d $audits/node_modules || $audits/package-lock.json -nt $audits/node_modules ]]; then
    (cd "$audits" && npm ci --no-audit --no-fund)
    touch "$audits/node_modules"
fi

exec node "$audits/run.mjs" "$site" "$reports" "$runs"
