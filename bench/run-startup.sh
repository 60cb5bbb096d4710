#!/usr/bin/env bash
# Times the tool's start-up to its first frame, and its peak memory, against the minimal Qt
# window, on a private Xvfb display. The tool runs from a fresh demo layout, with its
# settings and its single-instance lock in private folders.
# Usage: bench/run-startup.sh [BUILD_DIR [RUNS]]   (defaults: build-bench, 15)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build-bench}" && pwd)
runs=${2:-15}
for program in "$build/bench/bench_startup" "$build/bench/bench_minimal_qt" \
    "$build/installer/vandrel"; do
    [[ -x $program ]] || {
        echo "missing $program: build bench_startup, bench_minimal_qt and vandrel first" >&2
        exit 2
    }
done

work=$(mktemp -d)
xvfb=
cleanup() {
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

tool=$("$repo/scripts/make-demo.sh" "$build/installer/vandrel" "$work/demo")

# Xvfb picks a free display number and writes it to the descriptor given.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.05
done
[[ -s $work/display ]] || {
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
}

DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb \
    XDG_CONFIG_HOME="$work/demo/config" XDG_RUNTIME_DIR="$work/demo/run" \
    "$build/bench/bench_startup" --runs "$runs" "$build/bench/bench_minimal_qt" "$tool/vandrel"
