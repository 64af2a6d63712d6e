#!/usr/bin/env bash
# The browser test: Debian's chromium and the test's npm packages (nothing else is downloaded;
# puppeteer-core never fetches a browser), then tests/web/browser-test.mjs on build-web/.
set -euo pipefail
REPO="$(cd "$(dirname "$0")/../.." && pwd)"
"$REPO/tools/install-deps.sh" chromium >&2
cd "$REPO/tests/web"
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >&2
fi
exec node browser-test.mjs "$REPO"
