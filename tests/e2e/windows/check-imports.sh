#!/usr/bin/env bash
# Checks that a Windows program needs nothing beside it: every DLL it imports is one that
# Windows itself has, and it is a GUI program (no console window).
#   check-imports.sh OBJDUMP PROGRAM
set -euo pipefail
objdump=$1
program=$2
readonly SYSTEM_DLLS=(kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll ole32.dll
    comctl32.dll msvcrt.dll)

headers=$("$objdump" -p "$program")
grep -q '^Subsystem.*(Windows GUI)' <<<"$headers" || {
    echo "FAIL: $program is not a Windows GUI program: $(grep '^Subsystem' <<<"$headers")" >&2
    exit 1
}
mapfile -t imports < <(awk '/DLL Name:/ { print tolower($3) }' <<<"$headers")
((${#imports[@]} > 0)) || {
    echo "FAIL: no imports found in $program" >&2
    exit 1
}
status=0
for dll in "${imports[@]}"; do
    if [[ " ${SYSTEM_DLLS[*]} " != *" $dll "* ]]; then
        echo "FAIL: $program imports $dll, which is not a system DLL" >&2
        status=1
    fi
done
((status == 0)) && echo "$program imports only system DLLs: ${imports[*]}"
exit "$status"
