#!/usr/bin/env bash
# Makes, once, what the browser build needs and keeps it in the user's cache folder:
#   root/    a Debian trixie system (its emscripten compiles C++20; bookworm's cannot)
#   src/     Debian's sources of Bullet, SDL2 and Dear ImGui
#   prefix/  those libraries (and GoogleTest) built for WebAssembly, with their pkg-config files
#   prefix-wasm-eh/  the same, with the C++ ones built for WebAssembly's own exceptions: what the
#            game builds against
# Each step leaves a stamp; a step that has its stamp is not done again.
# Everything comes from the Debian registry.
#
#   tools/web/build-root.sh          make what is missing
#   tools/web/build-root.sh run CMD  run CMD inside the build root, the repository at /src
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
REPO="$(cd "$HERE/../.." && pwd)"
CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/riposte-web"
ROOT="$CACHE/root"
MIRROR="${RIPOSTE_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
JOBS="${JOBS:-3}"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

log() { echo "web build root: $*" >&2; }

# Runs a command inside the build root. A private mount namespace holds /proc and the repository,
# so that nothing stays mounted when the command ends, and two runs at once do not meet.
in_root() {
  $sudo unshare --mount --propagation private -- /bin/sh -c '
    root="$1"; repo="$2"; shift 2
    mount -t proc proc "$root/proc"
    mount --bind /dev "$root/dev"
    mkdir -p "$root/src"
    mount --bind "$repo" "$root/src"
    exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin \
      LANG=C.UTF-8 /bin/bash -c "$*"
  ' sh "$ROOT" "$REPO" "$@"
}

stamp() { [ -e "$CACHE/$1.done" ]; }
mark() { $sudo touch "$CACHE/$1.done"; }

make_root() {
  stamp root && return 0
  log "making a Debian trixie system in $ROOT (once; a few minutes)"
  command -v debootstrap >/dev/null || "$REPO/tools/install-deps.sh" debootstrap
  $sudo mkdir -p "$CACHE"
  $sudo rm -rf "$ROOT"
  $sudo debootstrap --variant=minbase trixie "$ROOT" "$MIRROR" >&2
  printf 'deb %s trixie main\ndeb-src %s trixie main\n' "$MIRROR" "$MIRROR" \
    | $sudo tee "$ROOT/etc/apt/sources.list" >/dev/null
  in_root "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    --no-install-recommends emscripten cmake ninja-build pkg-config make dpkg-dev \
    nlohmann-json3-dev libstb-dev googletest fonts-dejavu-core" >&2
  mark root
}

fetch_sources() {
  stamp sources && return 0
  log "fetching Debian's sources of Bullet, SDL2 and Dear ImGui"
  in_root "rm -rf /build/src && mkdir -p /build/src && cd /build/src && \
    apt-get source -q --download-only bullet libsdl2 imgui && \
    for d in *.dsc; do dpkg-source -x --skip-patches \"\$d\" >/dev/null || exit 1; done; \
    ls -d */" >&2
  mark sources
}

# /build inside the root is $ROOT/build outside; prefix/ holds the wasm libraries.
build_bullet() {
  stamp bullet && return 0
  log "building Bullet for WebAssembly"
  in_root "set -e; src=\$(ls -d /build/src/bullet-*/ | head -1); rm -rf /build/bullet && \
    emcmake cmake -S \$src -B /build/bullet -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX=/build/prefix -DBUILD_SHARED_LIBS=OFF \
      -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
      -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF \
      -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON \
      -DINSTALL_CMAKE_FILES=OFF && \
    cmake --build /build/bullet -j $JOBS --target BulletCollision BulletDynamics LinearMath && \
    mkdir -p /build/prefix/lib/pkgconfig /build/prefix/include/bullet && \
    cp /build/bullet/src/BulletCollision/libBulletCollision.a \
       /build/bullet/src/BulletDynamics/libBulletDynamics.a \
       /build/bullet/src/LinearMath/libLinearMath.a /build/prefix/lib/ && \
    cd \$src/src && find . -name '*.h' -exec cp --parents {} /build/prefix/include/bullet/ \\; && \
    printf '%s\n' 'prefix=/build/prefix' 'Name: bullet' 'Description: Bullet physics' \
      'Version: 3' 'Cflags: -I\${prefix}/include/bullet' \
      'Libs: -L\${prefix}/lib -lBulletDynamics -lBulletCollision -lLinearMath' \
      > /build/prefix/lib/pkgconfig/bullet.pc" >&2
  mark bullet
}

build_sdl() {
  stamp sdl && return 0
  log "building SDL2 for WebAssembly (its configure step takes minutes, once)"
  in_root "set -e; src=\$(ls -d /build/src/libsdl2-*/ | head -1); rm -rf /build/sdl && \
    emcmake cmake -S \$src -B /build/sdl -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX=/build/prefix -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF && \
    cmake --build /build/sdl -j $JOBS && cmake --install /build/sdl" >&2
  mark sdl
}

