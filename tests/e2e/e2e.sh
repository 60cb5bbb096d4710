#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# End-to-end tests of the real program: its window on a private Xvfb display, driven with
# xdotool like a user would, each scenario with its own demo game folder, settings and
# single-instance lock.
#
#   e2e.sh SCENARIO PROGRAM REPO
#
# SCENARIO is one of: start, recheck, drag, close-with-about, apply, focus-back, restore,
# game-running, second-instance, missing-companion; for the Linux program also size-limit, wine
# and minimize; for the Windows program also not-a-program, exact-path and no-display.
# "screenshots" is no test: it writes the windows' pictures into REPO/docs/screenshots.
#
# A PROGRAM named *.exe is the Windows program, which runs under wine64. What differs between
# the two programs' runs stands in one file for each, sourced here: linux.sh and
# windows/windows.sh. Each defines the same functions, and the scenarios that only it has:
#   system_setup     readies the demo folder and the environment for the program (after
#                    make_demo); sets kx_log and game_text
#   system_cleanup   stops what the system keeps running for the scenario
#   start_program    starts the tool's copy in the demo folder; sets PID
#   selected_text    the text of a window's label, text box or message box, as a user could
#                    copy it
#   the_patch_call   the archive tool's call as its stand-in records it
#   game_started, start_game   a stand-in for the running game
#   screenshots      takes the pictures
set -euo pipefail

