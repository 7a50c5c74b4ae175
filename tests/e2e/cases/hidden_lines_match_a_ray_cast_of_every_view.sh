# SET GRAPHICS HIDDEN ON, then DISPLAY MESH or DISPLAY GEOMETRY in the
# default view (eye along (1, 1, 1), z up), after ROTATE Y-AXIS 200 and
# after ROTATE X-AXIS 40 as well: each picture (window-01.png) is checked
# against a ray-cast of the same view. Every edge the ray-cast sees is
# drawn, and none that it does not see (where its point lies clear of the
# seen edges' lines). The mesh of a 15 x 10 x 10 box of 3 x 2 x 2 bricks;
# the geometry of an L of three cubes (three bodies side by side, each
# sharing a surface with the first, whose corners therefore run one way
# round for one body and the other way for the next), and of the box with
# its six surfaces given counter-clockwise seen from outside, and the other
# way round: a surface hides what lies behind it either way.
. "$E2E_HELPERS/ray_cast.bash"
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY

# views NAME BOXES EDGES [COLOUR COMMAND]: the model NAME drawn with hidden
# lines by COMMAND (default DISPLAY MESH) in the three views, each checked.
views() {
    local name=$1 boxes=$2 edges=$3 colour=${4:-255 0 0} command=${5:-DISPLAY MESH}
    local v1=$DEFAULT_VIEW v2 v3
    v2=$(turned_view Y 200 "$v1")
    v3=$(turned_view X 40 "$v2")
    local n rotations
    for n in 1 2 3; do
        case $n in
            1) rotations=() ;;
            2) rotations=('ROTATE Y-AXIS 200') ;;
            3) rotations=('ROTATE Y-AXIS 200' 'ROTATE X-AXIS 40') ;;
        esac
        rm -f window-01.png
        printf '%s\n' 'SET GRAPHICS HIDDEN ON END END' "${rotations[@]}" "$command" 'EXIT' |
            "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME="$name" >"$SCRATCH/$name.$n" 2>>"$SCRATCH/stderr"
        status=$?
        expect_status 0
        [ -f window-01.png ] || { fail "$name: no picture in view $n"; continue; }
        mv window-01.png "$name-$n.png"
        local v
        eval "v=\$v$n"
        check_ray_cast "$name-$n.png" "$boxes" "$edges" "$v" "$colour" >"$SCRATCH/counts"
        # Enough of each kind looked at for the check to mean something.
        read -r _ seen hidden <"$SCRATCH/counts"
        [ "${seen:-0}" -ge 9 ] && [ "${hidden:-0}" -ge 2 ] ||
            fail "$name, view $n: only ${seen:-0} seen and ${hidden:-0} hidden edges looked at"
    done
}

# model NAME COMMANDS...: a new model NAME made by the commands.
model() {
    local name=$1
    shift
    "$@" | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME="$name" >"$SCRATCH/$name.new" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}

box() { box_body BA 0 15 0 10 0 10 3 2 2; echo 'MESH ALL'; echo 'EXIT'; }
model BOX box
echo "0 15 0 10 0 10" >"$SCRATCH/box"
box_edges 0 15 0 10 0 10 3 2 2 >"$SCRATCH/box.edges"
views BOX "$SCRATCH/box" "$SCRATCH/box.edges"

# The L: a cube A of 2 x 2 x 2 bricks with a cube B beside it along x and a
# cube C beside it along y, each body sharing a surface with A.
ell() {
    printf '%s\n' 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 0 0 10 P6 10 0 10 P7 10 10 10 P8 0 10 10 END END' \
        'DEFINE POINT Q2 20 0 0 Q3 20 10 0 Q6 20 0 10 Q7 20 10 10 R3 10 20 0 R4 0 20 0 R7 10 20 10 R8 0 20 10 END END'
    local pair
    for pair in P1:P2 P4:P3 P5:P6 P8:P7 P1:P4 P2:P3 P5:P8 P6:P7 P1:P5 P2:P6 P3:P7 P4:P8 P2:Q2 P3:Q3 P6:Q6 P7:Q7 Q2:Q3 \
        Q6:Q7 Q2:Q6 Q3:Q7 P4:R4 P3:R3 P8:R8 P7:R7 R4:R3 R8:R7 R4:R8 R3:R7; do
        echo "DEFINE LINE L${pair/:/} ${pair/:/ } 2 END END"
    done
    local s
    for s in 'A1 P1 P2 P3 P4' 'A2 P5 P6 P7 P8' 'A3 P1 P2 P6 P5' 'A4 P2 P3 P7 P6' 'A5 P3 P4 P8 P7' 'A6 P4 P1 P5 P8' \
        'B1 P2 Q2 Q3 P3' 'B2 P6 Q6 Q7 P7' 'B3 P2 Q2 Q6 P6' 'B5 P3 Q3 Q7 P7' 'B6 Q2 Q3 Q7 Q6' \
        'C1 P4 P3 R3 R4' 'C2 P8 P7 R7 R8' 'C3 P4 R4 R8 P8' 'C4 P3 R3 R7 P7' 'C6 R4 R3 R7 R8'; do
        printf '%s\n' "DEFINE SURFACE $s END" 'END' 'END'
    done
    printf '%s\n' 'SET DEFAULT ELEMENT-TYPE BODY SOLID-8NODES END END' 'DEFINE BODY BA A1 A2 A3 A4 A5 A6' 'END' 'END' \
        'DEFINE BODY BB B1 B2 B3 A4 B5 B6' 'END' 'END' 'DEFINE BODY BC C1 C2 C3 A5 C4 C6' 'END' 'END' 'MESH ALL' 'EXIT'
}
model ELL ell
printf '%s\n' "0 20 0 10 0 10" "0 10 10 20 0 10" >"$SCRATCH/ell"
{ box_edges 0 10 0 10 0 10 1 1 1; box_edges 10 20 0 10 0 10 1 1 1; box_edges 0 10 10 20 0 10 1 1 1; } >"$SCRATCH/ell.lines"
views ELL "$SCRATCH/ell" "$SCRATCH/ell.lines" "0 255 0" "DISPLAY GEOMETRY"

# The geometry: the box's twelve lines, green, with the surfaces one way
# round and the other.
surfaces() {
    box_body GA 0 15 0 10 0 10 1 1 1 | grep -v '^DEFINE BODY\|^SET DEFAULT'
    echo 'EXIT'
}
reversed() {
    surfaces | sed -E 's/^DEFINE SURFACE (GAS[0-9]) (GA[0-9]) (GA[0-9]) (GA[0-9]) (GA[0-9]) END/DEFINE SURFACE \1 \2 \5 \4 \3 END/'
}
echo "0 15 0 10 0 10" >"$SCRATCH/geometry"
box_edges 0 15 0 10 0 10 1 1 1 >"$SCRATCH/geometry.edges"
model GEO surfaces
views GEO "$SCRATCH/geometry" "$SCRATCH/geometry.edges" "0 255 0" "DISPLAY GEOMETRY"
model REV reversed
grep -q 'DEFINE SURFACE GAS1 GA1 GA4 GA3 GA2 END' REV.JNL || fail "the surfaces are not given the other way round"
views REV "$SCRATCH/geometry" "$SCRATCH/geometry.edges" "0 255 0" "DISPLAY GEOMETRY"
