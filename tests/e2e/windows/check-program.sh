#!/usr/bin/env bash
# Checks a Windows program as it ships: a GUI program (no console window) that needs nothing
# beside it and loads the shell only when it needs it (every DLL it imports is one that Windows
# itself has, and neither shell32 nor ole32, which cost start-up time and memory: it loads them
# from the system's folder at their first use), with its manifest (the system's common
# controls 6, no elevation) and its version (1.0) built in, and stripped of its symbols and
# debugging data, and at most 1 MiB (its art is built in compressed); its header names the
# oldest Windows it runs on, Vista (6.0), whose functions it calls.
#   check-program.sh OBJDUMP PROGRAM
set -euo pipefail
objdump=$1
program=$2
readonly MAX_BYTES=$((1 << 20))
readonly START_DLLS=(kernel32.dll user32.dll gdi32.dll advapi32.dll comctl32.dll msvcrt.dll)
status=0
fail() {
    echo "FAIL: $program $*" >&2
    status=1
}

headers=$("$objdump" -p "$program")
grep -q '^Subsystem.*(Windows GUI)' <<<"$headers" ||
    fail "is not a Windows GUI program: $(grep '^Subsystem' <<<"$headers")"
for field in OSystemVersion SubsystemVersion; do
    found=$(awk -v major="Major$field" -v minor="Minor$field" \
        '$1 == major { m = $2 } $1 == minor { n = $2 } END { print m "." n }' <<<"$headers")
    [[ $found == 6.0 ]] || fail "claims $field $found, expected 6.0 (Vista)"
done
mapfile -t imports < <(awk '/DLL Name:/ { print tolower($3) }' <<<"$headers")
((${#imports[@]} > 0)) || fail "has no imports"
for dll in "${imports[@]}"; do
    [[ " ${START_DLLS[*]} " == *" $dll "* ]] ||
        fail "imports $dll, which is not a system DLL that it needs at start"
done
grep -q 'symbols stripped' <<<"$headers" || fail "carries a symbol table"
sections=$("$objdump" -h "$program")
! grep -q ' \.debug_' <<<"$sections" || fail "carries debugging data"

bytes=$(stat -c %s "$program")
((bytes <= MAX_BYTES)) || fail "is $bytes bytes, more than $MAX_BYTES"

text=$(strings -a "$program")
grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' <<<"$text" ||
    fail "has no manifest asking for the common controls 6"
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$text" ||
    fail "has no manifest that runs it as the user who starts it"
version=$(strings -a -n 3 -el "$program" | grep -x -A1 FileVersion | tail -n1)
[[ $version == 1.0 ]] || fail "has file version \"$version\", expected 1.0"

((status == 0)) && echo "$program: GUI for Windows 6.0, manifest, version 1.0, stripped, $bytes bytes, imports only ${imports[*]}"
exit "$status"
