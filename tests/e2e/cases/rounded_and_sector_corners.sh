# DEFINE ROUNDED-CORNER and SECTOR-CORNER from line mode on the square S1
# bounded by L1 (0,0,0)-(10,0,0), L2 to (10,10,0), L3 and L4: lines without
# a common end, a radius beyond the lines and collinear lines are refused;
# a rounded corner of radius 2 with CORNER takes the corner point and the
# centre away and keeps the tangent points; CORNER-COMPLEMENT keeps the
# rounded corner piece; a sector of the DISTANCE between two points is cut
# out of two surfaces at their common corner. The journal replays into the
# same model.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
hasnt() { grep -qF -- "$2" "$SCRATCH/$1" && fail "$1: unexpected \"$2\""; true; }
LIST='PRINT POINT * GEOMETRY END\nEND\nEND\nPRINT LINE * GEOMETRY END\nEND\nEND\nPRINT SURFACE * GEOMETRY END\nEND\nEND\n'
SQUARE='DEFINE POINT P1 0 0 0\nP2 10 0 0\nP3 10 10 0\nP4 0 10 0\nEND\nEND\nDEFINE LINE L1 P1 P2 4\nL2 P2 P3 4\nL3 P3 P4 4\nL4 P4 P1 4\nEND\nEND\nDEFINE SURFACE S1 L1 L2 L3 L4 END\nEND\n'
# L5 goes on from L1 beyond P2.
ONWARD='DEFINE POINT P5 20 0 0\nEND\nEND\nDEFINE LINE L5 P2 P5 4\nEND\nEND\n'
points() { grep -cE "^P[O0-9]+ +-?[0-9.]+E" "$SCRATCH/$1"; }

run refused NEW "$SQUARE$ONWARD"'DEFINE ROUNDED-CORNER L1 L3\nROUNDED-CORNER L1 L2 20\nROUNDED-CORNER L1 L5\nEND\nEXIT\n'
has refused "Lines do not share any common end point"
has refused "Command ignored"
has refused "Radius too large for corner."
has refused "Angle between lines is 180 degrees."
has refused "Not possible to create Rounded-Corner."

# CORNER: the corner point (10,0,0) and the centre (8,2,0) are gone, the
# tangent points (8,0,0) and (10,2,0) stay.
rm -f T1.MOD T1.JNL
run corner NEW "$SQUARE"'DEFINE ROUNDED-CORNER L1 L2 2 CORNER\nEND\n'"$LIST"'DEFINE POINT Q1 10 0 0\nQ2 8 2 0\nQ3 8 0 0\nQ4 10 2 0\nEND\nEND\nEXIT\n'
[ "$(grep -c "THIS POINT ALREADY DEFINED AS" "$SCRATCH/corner")" = 2 ] || fail "corner: not two tangent points found again"
grep -qE "^Q1 .*Q2 " "$SCRATCH/corner" && fail "corner: Q1 not made"
grep -qE "^SU[0-9]+ +L1 +\+LI[0-9]+ +\+LI[0-9]+ +L3 +L4" "$SCRATCH/corner" || fail "corner: the rest of S1 is not bounded by L1, the arc, L2's piece, L3 and L4"
grep -qE "^LI[0-9]+ +CURVE +2 " "$SCRATCH/corner" || fail "corner: no arc of two elements"
grep -q "^DEFINE ROUNDED-CORNER L1 L2 2 CORNER" T1.JNL || fail "no journal line of the rounded corner"

# The journal made again into a new model gives the same geometry.
cp T1.JNL replay.jnl
printf "$LIST" >>replay.jnl
rm T1.MOD
vantel -L /STATUS=NEW /NAME=T1 /COMMAND-FILE=replay.jnl /FORCED-EXIT
expect_status 0
sed -n '/^  LINE /,/^PRINT SURFACE/p' "$SCRATCH/corner" | grep -E "^(LI|L[0-9]|SU)" >"$SCRATCH/geometry.first"
sed -n '/^  LINE /,/^PRINT SURFACE/p' "$SCRATCH/stdout" | grep -E "^(LI|L[0-9]|SU)" >"$SCRATCH/geometry.replay"
[ -s "$SCRATCH/geometry.first" ] || fail "corner: no listing"
expect_same "$SCRATCH/geometry.replay" "$SCRATCH/geometry.first"

