#!/bin/sh
# Installs the Debian packages the build and the tests need, only those that are missing.
set -u
PKGS="g++ cmake make pkg-config libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev xvfb xdotool x11-apps x11-utils libxdamage-dev jwm imagemagick python3 unzip"
# The Windows program: the cross compiler with std::thread (-posix), GoogleTest's sources to
# build for it, and wine to run both.
PKGS="$PKGS g++-mingw-w64-x86-64-posix googletest wine wine64"
# The browser page: Debian's emscripten, and Chromium with the DevTools client its tests
# drive it with.
PKGS="$PKGS emscripten chromium python3-websocket"
# The Debian package and its checks: icons drawn from the SVG, Depends from the binaries,
# lintian, the desktop entry, AppStream, hardening, the manual pages.
PKGS="$PKGS librsvg2-bin dpkg-dev file lintian desktop-file-utils appstream devscripts man-db"
# Only the long fuzzing session needs these.
FUZZ_PKGS="clang libclang-rt-14-dev"
[ "${1:-}" = "--fuzz" ] && PKGS="$PKGS $FUZZ_PKGS"

missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "installing:$missing"
if [ "$(id -u)" = 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "error: missing packages:$missing; not root and no sudo, install them by hand" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! { $SUDO apt-get update -q && $SUDO apt-get install -y -q --no-install-recommends $missing; }; then
    echo "error: could not install:$missing" >&2
    exit 1
fi
