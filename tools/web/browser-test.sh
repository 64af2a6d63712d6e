#!/usr/bin/env bash
# The browser test: the test's npm packages (nothing else is downloaded; puppeteer-core never
# fetches a browser), then tests/web/browser-test.mjs (the game on the page) and
# tests/web/app-test.mjs (the page as a phone's app) on build-web/. It runs on chromium, node and
# npm, which `make browser-deps` installs from Debian where they are missing (`make test-web`
# does that first).
set -euo pipefail
REPO="$(cd "$(dirname "$0")/../.." && pwd)"
for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "browser test: no $tool on PATH (make browser-deps installs Debian's)" >&2; exit 1; }
done
cd "$REPO/tests/web"
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >&2
fi
# Both tests run, whichever fails.
status=0
node browser-test.mjs "$REPO" || status=1
node app-test.mjs "$REPO" || status=1
exit $status