# CORNER-COMPLEMENT keeps the piece between the corner and the arc only.
rm -f T1.MOD T1.JNL
run complement NEW "$SQUARE"'DEFINE ROUNDED-CORNER L1 L2 2 CORNER-COMPLEMENT\nEND\n'"$LIST"'EXIT\n'
[ "$(grep -cE "^SU[0-9]+ " "$SCRATCH/complement")" = 1 ] || fail "complement: not one surface"
grep -qE "^SU[0-9]+ +LI[0-9]+ +L2 +LI[0-9]+ *$" "$SCRATCH/complement" || fail "complement: the kept piece is not the corner, L2's piece and the arc"
grep -qE "^P2 +1.00000E\+01" "$SCRATCH/complement" || fail "complement: the corner point went"
[ "$(points complement)" = 3 ] || fail "complement: $(points complement) points, not the corner and the tangent points"

# A sector of radius 3 (the distance P1-P6) at P2 out of S1 and the
# neighbouring square S2 (NONE, then CORNER-COMPLEMENT on the next surface).
rm -f T1.MOD T1.JNL
SECOND='DEFINE POINT P6 3 0 0\nP7 20 10 0\nEND\nEND\nDEFINE LINE L6 P5 P7 4\nL7 P7 P3 4\nEND\nEND\nDEFINE SURFACE S2 L5 L6 L7 L2 END\nEND\n'
run sector NEW "$SQUARE$ONWARD$SECOND"'DEFINE SECTOR-CORNER DISTANCE P1 P6 P2 S1 NONE S2 CORNER-COMPLEMENT END\nEND\n'"$LIST"'EXIT\n'
[ "$(grep -cE "^SU[0-9]+ " "$SCRATCH/sector")" = 3 ] || fail "sector: not three surfaces (two of S1, the sector of S2)"
[ "$(grep -cE "^LI[0-9]+ +CURVE " "$SCRATCH/sector")" = 2 ] || fail "sector: not two arcs"
grep -qE "^PO[0-9]+ +1.00000E\+01 +3.00000E\+00" "$SCRATCH/sector" || fail "sector: no tangent point at (10,3,0)"
grep -qE "^PO[0-9]+ +7.00000E\+00 +0.00000E\+00" "$SCRATCH/sector" || fail "sector: no tangent point at (7,0,0)"
grep -qE "^PO[0-9]+ +1.30000E\+01 +0.00000E\+00" "$SCRATCH/sector" || fail "sector: no tangent point at (13,0,0)"
grep -q "^DEFINE SECTOR-CORNER DISTANCE P1 P6 P2 S1 NONE" T1.JNL || fail "no journal line of the sector corner"

# The inner corner P4 of the L-shaped S3 opens away from the surface: the
# chord between the tangent points runs outside it and the surface cannot be
# split there. Both commands refuse it before any line is trimmed or any
# point made.
rm -f T1.MOD T1.JNL
LSHAPE='DEFINE POINT P1 0 0 0\nP2 20 0 0\nP3 20 10 0\nP4 10 10 0\nP5 10 20 0\nP6 0 20 0\nEND\nEND\nDEFINE LINE L1 P1 P2 4\nL2 P2 P3 4\nL3 P3 P4 4\nL4 P4 P5 4\nL5 P5 P6 4\nL6 P6 P1 4\nEND\nEND\nDEFINE SURFACE S3 L1 L2 L3 L4 L5 L6 END\nEND\n'
run inner NEW "$LSHAPE"'DEFINE ROUNDED-CORNER L3 L4 2 CORNER\nEND\nDEFINE SECTOR-CORNER 2 P4 S3 CORNER\nEND\n'"$LIST"'EXIT\n'
[ "$(grep -c "Corner at point P4 lies outside surface S3." "$SCRATCH/inner")" = 2 ] || fail "inner: not refused by both commands"
[ "$(points inner)" = 6 ] || fail "inner: $(points inner) points, not the six corners"
grep -qE "^LI[0-9]+ " "$SCRATCH/inner" && fail "inner: a line was trimmed"
grep -qE "^S3 +L1 +L2 +L3 +L4 +L5 +L6 *$" "$SCRATCH/inner" || fail "inner: S3 changed"

# A sector whose tangent points fall within the coordinate tolerance of the
# far ends (9.95 on sides of 10, tolerance 0.1) cuts no line: the far ends
# are the tangent points and the triangle P1 P2 P3 goes with P2, leaving no
# point beside P1 or P3.
rm -f T1.MOD T1.JNL
run nearend NEW "$SQUARE"'DEFINE SECTOR-CORNER 9.95 P2 S1 CORNER\nEND\n'"$LIST"'EXIT\n'
has nearend "Point P2 deleted"
[ "$(points nearend)" = 3 ] || fail "nearend: $(points nearend) points, not P1, P3 and P4"
grep -qE "^SU[0-9]+ +LI[0-9]+ +L3 +L4 *$" "$SCRATCH/nearend" || fail "nearend: the rest is not bounded by the arc, L3 and L4"
