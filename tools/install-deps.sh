#!/bin/sh
# Installs the Debian packages a make target needs, only those that are missing.
#
#   tools/install-deps.sh GROUP...          install what the groups need
#   tools/install-deps.sh --list GROUP...   print it, one package a line, install nothing
#
# The groups: run (make run), build (make build: the tests' and benchmarks' libraries
# too), web, windows, deb, test (everything make test runs), fuzz.
set -u

# Building and running the window.
RUN="g++ cmake make pkg-config libsdl2-dev"
# The tests and benchmarks, built beside the programs; libpng reads the PNGs back.
BUILD="$RUN libgtest-dev libbenchmark-dev libpng-dev"
# The browser page: Debian's emscripten, which brings node.
WEB="cmake make emscripten"
# The Windows program: the cross compiler with std::thread (-posix), and GoogleTest's
# sources and Python for the tests built beside it.
WINDOWS="cmake make g++-mingw-w64-x86-64-posix googletest python3"
# The Debian package: the build flags and Depends (dpkg-dev, file), the icons drawn from
# the SVG.
DEB="$RUN dpkg-dev file librsvg2-bin"
# What make test runs besides: the window's tests under Xvfb with a window manager, wine
# for the Windows program, Chromium with the DevTools client for the page, the package's
# checks (lintian, the desktop entry, AppStream, hardening, the manual pages), Pillow to
# decode the recordings.
TEST="$BUILD $WEB $WINDOWS $DEB"
TEST="$TEST xvfb xdotool x11-apps x11-utils libxdamage-dev jwm imagemagick python3 unzip python3-pil"
TEST="$TEST wine wine64"
TEST="$TEST chromium python3-websocket"
TEST="$TEST lintian desktop-file-utils appstream devscripts man-db"
# The sweep's tests: its shards run through GNU parallel and as a job array on a one-node
# Slurm with munge.
SWEEP_TEST="parallel slurm-wlm munge"
TEST="$TEST $SWEEP_TEST"
# Only the long fuzzing session needs clang.
FUZZ="$RUN clang libclang-rt-14-dev"

list=0
if [ "${1:-}" = "--list" ]; then
    list=1
    shift
fi
[ $# -gt 0 ] || { echo "usage: install-deps.sh [--list] GROUP..." >&2; exit 2; }
PKGS=""
for group in "$@"; do
    case $group in
    run) PKGS="$PKGS $RUN" ;;
    build) PKGS="$PKGS $BUILD" ;;
    web) PKGS="$PKGS $WEB" ;;
    windows) PKGS="$PKGS $WINDOWS" ;;
    deb) PKGS="$PKGS $DEB" ;;
    test) PKGS="$PKGS $TEST" ;;
    fuzz) PKGS="$PKGS $FUZZ" ;;
    *) echo "install-deps.sh: no group '$group' (run build web windows deb test fuzz)" >&2; exit 2 ;;
    esac
done
PKGS=$(echo $PKGS | tr ' ' '\n' | sort -u)
if [ $list = 1 ]; then
    echo "$PKGS"
    exit 0
fi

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
