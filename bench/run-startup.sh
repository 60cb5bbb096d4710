#!/usr/bin/env bash
# Times the tool's start-up to its first frame, and its peak memory, against a bare window of
# the main window's size, in alternating runs on a private Xvfb display. The tool runs from a
# fresh demo layout, with its settings and its single-instance lock in private folders.
#
# The Linux program runs against a bare Qt window. With --wine, the 64-bit Windows build runs
# under wine64 against a bare Win32 window, in a Wine prefix of the run's own whose server
# stays up between the runs (warm, as on a desktop where Wine already runs).
#
# Usage: bench/run-startup.sh [--wine WINDOWS_BUILD_DIR] [BUILD_DIR [RUNS]]
#   BUILD_DIR: the Linux build that holds bench_startup (default build-bench); RUNS: 15
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
windows=
if [[ ${1:-} == --wine ]]; then
    windows=$(cd "$2" && pwd)
    shift 2
fi
build=$(cd "${1:-$repo/build-bench}" && pwd)
runs=${2:-15}
if [[ -n $windows ]]; then
    baseline=$windows/bench/bench_minimal_win32.exe
    program=$windows/installer/vandrel.exe
    launcher=(--via /usr/lib/wine/wine64)
else
    baseline=$build/bench/bench_minimal_qt
    program=$build/installer/vandrel
    launcher=()
fi
for file in "$build/bench/bench_startup" "$baseline" "$program"; do
    [[ -x $file ]] || {
        echo "missing $file: build bench_startup, the baseline and vandrel first" >&2
        exit 2
    }
done

work=$(mktemp -d)
xvfb=
wineserver=
cleanup() {
    [[ -n $wineserver ]] && "$wineserver" -k 2>/dev/null
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

tool=$("$repo/scripts/make-demo.sh" "$program" "$work/demo")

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
display=$(cat "$work/display")
export DISPLAY=":$display"

if [[ -n $windows ]]; then
    export WINEPREFIX=$work/prefix WINELOADER=/usr/lib/wine/wine64 WINEDEBUG=-all
    export WINEDLLOVERRIDES=mscoree,mshtml= LC_ALL=C.UTF-8
    wineserver=/usr/lib/wine/wineserver
    [[ -x $wineserver ]] || wineserver=$(command -v wineserver)
    "$WINELOADER" wineboot --init >"$work/wineboot.log" 2>&1 </dev/null || {
        echo "no Wine prefix:" >&2
        cat "$work/wineboot.log" >&2
        exit 1
    }
    "$wineserver" -w
    # One server for the whole run, which returns once it listens: it and Wine's services stay
    # up from the first start of a program to the end of the run.
    setsid "$wineserver" -p >/dev/null 2>&1 </dev/null
    program=$tool/vandrel.exe
else
    export QT_QPA_PLATFORM=xcb
    program=$tool/vandrel
fi

XDG_CONFIG_HOME="$work/demo/config" XDG_RUNTIME_DIR="$work/demo/run" \
    "$build/bench/bench_startup" --runs "$runs" "${launcher[@]}" "$baseline" "$program"
