# SET GRAPHICS INPUT OFF, then ON, after a hidden-line DISPLAY MESH in the
# graphics interface (scripted events, here none), the settings typed
# both in one line and field by field at the menus: no graphics warning
# reaches the user and the run log holds no graphics error. Before, the
# menu picture, cleared with the screen's stored pictures by the
# hidden-line drawing, was deleted once more (graphics warning 9).
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
: >"$SCRATCH/events"
model=('SET DEFAULT NUMBEROF-ELEMENTS 2 END END' 'SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END'
    'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' 'DEFINE SURFACE S1 P1 P2 P3 P4 END' 'END' 'END'
    'MESH ALL' 'SET GRAPHICS HIDDEN ON END END' 'DISPLAY MESH')
for way in line fields; do
    if [ $way = line ]; then
        switches=('SET GRAPHICS INPUT OFF END END' 'SET GRAPHICS INPUT ON END END')
    else
        switches=('SET GRAPHICS' 'INPUT' 'OFF' 'END' 'END' 'SET GRAPHICS' 'INPUT' 'ON' 'END' 'END')
    fi
    rm -f T1.* VANTEL.MLG
    printf '%s\n' "${model[@]}" "${switches[@]}" 'DISPLAY MESH' 'EXIT' |
        VANTEL_SCREEN_INPUT=$SCRATCH/events "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 >"$SCRATCH/$way" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    grep -q '#EXIT' "$SCRATCH/$way" || fail "($way) the run did not reach EXIT"
    grep -i 'graphics library warning' "$SCRATCH/$way" && fail "($way) a graphics warning reaches the user"
    grep -A 6 'TAVO ERROR' VANTEL.MLG >"$SCRATCH/errors" && fail "($way) the run log holds graphics errors: $(tr -s ' \n' ' ' <"$SCRATCH/errors")"
done
true
