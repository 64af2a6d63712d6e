#!/usr/bin/env bash
# Builds the game as a web page into build-web/ (tools/web/WebPage.cmake lists its files)
# with the build root of build-root.sh (made first if it isn't there).
#   tools/web/build.sh          the page
#   tools/web/build.sh test     also the unit suite, run under node
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
JOBS="${JOBS:-3}"
"$HERE/build-root.sh"
# The page's fonts, cut down to what the game shows, on the host: the build root has no font tools.
"$HERE/../install-deps.sh" python3-fonttools >&2
/usr/bin/python3 "$HERE/subset-fonts.py" "$HERE/../../content" "$HERE/../../build-web/fonts" "$HERE/../../game" "$HERE/../../engine"
# Inside the build root the repository is /src; the build tree stays beside the page.
configure="emcmake cmake -S /src -B /src/build-web/tree -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DRIPOSTE_BENCH=OFF -DRIPOSTE_WEB_PAGE_DIR=/src/build-web >/dev/null"
case "${1:-page}" in
  page) "$HERE/build-root.sh" run "set -e; $configure -DRIPOSTE_TESTS=OFF; cmake --build /src/build-web/tree -j $JOBS --target riposte-web" ;;
  test) "$HERE/build-root.sh" run "set -e; $configure -DRIPOSTE_TESTS=ON; cmake --build /src/build-web/tree -j $JOBS; \
          ctest --test-dir /src/build-web/tree --output-on-failure -j $JOBS" ;;
  *) echo "usage: $0 [page|test]" >&2; exit 2 ;;
esac
