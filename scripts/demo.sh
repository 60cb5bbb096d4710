#!/usr/bin/env bash
# Builds the tool and runs it on a generated demo game folder, with settings kept apart
# from the user's own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
demo="$PWD/demo"
tool=$(scripts/make-demo.sh build/installer/vandrel "$demo")
echo "Demo game folder: $demo/FIFA 11  (archive tool calls: $tool/kx-calls.log)"
XDG_CONFIG_HOME="$demo/config" XDG_RUNTIME_DIR="$demo/run" "$tool/vandrel"
