#!/usr/bin/env bash
# The browser test: the test's npm packages (nothing else is downloaded; puppeteer-core never
# fetches a browser), then tests/web/browser-test.mjs on build-web/. It runs on chromium, node and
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
exec node browser-test.mjs "$REPO"
