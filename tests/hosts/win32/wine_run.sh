#!/bin/sh
# Runs a Windows program under wine, in the prefix that the test run made for itself
# (tests/hosts/win32/run_tests.sh), never in one of the home folder.
if [ -z "${WINEPREFIX:-}" ]; then
    echo "wine_run.sh: WINEPREFIX is not set: run the Windows tests with make test-windows" >&2
    exit 2
fi
# The program follows the interface language, which wine takes from the locale: the
# tests' screens are the Polish ones unless a test names another.
export LC_ALL="${ISING_WINE_LOCALE:-pl_PL.UTF-8}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
exec wine "$@"
