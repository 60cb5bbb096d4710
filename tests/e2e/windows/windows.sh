# Sourced by e2e.sh when the program is the Windows one: it runs under wine64 in a Wine
# prefix of the scenario's own (its own server, registry settings and single-instance mutex),
# and the archive tool and the game are copies of the Windows stand-in program.
#
# Environment: WINDOWS_HELPERS, the folder that holds stand_in.exe and window-text.exe;
# WINE_TEMPLATE_PREFIX, a ready prefix that scenarios copy (else each makes a fresh one).

readonly WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
[[ -x $WINESERVER ]] || WINESERVER=$(command -v wineserver)
readonly WINESERVER
[[ -x $WINE64 && -n $WINESERVER ]] || {
    echo "e2e.sh needs wine64; scripts/setup.sh installs it" >&2
    exit 1
}
: "${WINDOWS_HELPERS:?the folder of stand_in.exe and window-text.exe}"
export WINELOADER=$WINE64 WINEDEBUG=-all,err+all WINEDLLOVERRIDES=mscoree,mshtml=

# A Linux path as the program sees it: on Wine's drive Z:, with Windows separators.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# The stand-in as the archive tool (it records its calls in kx.exe.log) and as the game, and
# the scenario's own Wine prefix.
system_setup() {
    cp "$WINDOWS_HELPERS/stand_in.exe" "$tool/kx.exe"
    cp "$WINDOWS_HELPERS/stand_in.exe" "$game/Game/fifa.exe"
    kx_log="$tool/kx.exe.log"
    # The game folder that the tool guesses from its place, as the folder box shows it.
    game_text="$(windows_path "$game")\\"
    make_prefix
}

make_prefix() {
    export WINEPREFIX="$work/prefix"
    if [[ -n ${WINE_TEMPLATE_PREFIX:-} ]]; then
        # The system's DLLs are shared (hard links); every other file, which Wine may write in
        # place (the registry's do), is the scenario's own copy.
        cp -al "$WINE_TEMPLATE_PREFIX" "$WINEPREFIX"
        local file
        while IFS= read -r -d '' file; do
            cp --remove-destination "$WINE_TEMPLATE_PREFIX/$file" "$WINEPREFIX/$file"
        done < <(cd "$WINE_TEMPLATE_PREFIX" && find . -type f ! -path './drive_c/windows/system32/*' \
            ! -path './drive_c/windows/winsxs/*' -print0)
        # One server for the scenario, detached and silent: Wine's services would otherwise
        # hold the test's output open. It returns once the server listens, so no program of
        # the scenario starts a second one.
        setsid "$WINESERVER" -p >/dev/null 2>&1 </dev/null
    else
        # Wine's services, started here with their output away from the test's, keep the
        # server that made the prefix running.
        "$WINE64" wineboot --init >"$work/wineboot.log" 2>&1 </dev/null ||
            fail "no Wine prefix: $(cat "$work/wineboot.log")"
    fi
}

# Ends the scenario's Wine server, and with it every program of its prefix. A scenario that
# failed before making its prefix leaves alone the server of whatever prefix it was given.
system_cleanup() {
    if [[ ${WINEPREFIX:-} == "$work/prefix" ]]; then
        "$WINESERVER" -k 2>/dev/null || true
        "$WINESERVER" -w 2>/dev/null || true
    fi
}

# Starts the tool's copy in the demo folder under wine64, and sets PID.
start_program() {
    "$WINE64" "$tool/vandrel.exe" >"$work/program-$((${#programs[@]} + 1)).log" 2>&1 &
    PID=$!
    programs+=("$PID")
}

# The text of a window as a user would copy it (a message box's message, the folder box's
# text), read through the system by a Windows program in the same prefix; the place in the
# window is not needed.
selected_text() {
    local title
    title=$(xdotool getwindowname "$1" 2>/dev/null) || return 0
    "$WINE64" "$WINDOWS_HELPERS/window-text.exe" "$title" 2>/dev/null || true
}

# The archive tool's record: its working folder as the program names it, then its arguments.
the_patch_call() {
    printf '%s\n-delfrombh\ndata0.big\ndata/camera/fifacamera.dat\n' "$(windows_path "$game")\\GAME"
}

