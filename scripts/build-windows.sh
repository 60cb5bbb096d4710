#!/usr/bin/env bash
# Cross-builds the Windows programs with mingw-w64: the 32-bit one that ships into
# build-win32/ and the 64-bit one that the tests run under wine64 into build-win64/. They are
# built for size and without debugging data: the program ships stripped of it, and no debugger
# reads it under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
for arch in win32 win64; do
    cmake -S . -B "build-$arch" -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-$arch.cmake" >/dev/null
    cmake --build "build-$arch" -j "$(nproc)"
done
