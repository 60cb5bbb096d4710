#!/usr/bin/env bash
# Lays out a demo game folder with the tool in its expected place:
#   DEMO/FIFA 11/Game/      fifa.exe, data3.big, data0.big, data0.bh (stand-ins)
#   DEMO/FIFA 11/QALV/Cams/ the program, eas.cam, new.cam, kx.exe, previews, readme.txt
# The stand-in kx.exe records every call (working folder and arguments) in kx-calls.log
# beside it. Usage: make-demo.sh PROGRAM DEMO
set -euo pipefail
program=$1
demo=$2
repo=$(cd "$(dirname "$0")/.." && pwd)

game="$demo/FIFA 11"
tool="$game/QALV/Cams"
rm -rf "$demo"
mkdir -p "$game/Game/data/camera" "$tool" "$demo/config" "$demo/run"
chmod 700 "$demo/run"

printf 'MZ stand-in for the game\n' >"$game/Game/fifa.exe"
for archive in data0.big data3.big; do
    head -c 65536 /dev/zero | tr '\0' 'B' >"$game/Game/$archive"
done
printf 'BH stand-in index\n' >"$game/Game/data0.bh"
printf 'CAM1 stock camera settings (stand-in)\n' >"$game/Game/data/camera/fifacamera.dat"

cp "$program" "$tool/"
printf 'CAM1 stock camera settings (stand-in)\n' >"$tool/eas.cam"
printf 'CAM1 Vandrel camera settings: five views (stand-in)\n' >"$tool/new.cam"
cat >"$tool/kx.exe" <<'KX'
#!/bin/sh
# Stand-in for the archive tool: records how it was called.
log="$(dirname "$0")/kx-calls.log"
{
    printf 'folder=%s\n' "$(pwd)"
    for arg in "$@"; do printf 'arg=%s\n' "$arg"; done
    printf 'end\n'
} >>"$log"
KX
chmod +x "$tool/kx.exe"
for preview in 11Dedudi_B.jpg 11Dedudi_d1.jpg 11Dedudi_d2.jpg 11Dedudi_E.jpg 11Dedudi_Tele.jpg; do
    cp "$repo/assets/$preview" "$tool/"
done
cat >"$tool/readme.txt" <<'README'
FIFA 11 | Vandrel 1.0 - camera patch

APPLY installs the patch's camera file, RESTORE puts the stock one back.
Close the game before you use either.
README
echo "$tool"
