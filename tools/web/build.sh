#!/usr/bin/env bash
# Builds the game as a web page into build-web/ (tools/web/WebPage.cmake lists its files)
# with the build root of build-root.sh (made first if it isn't there).
#   tools/web/build.sh          the page
#   tools/web/build.sh test     also the unit suite, run under node
# and then writes the brotli copies the server sends (tools/web/serve.py --precompress).
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
REPO="$(cd "$HERE/../.." && pwd)"
JOBS="${JOBS:-3}"

# The build root runs its commands as root, so what they write in build-web/ is root's; it is given
# back to whoever runs this, also after a failure or an interrupt, so that the folder stays theirs
# (`make clean` without sudo). Ownership is changed afterwards rather than the build run under the
# user's id: a build-web/ left as root's by an earlier build is mended the same way (a build as
# the user would fail on it), and inside the build root everything still runs as the root it was
# made by. -h: a link in the folder is changed itself, never what it points to.
give_back() {
  [ "$(id -u)" -ne 0 ] && [ -e "$REPO/build-web" ] && sudo chown -R -h "$(id -u):$(id -g)" "$REPO/build-web"
  return 0
}
trap give_back EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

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
# Brotli copies of the page's files for the server, on the host too (Debian's python3-brotli).
"$HERE/../install-deps.sh" python3-brotli >&2
/usr/bin/python3 "$HERE/serve.py" --precompress "$REPO/build-web"
