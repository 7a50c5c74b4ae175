# LABEL SPRING-NAMES, DAMPER-NAMES and MASS-ELEMENT-NAMES ON, then DISPLAY
# MESH in the graphics interface (scripted events on the virtual display):
# a rectangle dragged over the whole drawing answers DISPLAY ELEMENT with
# every element of the model, the named spring, damper and mass element
# among them, with hidden lines off and on, and no graphics warning reaches
# the user. The model: three beam lines
# (ten beams) with a spring to ground S3 at their joint, a damper to ground
# D4 at the end of the upright and a mass element M5 on the left line.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
model_events() {
    printf 'type %s\nkey RETURN\n' 'PROPERTY MATERIAL M1 ELASTIC 2.1E11 0.3 7850 0 1.2E-5 END' 'END' \
        'SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END' \
        'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 20 0 0 P4 10 5 0 P5 5 0 0 END END' \
        'DEFINE LINE L1 P1 P5 2 L4 P5 P2 2 L2 P2 P3 4 L3 P2 P4 2 END END' \
        'DEFINE SPRING TO-GROUND S3 P2 M1 GLOBAL END END' 'END' 'DEFINE DAMPER TO-GROUND D4 P4 M1 GLOBAL END END' 'END' \
        'DEFINE MASS-ELEMENT ONE-NODED M5 P5 M1 GLOBAL AT-POINT END END' 'END' 'MESH ALL' "$@" 'DISPLAY MESH' \
        'DISPLAY ELEMENT'
    echo 'drag 3 0.01 0.01 0.99 0.99'
}
all="("
for n in $(seq 1 13); do all+=" ELEMENT-NUMBER $n END"; done
all+=" )"
names=('LABEL SPRING-NAMES ON END END' 'LABEL DAMPER-NAMES ON END END' 'LABEL MASS-ELEMENT-NAMES ON END END')
for hidden in OFF ON; do
    rm -f T1.* VANTEL.* window-*.png
    model_events "SET GRAPHICS HIDDEN $hidden END END" "${names[@]}" >"$SCRATCH/events"
    printf 'EXIT\n' | VANTEL_SCREEN_INPUT=$SCRATCH/events "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 \
        >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    grep -q "Mesh on M5 created" "$SCRATCH/out" || fail "the mass element is not meshed"
    grep -i 'graphics library warning' "$SCRATCH/out" && fail "hidden lines $hidden: a graphics warning reaches the user"
    line=$(sed -n '/^DISPLAY ELEMENT$/,/^[)#]/p' "$SCRATCH/out" | sed 1d | tr -s ' \n' '  ' | sed 's/ *$//')
    [ "$line" = "$all" ] || fail "hidden lines $hidden: the drag over the drawing gave '$line'"
    # The names are written (green) in the drawing of the picked elements.
    [ "$("$VANTEL_PNG_COLOURS" window-03.png | awk '$1 " " $2 " " $3 == "0 255 0" {n = $4} END {print n + 0}')" -gt 20 ] ||
        fail "hidden lines $hidden: no names written"
done
