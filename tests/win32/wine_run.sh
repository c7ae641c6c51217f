#!/bin/sh
# Runs a Windows program under wine, in the prefix that the test run made for itself
# (tests/win32/run_tests.sh), never in one of the home folder.
if [ -z "${WINEPREFIX:-}" ]; then
    echo "wine_run.sh: WINEPREFIX is not set: run the Windows tests with make test-windows" >&2
    exit 2
fi
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
exec wine "$@"
