#!/usr/bin/env bash
# Builds everything and runs all tests: the Linux build's, then the Windows builds' under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")
scripts/test-windows.sh
