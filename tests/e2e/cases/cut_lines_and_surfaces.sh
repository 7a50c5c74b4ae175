# CUT from line mode: a line cut by a predefined plane keeps its name for the
# first piece; a plane beyond the line cuts nothing; a point on the line cuts
# it again; a surface is cut by a line and by a plane; a named set of two
# lines holds the pieces afterwards; REPEAT cuts once per plane; a dragged
# cut line typed as ten reals cuts, and so does a click on an arc away from
# its ends; a selection without lines or surfaces is
# refused. No temporary point or plane is left, and the journal makes the
# same model again.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qE -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
hasnt() { grep -qE -- "$2" "$SCRATCH/$1" && fail "$1: unexpected \"$2\""; true; }
cuts() { grep -c "CUT $2 " "$SCRATCH/$1"; }

run plane NEW 'DEFINE POINT P1 0 0 0 P2 10 0 0 END END\nDEFINE LINE L1 P1 P2 4 END END\nCUT L1 PREDEFINED-PLANE YZ-PLANE 5\nEXIT\n'
has plane "CUT line L1 +into L1 +and [A-Z0-9]"
run beyond OLD 'CUT L1 PREDEFINED-PLANE YZ-PLANE 50\nEXIT\n'
has beyond "Not able to perform the cut with this tool\."
run point OLD 'DEFINE POINT P5 2 0 0 END END\nCUT L1 P5\nEXIT\n'
has point "CUT line L1 +into"

# A surface cut by the plane x = 25, another by a line across it.
SQUARES='DEFINE POINT Q1 20 0 5 Q2 30 0 5 Q3 30 10 5 Q4 20 10 5 R1 20 20 5 R2 30 20 5 R3 30 30 5 R4 20 30 5 T1 25 18 5 T2 25 32 5 END END\n'
FACES='DEFINE SURFACE S1 Q1 Q2 Q3 Q4 END\nS2 R1 R2 R3 R4 END\nEND\nEND\nDEFINE LINE LT T1 T2 4 END END\n'
run surfaces OLD "$SQUARES$FACES"'CUT S1 PREDEFINED-PLANE YZ-PLANE 25\nCUT S2 LT\nEXIT\n'
has surfaces "CUT surface S1 +into"
has surfaces "CUT surface S2 +into"

# A named set of two lines: cut by x = 5, then the pieces of the set from 0 to 5 by x = 2.
SET='DEFINE POINT A1 0 20 0 A2 10 20 0 B1 0 30 0 B2 10 30 0 END END\nDEFINE LINE M1 A1 A2 4 M2 B1 B2 4 END END\nDEFINE SET ST UNION-WITH LINES M1 M2 END END END END\n'
run set OLD "$SET"'CUT ST PREDEFINED-PLANE YZ-PLANE 5\nCUT ST PREDEFINED-PLANE YZ-PLANE 2\nEXIT\n'
[ "$(cuts set line)" = 4 ] || fail "set: $(cuts set line) line cuts, not 4"

# REPEAT with two planes: one line crossing both is cut twice.
run repeat OLD 'DEFINE POINT G1 1 -5 -5 G2 1 5 5 END END\nDEFINE LINE LR G1 G2 4 END END\nCUT LR PREDEFINED-PLANE REPEAT XY-PLANE 1 XZ-PLANE 2 END\nEXIT\n'
[ "$(cuts repeat line)" = 2 ] || fail "repeat: $(cuts repeat line) line cuts, not 2"

# A drag typed in line mode: eye ray along z through (5, 55), dragged 10 down in y.
run drag OLD 'DEFINE POINT H1 0 50 0 H2 10 50 0 END END\nDEFINE LINE LG H1 H2 4 END END\nCUT LG GRAPHICS 5 55 10 5 55 -10 0 -10 0 0\nEND\nEXIT\n'
has drag "CUT line LG +into"
# Clicks (no drag) on an arc of radius 10: one near its middle cuts it at the
# arc's point nearest the eye ray, one near its start does not cut.
run click OLD 'DEFINE POINT C0 0 80 0 A0 10 80 0 B0 0 90 0 END END\nDEFINE ARC AR A0 B0 C0 4 END END\nCUT AR GRAPHICS 7.1 87 10 7.1 87 -10 0 0 0 0.5\n9.9 80.5 10 9.9 80.5 -10 0 0 0 0.5\nEND\nEXIT\n'
[ "$(cuts click line)" = 1 ] || fail "click: $(cuts click line) line cuts, not 1"

run nothing OLD 'DEFINE SET SP UNION-WITH POINTS P1 END END END END\nCUT SP\nEXIT\n'
has nothing "No geometry was selected!!!"

# With snap on the temporary points are named 9FCJ1 to 9FCJ3; none is left,
# nor the temporary plane.
run snap OLD 'SET TOLERANCE SNAP 1.0 END\nDEFINE POINT K1 0 60 0 K2 10 60 0 END END\nDEFINE LINE LK K1 K2 4 END END\nCUT LK PREDEFINED-PLANE YZ-PLANE 5\nPRINT POINT * GEOMETRY END\nEND\nEND\nPRINT SHAPE *\nEND\nEND\nEXIT\n'
has snap "CUT line LK +into"
hasnt snap "9FCJ"
hasnt snap "LEFCJELW"

run status OLD 'PRINT STATUS\nEND\nEXIT\n'

# The journal made again into a new model gives the same model.
cp T1.JNL replay.jnl
rm T1.MOD
vantel -L /STATUS=NEW /NAME=T1 /COMMAND-FILE=replay.jnl /FORCED-EXIT
expect_status 0
run replayed OLD 'PRINT STATUS\nEND\nEXIT\n'
grep -E "^ *[A-Z][A-Z -]* +[0-9]+$" "$SCRATCH/status" >"$SCRATCH/status.first"
grep -E "^ *[A-Z][A-Z -]* +[0-9]+$" "$SCRATCH/replayed" >"$SCRATCH/status.again"
[ -s "$SCRATCH/status.first" ] || fail "no counts in PRINT STATUS"
expect_same "$SCRATCH/status.again" "$SCRATCH/status.first"