if (($# != 3)); then
    echo "usage: $0 SCENARIO PROGRAM REPO" >&2
    exit 2
fi
scenario=$1
program=$2
repo=$3
for command in Xvfb xdotool xwininfo xclip import identify compare; do
    if ! command -v "$command" >/dev/null; then
        echo "e2e.sh needs $command; scripts/setup.sh installs it" >&2
        exit 1
    fi
done

# Each run happens in a PID namespace of its own with its own /proc, so that the program sees
# only the processes the scenario starts. A game-like process runs outside it meanwhile,
# which the program must not take for the game. The display is started out here: Xvfb finds
# a free display number by the process ids in the other servers' lock files, which it could
# not see from inside.
if [[ -z ${E2E_OWN_PIDS:-} ]]; then
    outer=$(mktemp -d)
    xvfb_pid=
    outsider=
    trap 'kill $outsider $xvfb_pid 2>/dev/null || true; rm -rf "$outer"' EXIT
    trap 'exit 1' INT TERM HUP
    # Under load, servers that picked their display numbers side by side left a scenario's
    # program unable to reach its display: scenarios start their servers one at a time.
    exec 9>"${TMPDIR:-/tmp}/vandrel-e2e-displays.lock"
    flock 9
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$outer/display" 2>"$outer/xvfb.log" 9>&- &
    xvfb_pid=$!
    bash -c 'exec -a "C:\\Games\\FIFA 11\\Game\\FIFA.EXE" sleep 120' 9>&- &
    outsider=$!
    for _ in {1..100}; do
        [[ -s $outer/display ]] && grep -qF FIFA.EXE "/proc/$outsider/cmdline" 2>/dev/null && break
        sleep 0.1
    done
    flock -u 9
    exec 9>&-
    if [[ ! -s $outer/display ]]; then
        echo "FAIL [$scenario]: Xvfb did not start: $(cat "$outer/xvfb.log")" >&2
        exit 1
    fi
    DISPLAY=":$(head -n1 "$outer/display")" E2E_OWN_PIDS=1 \
        unshare --pid --fork --mount-proc --kill-child bash "$0" "$@"
    exit
fi

readonly MAIN_TITLE='^FIFA 11 \| Vandrel 1\.0$'
readonly BOX_TITLE='^FIFA 11 \| Vandrel$'
readonly ABOUT_TITLE='^FIFA 11 \| Vandrel 1\.0 \| ABOUT$'
readonly HINT="Enter FIFA 11 PC path here. E.g: C:\\FIFA 11\\"
readonly NOT_WHILE_RUNNING='You must EXIT game before APPLY !'
# Places in the main window, in its own pixels.
readonly TEXT_BOX=(100 84)
readonly FOLDER_MARK=(368 72 27 27)
declare -rA BUTTONS=([APPLY]="648 320 75 22" [RESTORE]="736 320 75 22")
readonly STATUS_LINES=(584 360 177 81)
readonly TITLE_STRIP=(480 4 40 12)
readonly BODY=(590 295 40 16)
readonly CLOSE=(857 16)
readonly MINIMIZE=(833 16)
readonly ABOUT_LINK=(320 505)
# Where a message box shows its text, in the box's pixels.
readonly BOX_LABEL=(70 20)

failure_shot="$PWD/e2e-$scenario-failure.png"
rm -f "$failure_shot"
programs=()
helpers=()

cleanup() {
    system_cleanup
    local pid
    for pid in "${helpers[@]}" "${programs[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${helpers[@]}" "${programs[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}

# Says what went wrong, keeps a picture of the screen, the windows shown and the program's
# output, and ends.
fail() {
    echo "FAIL [$scenario]: $*" >&2
    local window log pid
    if [[ -n ${DISPLAY:-} ]]; then
        import -window root "$failure_shot" 2>/dev/null && echo "screen at the failure: $failure_shot" >&2
        for window in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            echo "window shown: $window \"$(xdotool getwindowname "$window")\"" \
                "of process $(xdotool getwindowpid "$window" 2>/dev/null)" >&2
        done
    fi
    for pid in "${programs[@]}"; do
        process_ended "$pid" && echo "program process $pid has ended" >&2
    done
    for log in "$work"/program-*.log; do
        if [[ -s $log ]]; then
            echo "--- output of ${log##*/}:" >&2
            cat "$log" >&2
        fi
    done
    exit 1
}

# Runs the command every tenth of a second until it succeeds, for up to SECONDS seconds.
poll() {
    local deadline=$((EPOCHSECONDS + $1))
    shift
    until "$@"; do
        ((EPOCHSECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# A demo game folder with the tool in FIFA 11/QALV/Cams, and the tool's settings and lock
# kept inside it. The program's home and the caches of the libraries under it are the
# scenario's own too, so that it neither reads nor writes the real user's.
make_demo() {
    local demo="$work/Games"
    if [[ $scenario == wine ]]; then
        # The game inside a Wine prefix, whose drive C: is its drive_c folder (linux.sh).
        mkdir -p "$work/prefix/drive_c" "$work/prefix/dosdevices"
        ln -s ../drive_c "$work/prefix/dosdevices/c:"
        demo="$work/prefix/drive_c/Games"
    fi
    tool=$(bash "$repo/scripts/make-demo.sh" "$program" "$demo")
    game="$demo/FIFA 11"
    camera="$game/Game/data/camera/fifacamera.dat"
    export XDG_CONFIG_HOME="$demo/config" XDG_RUNTIME_DIR="$demo/run" HOME="$work/home" \
        XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
    unset WAYLAND_DISPLAY
    system_setup
}

# The visible windows of process PID whose name matches TITLE.
windows_of() { xdotool search --all --onlyvisible --pid "$2" --name "$1" 2>/dev/null || true; }

found_window() {
    FOUND=$(windows_of "$1" "$2" | head -n1)
    [[ -n $FOUND ]]
}

window_shown() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
window_gone() { ! window_shown "$1"; }

# Starts the program and waits for its main window to be drawn; sets PID and MAIN.
start_main() {
    start_program
    poll 10 found_window "$MAIN_TITLE" "$PID" || fail "no main window \"${MAIN_TITLE}\" from the program"
    MAIN=$FOUND
    # The window is drawn in one go; the body's light grey shows that it has been.
    poll 10 colours_are 'other == 0' "$MAIN" "${BODY[@]}" ||
        fail "expected the body's light grey at ${BODY[*]}: $(pixels "$MAIN" "${BODY[@]}" | head -n3)"
}

process_ended() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 0
    [[ $state == Z* ]]
}

# Waits for the program PID to end and checks that it ended with STATUS (0 when not given).
expect_exit() {
    local expected=${2:-0}
    poll 10 process_ended "$1" || fail "the program (process $1) should have ended, but it still runs"
    local status=0 pid running=()
    wait "$1" || status=$?
    # Reaped, its id may go to another process: cleaning up must not touch it.
    for pid in "${programs[@]}"; do
        [[ $pid == "$1" ]] || running+=("$pid")
    done
    programs=("${running[@]}")
    ((status == expected)) || fail "the program ended with status $status, expected $expected"
}

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# Clicks the middle of where the main window's APPLY or RESTORE button is.
click_button() {
    local x y w h
    read -r x y w h <<<"${BUTTONS[$1]}"
    click "$MAIN" $((x + w / 2)) $((y + h / 2))
}

# True when the text at X,Y in WINDOW is TEXT; FOUND_TEXT is the text found there. A click
# that comes while the window is still getting ready is lost, so a short text is tried again,
# after the double-click time so that no click counts with the last ones.
selects() {
    FOUND_TEXT=$(selected_text "$1" "$2" "$3")
    [[ $FOUND_TEXT == "$4" ]] && return 0
    sleep 0.5
    return 1
}

# Waits for a message box from process PID, checks its text and sets BOX.
expect_box() {
    local pid=$1 text=$2
    poll 10 found_window "$BOX_TITLE" "$pid" ||
        fail "expected a message box \"$text\"; none appeared"
    BOX=$FOUND
    poll 10 selects "$BOX" "${BOX_LABEL[@]}" "$text" ||
        fail "expected a message box \"$text\", found one saying \"$FOUND_TEXT\""
}

# Answers the open message box with KEY (Return for its default button, alt+y, alt+n) and
# waits for it to close.
answer_box() {
    xdotool windowfocus "$BOX" key "$1"
    poll 10 window_gone "$BOX" || fail "the message box did not close on $1"
}

no_box_from() {
    local boxes
    boxes=$(windows_of "$BOX_TITLE" "$1")
    [[ -z $boxes ]] || fail "expected no message box, found: $(selected_text "${boxes%%$'\n'*}" "${BOX_LABEL[@]}")"
}

# The pixels of a rectangle of a window as "x,y r g b" lines.
pixels() {
    import -window "$1" -depth 8 -crop "$4x$5+$2+$3" txt:- |
        awk 'NR > 1 { s = $2; gsub(/[()]/, "", s); split(s, c, ","); print $1, c[1], c[2], c[3] }'
}

# "GREEN RED OTHER": how many pixels of the rectangle are plainly green, plainly red, or
# differ from the body's light grey (224,224,224).
colour_counts() {
    pixels "$@" | awk '{ r = $2; g = $3; b = $4
        if (g > r + 60 && g > b + 60) green++
        if (r > g + 60 && r > b + 60) red++
        if (r != 224 || g != 224 || b != 224) other++ }
        END { print green + 0, red + 0, other + 0 }'
}

# True when the rectangle's colours satisfy the awk condition on green, red and other.
colours_are() {
    local condition=$1
    shift
    colour_counts "$@" | awk "{ green = \$1; red = \$2; other = \$3; exit !($condition) }"
}

# Waits until the folder mark at the text box shows MARK (tick or cross).
expect_mark() {
    local condition
    if [[ $1 == tick ]]; then
        condition='green >= 60 && red < 5'
    else
        condition='red >= 60 && green < 5'
    fi
    poll 10 colours_are "$condition" "$MAIN" "${FOLDER_MARK[@]}" ||
        fail "expected a $1 beside the game folder; the mark's plainly green, red and" \
            "non-grey pixel counts are: $(colour_counts "$MAIN" "${FOLDER_MARK[@]}")"
}

# Checks whether the APPLY and RESTORE buttons are drawn (shown) or only the body's grey
# is there (hidden).
expect_buttons() {
    local name condition='other > 200' place
    [[ $1 == shown ]] || condition='other == 0'
    for name in APPLY RESTORE; do
        read -ra place <<<"${BUTTONS[$name]}"
        poll 10 colours_are "$condition" "$MAIN" "${place[@]}" ||
            fail "expected $name $1; pixels that differ from the body's grey:" \
                "$(colour_counts "$MAIN" "${place[@]}" | cut -d' ' -f3) of $((place[2] * place[3]))"
    done
}

expect_text_box() {
    poll 10 selects "$MAIN" "${TEXT_BOX[@]}" "$1" ||
        fail "expected the game folder box to hold \"$1\", found \"$FOUND_TEXT\""
}

expect_camera() {
    cmp -s "$camera" "$1" ||
        fail "expected the game's camera file to hold the bytes of ${1##*/}, found \"$(cat "$camera")\""
}

# The archive tool is started detached, so its record may come a moment after the box.
kx_log_is() { [[ -f $kx_log && $(cat "$kx_log") == "$1" ]]; }
expect_kx_calls() {
    poll 10 kx_log_is "$1" ||
        fail "archive tool calls: expected \"$1\", found \"$(cat "$kx_log" 2>/dev/null)\""
}
expect_no_kx_call() {
    [[ ! -e $kx_log ]] || fail "expected no archive tool call, found \"$(cat "$kx_log")\""
}

status_lines() { pixels "$MAIN" "${STATUS_LINES[@]}"; }

# Clicks APPLY; the first answer is No and changes nothing, the second is Yes and installs the
# patch's camera file, starts the archive tool once in the game's folder and says so.
apply_patch() {
    local before
    before=$(status_lines)
    click_button APPLY
    expect_box "$PID" 'Are you use to apply this PATCH ?'
    answer_box alt+n
    click_button APPLY
    expect_box "$PID" 'Are you use to apply this PATCH ?'
    expect_camera "$tool/eas.cam"
    expect_no_kx_call
    [[ $(status_lines) == "$before" ]] || fail "the status lines changed although the answer was No"
    answer_box alt+y
    expect_box "$PID" 'Camera PATCH DONE ! Enjoy !'
    expect_camera "$tool/new.cam"
    expect_kx_calls "$(the_patch_call)"
    [[ $(status_lines) != "$before" ]] || fail "the status lines did not change while patching"
    answer_box Return
}

# "X Y WIDTH HEIGHT": the window's place on the screen and its size.
geometry_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
        END { print x, y, w, h }'
}
geometry_is() { [[ $(geometry_of "$1") == "$2" ]]; }

scenario_start() {
    start_main
    local geometry
    geometry=$(geometry_of "$MAIN")
    # Centred on the 1280x1024 screen: (1280 - 877) / 2 and (1024 - 521) / 2, either way rounded.
    [[ $geometry =~ ^(201|202)\ (251|252)\ 877\ 521$ ]] ||
        fail "expected an 877x521 window centred at 201.5,251.5; found x y width height: $geometry"
    expect_mark tick
    expect_buttons shown
    pixels "$MAIN" "${TITLE_STRIP[@]}" | awk '$2 > 80 || $3 > 80 || $4 > 80 { exit 1 }' ||
        fail "expected the dark title strip at ${TITLE_STRIP[*]}: $(pixels "$MAIN" "${TITLE_STRIP[@]}" | head -n3)"
    # The guessed game folder: the tool's own folder without QALV/Cams/.
    expect_text_box "$game_text"
    click "$MAIN" "${CLOSE[@]}"
    expect_exit "$PID"
}

scenario_recheck() {
    start_main
    expect_mark tick
    expect_buttons shown
    mv "$game/Game" "$game/Game.moved"
    # Over the body, away from every control.
    xdotool mousemove --window "$MAIN" "${BODY[@]:0:2}"
    expect_mark cross
    expect_buttons hidden
    # Clicks where the buttons were reach the window's body, not the buttons.
    click_button APPLY
    click_button RESTORE
    expect_text_box "$HINT"
    no_box_from "$PID"
    expect_no_kx_call
    [[ ! -e $game/Game ]] || fail "a Game folder was created: $(find "$game/Game")"
    cmp -s "$game/Game.moved/data/camera/fifacamera.dat" "$tool/eas.cam" ||
        fail "the camera file changed: \"$(cat "$game/Game.moved/data/camera/fifacamera.dat")\""
}

# Pressing the left button on the window's body and moving the mouse drags the window along;
# after the release the pointer moves alone.
scenario_drag() {
    start_main
    local x y w h moved step
    read -r x y w h <<<"$(geometry_of "$MAIN")"
    moved="$((x - 100)) $((y + 60)) $w $h"
    xdotool mousemove --window "$MAIN" "${BODY[@]:0:2}" mousedown 1
    for step in 1 2 3 4 5; do
        xdotool mousemove_relative -- -20 12
        sleep 0.05
    done
    xdotool mouseup 1
    poll 5 geometry_is "$MAIN" "$moved" ||
        fail "expected the window at $moved after a drag by -100,60 from $x $y; found $(geometry_of "$MAIN")"
    xdotool mousemove_relative -- 30 30
    sleep 0.3
    geometry_is "$MAIN" "$moved" ||
        fail "the window followed the pointer after the release: $(geometry_of "$MAIN")"
    no_box_from "$PID"
}

# The close button ends the program although the About window is open.
scenario_close_with_about() {
    start_main
    click "$MAIN" "${ABOUT_LINK[@]}"
    poll 10 found_window "$ABOUT_TITLE" "$PID" || fail "no About window"
    click "$MAIN" "${CLOSE[@]}"
    expect_exit "$PID"
}

scenario_apply() {
    start_main
    apply_patch
    no_box_from "$PID"
    found_window "$MAIN_TITLE" "$PID" || fail "the main window went away after the patch"
}

# A message box takes the keyboard; once it is answered and the window is active again, typing
# reaches the folder box that had the keyboard before.
scenario_focus_back() {
    start_main
    expect_mark tick
    click_button APPLY
    expect_box "$PID" 'Are you use to apply this PATCH ?'
    answer_box alt+n
    xdotool windowfocus --sync "$MAIN" key End type X
    expect_text_box "${game_text}X"
    expect_camera "$tool/eas.cam"
}

scenario_restore() {
    start_main
    apply_patch
    local patched
    patched=$(status_lines)
    click_button RESTORE
    expect_box "$PID" 'Restore ORIGINAL CAMERA ?'
    answer_box alt+y
    expect_box "$PID" 'Camera RESTORED ! Enjoy !'
    expect_camera "$tool/eas.cam"
    [[ $(status_lines) != "$patched" ]] || fail "the status lines did not change while restoring"
    answer_box Return
    expect_kx_calls "$(the_patch_call)"
}

scenario_game_running() {
    # The player's own camera file: anything that writes to it shows.
    printf 'CAM1 player tuned camera\n' >"$camera"
    cp "$camera" "$work/camera-before"
    start_game
    start_main
    local before button
    before=$(status_lines)
    for button in APPLY RESTORE; do
        click_button "$button"
        expect_box "$PID" "$NOT_WHILE_RUNNING"
        answer_box Return
    done
    no_box_from "$PID"
    cmp -s "$camera" "$work/camera-before" || fail "the camera file changed: \"$(cat "$camera")\""
    expect_no_kx_call
    [[ $(status_lines) == "$before" ]] || fail "the status lines changed although nothing was done"
}

scenario_second_instance() {
    start_main
    local first=$PID
    start_program
    expect_box "$PID" 'Already running !'
    [[ -z $(windows_of "$MAIN_TITLE" "$PID") ]] || fail "the second start showed a main window"
    answer_box Return
    expect_exit "$PID"
    process_ended "$first" && fail "the first program ended"
    window_shown "$MAIN" || fail "the first program's main window went away"
}

scenario_missing_companion() {
    local file
    for file in eas.cam new.cam kx.exe; do
        mv "$tool/$file" "$work/$file"
        start_program
        expect_box "$PID" 'Missing files ! Please re-install !'
        [[ -z $(windows_of "$MAIN_TITLE" "$PID") ]] ||
            fail "without $file the main window was shown"
        answer_box Return
        expect_exit "$PID"
        mv "$work/$file" "$tool/$file"
    done
}

expect_size() {
    local size
    size=$(identify -format '%wx%h' "$1")
    [[ $size == "$2" ]] || fail "${1##*/}: expected $2 pixels, found $size"
}

# Starts the program on the demo folder and takes its main window, ticked, into FILE.
shoot_main() {
    start_main
    expect_mark tick
    expect_buttons shown
    import -window "$MAIN" "$1"
    expect_size "$1" 877x521
}

here=$(dirname "${BASH_SOURCE[0]}")
if [[ $program == *.exe ]]; then
    source "$here/windows/windows.sh"
else
    source "$here/linux.sh"
fi

if [[ $scenario == screenshots ]]; then
    # A plain name, as the game folder box shows it in the pictures.
    work=$(cd "$(mktemp -d -t vandrel-screenshots.XXXXXX)" && pwd -P)
elif declare -F "scenario_${scenario//-/_}" >/dev/null; then
    work=$(cd "$(mktemp -d)" && pwd -P)
else
    echo "no scenario $scenario for $program" >&2
    exit 2
fi
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

make_demo
if [[ $scenario == screenshots ]]; then
    screenshots
else
    "scenario_${scenario//-/_}"
    echo "PASS [$scenario]"
fi
