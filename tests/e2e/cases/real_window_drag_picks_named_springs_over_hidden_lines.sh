# A rectangle dragged over the whole drawing in the real window picks every
# element of a hidden-line drawing with spring and damper names written:
# under a virtual X server of its own, a command file meshes three beam
# lines with a spring to ground S3 and a damper to ground D4, sets LABEL
# SPRING-NAMES and DAMPER-NAMES ON and SET GRAPHICS HIDDEN ON and draws the
# mesh looking down Z; DISPLAY ELEMENT typed into the window and the drag
# give all twelve elements (the spring and the damper among them) between
# "(" and ")", no graphics warning is shown, and EXIT typed into the window
# ends the run with status 0. Skipped where Xvfb, xwd or xdotool is missing.
if ! command -v Xvfb >/dev/null || ! command -v xwd >/dev/null || ! command -v xdotool >/dev/null; then
    echo "SKIP: Xvfb, xwd or xdotool missing" >&2
    exit 0
fi
. "$E2E_HELPERS/virtual_x.bash"
if start_virtual_x; then
    printf '%s\n' 'PROPERTY MATERIAL M1 ELASTIC 2.1E11 0.3 7850 0 1.2E-5 END' 'END' \
        'SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END' 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 20 0 0 P4 10 5 0 END END' \
        'DEFINE LINE L1 P1 P2 4 L2 P2 P3 4 L3 P2 P4 2 END END' 'DEFINE SPRING TO-GROUND S3 P2 M1 GLOBAL END END' 'END' \
        'DEFINE DAMPER TO-GROUND D4 P4 M1 GLOBAL END END' 'END' 'MESH ALL' 'LABEL SPRING-NAMES ON END END' \
        'LABEL DAMPER-NAMES ON END END' 'SET GRAPHICS HIDDEN ON END END' 'DISPLAY MESH' >frame.JNL
    # From 2 % in from the lower left corner to 2 % in from the upper right one.
    if drag_in_window frame 'DISPLAY ELEMENT' 2 98 97 3; then
        picked=
        for _ in $(seq 1 50); do
            grep -q '^)' "$SCRATCH/stdout" && picked=yes && break
            sleep 0.2
        done
        sleep 1
        # A drag that picked nothing leaves DISPLAY ELEMENT asking: END answers it.
        type_in_window ${picked:+EXIT} ${picked:-END EXIT}
    fi
    await_run "$run"
    expect_status 0
    grep -i 'graphics library warning' "$SCRATCH/stdout" && fail "a graphics warning reaches the user"
    want="("
    for n in $(seq 1 12); do want+=" ELEMENT-NUMBER $n END"; done
    line=$(sed -n '/^DISPLAY ELEMENT$/,/^)/p' "$SCRATCH/stdout" | sed 1d | tr -s ' \n' '  ' | sed 's/ *$//')
    [ "$line" = "$want )" ] || fail "the drag gave '$line'"
fi
