# Sourced by e2e.sh when the program is the Linux one: its Qt window on the X display; the
# archive tool the demo's script, which records its calls; the game a process that shows the
# game's Windows name as Wine does; texts read as a user copies them, with a triple click and
# the X primary selection.
#
# Environment: WINDOWS_STANDIN, a small Windows program (the wine scenario); E2E_WINDOW_MANAGER,
# the window manager that the minimize scenario runs.

system_setup() {
    kx_log="$tool/kx-calls.log"
    # The game folder that the tool guesses from its place, as the folder box shows it.
    game_text="$game/"
    export QT_QPA_PLATFORM=xcb
}

# Nothing outlives the scenario's processes.
system_cleanup() { :; }

# Starts the tool's copy in the demo folder, with a limit on the size of the files it writes
# (in KiB), and sets PID.
file_size_limit=unlimited
start_program() {
    (ulimit -f "$file_size_limit" && exec "$tool/vandrel") >"$work/program-$((${#programs[@]} + 1)).log" 2>&1 &
    PID=$!
    programs+=("$PID")
}

# The text that a triple click at X,Y in WINDOW selects: the user's way of picking up a
# label's or a text box's whole text. The old selection is taken away first, so that a
# click that selects nothing cannot pass off an earlier text.
selected_text() {
    xclip -selection primary -i </dev/null >/dev/null 2>&1
    xdotool mousemove --window "$1" "$2" "$3" click --repeat 3 --delay 80 1
    SELECTED=
    poll 2 read_selection || true
    printf '%s' "$SELECTED"
}
read_selection() {
    SELECTED=$(timeout 5 xclip -o -selection primary 2>/dev/null) || return 1
    [[ -n $SELECTED ]]
}

# The archive tool's call as it records it; under Wine, as the stand-in wine records it.
the_patch_call() {
    printf 'folder=%s\n' "$game/Game"
    [[ $scenario != wine ]] || printf 'prefix=%s\narg=%s\n' "$work/prefix" "$tool/kx.exe"
    printf 'arg=-delfrombh\narg=data0.big\narg=data/camera/fifacamera.dat\nend\n'
}

game_started() { grep -qF 'FIFA.EXE' "/proc/$1/cmdline" 2>/dev/null; }

# Starts a stand-in for the running game.
start_game() {
    # The game as Wine shows it: a Windows path in the process's first argument.
    bash -c 'exec -a "C:\\Games\\FIFA 11\\Game\\FIFA.EXE" sleep 100' &
    helpers+=("$!")
    poll 10 game_started "${helpers[-1]}" || fail "the stand-in game process did not start"
}

# A window's picture once it is drawn: two grabs in a row agree and show more than a few
# colours. (Not for the main window, whose text box caret blinks.)
grab_drawn() {
    import -window "$1" "$work/grab-a.png" && sleep 0.2 && import -window "$1" "$work/grab-b.png" &&
        [[ $(identify -format '%k' "$work/grab-a.png") -gt 100 ]] &&
        compare -metric AE "$work/grab-a.png" "$work/grab-b.png" null: 2>/dev/null &&
        cp "$work/grab-a.png" "$2"
}

screenshots() {
    local shots="$repo/docs/screenshots"
    mkdir -p "$shots"
    shoot_main "$shots/main-window.png"
    click "$MAIN" "${ABOUT_LINK[@]}"
    poll 10 found_window "$ABOUT_TITLE" "$PID" || fail "no About window"
    poll 10 grab_drawn "$FOUND" "$shots/about-window.png" || fail "the About window could not be grabbed"
    expect_size "$shots/about-window.png" 369x286
    echo "wrote $shots/main-window.png and $shots/about-window.png"
}

