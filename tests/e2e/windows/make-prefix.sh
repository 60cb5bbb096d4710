#!/usr/bin/env bash
# Makes the Wine prefix that the Windows program's scenarios copy, once for the test run:
# a fresh prefix takes seconds, a copy of this one a moment.  Usage: make-prefix.sh FOLDER
set -euo pipefail
export WINEPREFIX=$1 WINELOADER=/usr/lib/wine/wine64 WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
wineserver=/usr/lib/wine/wineserver
[[ -x $wineserver ]] || wineserver=$(command -v wineserver)
"$wineserver" -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
"$WINELOADER" wineboot --init >/dev/null 2>&1 </dev/null
# The registry reaches its files when the server ends.
"$wineserver" -w
