#!/usr/bin/env bash
# Builds both Windows programs and runs the Windows tests of the 64-bit build under wine64,
# in a Wine prefix of the test run's own. This machine kind runs no 32-bit programs, so the
# 32-bit build is built and linked only.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$PWD/build-win64

export WINEPREFIX=$build/wine-prefix
export WINELOADER=/usr/lib/wine/wine64
export WINEDEBUG=-all
# Wine takes the system code page from the locale: C gives 1252, whatever the host's is.
export LC_ALL=C.UTF-8
export WINEDLLOVERRIDES=mscoree,mshtml=
wineserver=/usr/lib/wine/wineserver
[[ -x $wineserver ]] || wineserver=$(command -v wineserver)

# A fresh prefix each run, so nothing of an earlier run (registry, files) counts.
"$wineserver" -k 2>/dev/null || true
rm -rf "$WINEPREFIX" "$WINEPREFIX"-*
mkdir -p "$WINEPREFIX"
# One server for the whole run, detached and silent, which returns once it listens; Wine's
# services, started by the prefix's making with their output away, stay with it. Started by a
# test instead, they would inherit its output pipe and CTest would wait on them.
setsid "$wineserver" -p >/dev/null 2>&1 </dev/null
trap '"$wineserver" -k 2>/dev/null || true' EXIT
# Wine makes the prefix while the programs are built.
"$WINELOADER" wineboot --init >/dev/null 2>&1 </dev/null &
boot=$!
scripts/build-windows.sh
wait "$boot"

echo "Windows tests: the 32-bit program (the one that ships) is built and checked as shipped"
(cd build-win32 && ctest --output-on-failure)
echo "Windows tests: the 64-bit build under wine64"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