game_started() { grep -qiF 'fifa.exe' "/proc/$1/cmdline" 2>/dev/null; }

# The game: the stand-in as Game\fifa.exe, running in the program's prefix, where the
# system's process snapshot finds it.
start_game() {
    "$WINE64" "$game/Game/fifa.exe" --stay >/dev/null 2>&1 &
    helpers+=("$!")
    poll 10 game_started "${helpers[-1]}" || fail "the stand-in game process did not start"
}

# An archive tool that is no program (a text file named kx.exe): the camera file is replaced,
# and the box says that the tool could not be started and why, in the system's words with the
# tool's name filled in.
scenario_not_a_program() {
    printf 'not a program\n' >"$tool/kx.exe"
    start_main
    click_button APPLY
    expect_box "$PID" 'Are you use to apply this PATCH ?'
    answer_box alt+y
    local start="Camera PATCH NOT COMPLETE !"$'\n'"''fifacamera.dat'' was replaced, but ''kx.exe'' could not be started: "
    poll 10 found_window "$BOX_TITLE" "$PID" || fail "no box after the patch"
    BOX=$FOUND
    poll 10 box_says "$start" || fail "expected the box to start \"$start\", found \"$FOUND_TEXT\""
    local reason=${FOUND_TEXT#"$start"}
    [[ -n $reason && $reason != *%* && $reason == *"$(windows_path "$tool")\\kx.exe"* ]] ||
        fail "expected the system's reason naming $(windows_path "$tool")\\kx.exe, found \"$reason\""
    answer_box Return
    process_ended "$PID" && fail "the program ended"
    expect_camera "$tool/new.cam"
}
# The game in a folder whose name the system code page cannot hold ("Łódź"), a decoy game
# beside it named as the code page would fit that name ("Lódz"), and the stored setting naming
# the real one; the folder that the tool guesses from its place is no game. The folder box
# shows the stored folder as it is, with a tick, and the patch goes into the real game and
# starts the archive tool there, never in the decoy.
scenario_exact_path() {
    local games=${game%/*}
    local real="$games/Łódź" decoy="$games/Lódz"
    mkdir "$real" "$decoy"
    cp -a "$game/Game" "$real/Game"
    cp -a "$game/Game" "$decoy/Game"
    mv "$game/Game" "$work/guessed-game"
    game=$real
    camera="$real/Game/data/camera/fifacamera.dat"
    game_text="$(windows_path "$real")\\"
    "$WINE64" reg add 'HKCU\Software\QALV\KESTOV' /v path /d "$game_text" /f >/dev/null 2>&1 ||
        fail "the setting could not be stored"
    start_main
    expect_mark tick
    expect_text_box "$game_text"
    apply_patch
    cmp -s "$decoy/Game/data/camera/fifacamera.dat" "$tool/eas.cam" ||
        fail "the decoy's camera file changed: \"$(cat "$decoy/Game/data/camera/fifacamera.dat")\""
    [[ $(ls -A "$decoy/Game/data/camera") == fifacamera.dat ]] ||
        fail "something was written beside the decoy's camera file: $(ls -A "$decoy/Game/data/camera")"
}

# No display to show the window on: the program ends with an error status, without a crash
# (the form whose window could not be made is let go of cleanly).
scenario_no_display() {
    DISPLAY='' start_program
    expect_exit "$PID" 1
    ! grep -q 'Unhandled' "$work/program-1.log" ||
        fail "the program crashed: $(grep 'Unhandled' "$work/program-1.log")"
}

# True when the open box's text (its line breaks as \n) starts with TEXT; FOUND_TEXT is its text.
box_says() {
    FOUND_TEXT=$(selected_text "$BOX" | tr -d "\r")
    [[ $FOUND_TEXT == "$1"* ]]
}

# The main window only: the README shows the About window once, from the Linux program.
screenshots() {
    local shots="$repo/docs/screenshots"
    mkdir -p "$shots"
    shoot_main "$shots/main-window-windows.png"
    echo "wrote $shots/main-window-windows.png"
}