# Dear ImGui has no build of its own: its core files into one library.
build_imgui() {
  stamp imgui && return 0
  log "building Dear ImGui for WebAssembly"
  in_root "set -e; src=\$(ls -d /build/src/imgui-*/ | head -1); rm -rf /build/imgui && \
    mkdir -p /build/imgui /build/prefix/include/imgui /build/prefix/lib/pkgconfig && cd /build/imgui && \
    for f in imgui imgui_draw imgui_tables imgui_widgets misc/cpp/imgui_stdlib; do \
      em++ -O2 -std=c++17 -fexceptions -I\$src -c \$src/\$f.cpp -o \$(basename \$f).o; done && \
    emar rcs /build/prefix/lib/libimgui.a *.o && \
    cp \$src/imgui.h \$src/imconfig.h \$src/imgui_internal.h \$src/imstb_*.h \$src/misc/cpp/imgui_stdlib.h \
      /build/prefix/include/imgui/ && \
    printf '%s\n' 'prefix=/build/prefix' 'Name: imgui' 'Description: Dear ImGui' 'Version: 1' \
      'Cflags: -I\${prefix}/include/imgui' 'Libs: -L\${prefix}/lib -limgui' \
      > /build/prefix/lib/pkgconfig/imgui.pc" >&2
  mark imgui
}

# GoogleTest for the unit suite under node, from the source Debian's googletest package ships.
build_gtest() {
  stamp gtest && return 0
  log "building GoogleTest for WebAssembly"
  in_root "set -e; rm -rf /build/gtest && \
    emcmake cmake -S /usr/src/googletest -B /build/gtest -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX=/build/prefix -DCMAKE_CXX_FLAGS=-fexceptions && \
    cmake --build /build/gtest -j $JOBS && cmake --install /build/gtest" >&2
  mark gtest
}

# The flavour the game is built in: WebAssembly's own exceptions (-fwasm-exceptions), which cost
# far less than the JavaScript-based kind (-fexceptions) in every function that may unwind. The C++
# libraries that throw or catch have to be built the same way, or the link fails; Bullet and SDL2
# neither throw nor catch and are shared. prefix/ keeps the -fexceptions build as it was, for
# trees that still build with it.
build_wasm_eh_prefix() {
  stamp prefix-wasm-eh && return 0
  log "building Dear ImGui and GoogleTest with WebAssembly exceptions"
  in_root "set -e; out=/build/prefix-wasm-eh; rm -rf \$out /build/gtest-wasm-eh /build/imgui-wasm-eh && \
    mkdir -p \$out && cp -r /build/prefix/. \$out/ && \
    rm -rf \$out/lib/libimgui.a \$out/lib/libgtest* \$out/lib/libgmock* \$out/lib/cmake/GTest \
      \$out/include/gtest \$out/include/gmock \$out/lib/pkgconfig/gtest* \$out/lib/pkgconfig/gmock* && \
    sed -i 's|^prefix=/build/prefix\$|prefix=/build/prefix-wasm-eh|' \$out/lib/pkgconfig/*.pc && \
    src=\$(ls -d /build/src/imgui-*/ | head -1); mkdir -p /build/imgui-wasm-eh && cd /build/imgui-wasm-eh && \
    for f in imgui imgui_draw imgui_tables imgui_widgets misc/cpp/imgui_stdlib; do \
      em++ -O2 -std=c++17 -fwasm-exceptions -I\$src -c \$src/\$f.cpp -o \$(basename \$f).o; done && \
    emar rcs \$out/lib/libimgui.a *.o && \
    emcmake cmake -S /usr/src/googletest -B /build/gtest-wasm-eh -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX=\$out -DCMAKE_CXX_FLAGS=-fwasm-exceptions && \
    cmake --build /build/gtest-wasm-eh -j $JOBS && cmake --install /build/gtest-wasm-eh" >&2
  mark prefix-wasm-eh
}

# Header-only libraries: copied beside the others, so that no include path of the build
# names the build root's own system headers. JSON is the native build's own copy (install-deps
# puts it there): both builds then parse, and word their errors, the same.
copy_headers() {
  stamp headers && return 0
  [ -d /usr/include/nlohmann ] || "$REPO/tools/install-deps.sh" >&2
  $sudo mkdir -p "$ROOT/build/prefix/include"
  $sudo rm -rf "$ROOT/build/prefix/include/nlohmann"
  $sudo cp -r /usr/include/nlohmann "$ROOT/build/prefix/include/"
  in_root "set -e; DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends fonts-dejavu-core >/dev/null; \
    cp -r /usr/include/stb /build/prefix/include/" >&2
  mark headers
}

if [ "${1:-}" = run ]; then
  shift
  make_root
  in_root "$@"
  exit
fi

make_root
fetch_sources
build_bullet
build_sdl
build_imgui
build_gtest
copy_headers
build_wasm_eh_prefix
log "ready in $CACHE"