# The game inside a Wine prefix and the archive tool a real Windows program with the execute
# bit: the folder typed the Windows way checks out, and the patch starts the archive tool
# through Wine (a stand-in that records its call) in the game's prefix.
scenario_wine() {
    unset WINEPREFIX WINELOADER
    cp "$WINDOWS_STANDIN" "$tool/kx.exe"
    chmod 755 "$tool/kx.exe"
    mkdir "$work/bin"
    cat >"$work/bin/wine" <<'WINE'
#!/bin/sh
# Stand-in for Wine: records how it was called instead of running the Windows program.
{
    printf 'folder=%s\nprefix=%s\n' "$(pwd -P)" "${WINEPREFIX-}"
    for arg in "$@"; do printf 'arg=%s\n' "$arg"; done
    printf 'end\n'
} >>"$WINE_LOG"
WINE
    chmod 755 "$work/bin/wine"
    kx_log="$work/wine-calls.log"
    export PATH="$work/bin:$PATH" WINE_LOG=$kx_log
    start_main
    xdotool mousemove --window "$MAIN" "${TEXT_BOX[@]}" click 1 key ctrl+a type 'C:\Games\FIFA 11'
    xdotool mousemove --window "$MAIN" "${BODY[@]:0:2}"
    expect_mark tick
    expect_text_box 'C:\Games\FIFA 11\'
    grep -qF 'C:\Games\FIFA 11\' "$XDG_CONFIG_HOME/vandrel/QALV.ini" ||
        fail "the folder was not stored as typed: $(cat "$XDG_CONFIG_HOME/vandrel/QALV.ini")"
    apply_patch
    expect_text_box 'C:\Games\FIFA 11\'
}

# The program may write no file as large as the patch's camera file: the copy fails and says
# why, the program lives on, and the old camera file stays whole with nothing left beside it.
scenario_size_limit() {
    head -c 65536 /dev/zero | tr '\0' 'N' >"$tool/new.cam"
    cp "$camera" "$work/camera-before"
    file_size_limit=16
    start_main
    click_button APPLY
    expect_box "$PID" 'Are you use to apply this PATCH ?'
    answer_box alt+y
    expect_box "$PID" 'Camera PATCH FAILED !'
    # The reason stands on the box's second line.
    poll 10 selects "$BOX" "${BOX_LABEL[0]}" $((BOX_LABEL[1] + 14)) \
        "''fifacamera.dat'' was not replaced: File too large" ||
        fail "expected the reason \"File too large\" on the box, found \"$FOUND_TEXT\""
    answer_box Return
    process_ended "$PID" && fail "the program ended"
    expect_camera "$work/camera-before"
    [[ $(ls -A "${camera%/*}") == fifacamera.dat ]] ||
        fail "expected only fifacamera.dat in the camera folder, found: $(ls -A "${camera%/*}")"
    expect_no_kx_call
}

# Starts the window manager named by E2E_WINDOW_MANAGER and waits until it manages the screen.
start_window_manager() {
    : "${E2E_WINDOW_MANAGER:?the window manager of the minimize scenario}"
    "$E2E_WINDOW_MANAGER" >"$work/window-manager.log" 2>&1 &
    helpers+=("$!")
    poll 10 grep -qx ready "$work/window-manager.log" ||
        fail "the window manager did not start: $(cat "$work/window-manager.log")"
}

window_state_is() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: $2"; }

# The minimize button iconifies the window and leaves the program running; mapped again, as a
# taskbar restores it, the window comes back drawn and working.
scenario_minimize() {
    start_window_manager
    start_main
    click "$MAIN" "${MINIMIZE[@]}"
    poll 10 window_gone "$MAIN" || fail "the window is still shown after the minimize button"
    window_state_is "$MAIN" Iconic ||
        fail "expected the window iconic; $(xprop -id "$MAIN" WM_STATE 2>&1)"
    process_ended "$PID" && fail "the program ended"
    xdotool windowmap "$MAIN"
    poll 10 window_shown "$MAIN" || fail "the window did not come back"
    window_state_is "$MAIN" Normal || fail "expected the window normal; $(xprop -id "$MAIN" WM_STATE 2>&1)"
    poll 10 colours_are 'other == 0' "$MAIN" "${BODY[@]}" ||
        fail "the window came back without its body drawn: $(pixels "$MAIN" "${BODY[@]}" | head -n3)"
    expect_mark tick
    click "$MAIN" "${CLOSE[@]}"
    expect_exit "$PID"
}
