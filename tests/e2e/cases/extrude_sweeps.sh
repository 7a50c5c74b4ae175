# EXTRUDE from line mode: four steps of 100 degrees about an axis pass the
# whole turn and are refused with the sum 400.0; a point swept to a line, the
# line to a surface and the surface in three steps to three stacked bodies,
# each named with its prefix and step, and a point swept round an axis in four
# quarter turns to a ring of four lines back to itself, counted by PRINT
# STATUS; the journal replays into a model with the same counts.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
# The count of the PRINT STATUS line of KIND.
count_of() { grep -E "^ +$2 +[0-9]+$" "$SCRATCH/$1" | tail -1 | grep -oE '[0-9]+$'; }
expect_count() {
    [ "$(count_of "$1" "$2")" = "$3" ] || fail "$1: $2 count is $(count_of "$1" "$2"), not $3"
}

run refused NEW 'DEFINE POINT P1 0 0 0 P2 10 0 0 END END\nEXTRUDE P2 C P1 E CYLINDRICAL 0 0 0 0 0 1 1 0 0 4 100 100 100 100\nPRINT STATUS\nEND\nEXIT\n'
grep -qF "Max allowed extruding angle is 360 degrees." "$SCRATCH/refused" || fail "refused: no limit of 360 degrees"
grep -qE "Current sum of extruding angles is +400\.0" "$SCRATCH/refused" || fail "refused: the sum 400.0 is not shown"
grep -qF "Command ignored." "$SCRATCH/refused" || fail "refused: not ignored"
expect_count refused LINE ""
expect_count refused POINT 2

rm -f T1.MOD T1.JNL
SWEEPS='DEFINE POINT A 0 0 0 R 10 0 20 END END\n'
SWEEPS=$SWEEPS'EXTRUDE END A E GLOBAL 1 10 0 0 POINT-TO-LINE\n'
SWEEPS=$SWEEPS'EXTRUDE END EL11 F GLOBAL 1 0 10 0 LINE-TO-SURFACE\n'
SWEEPS=$SWEEPS'EXTRUDE END FS11 G GLOBAL 3 REPEAT 3 0 0 5 SURFACE-TO-BODY\n'
SWEEPS=$SWEEPS'EXTRUDE END R C CYLINDRICAL 0 0 0 0 0 1 1 0 0 4 90 90 90 90 POINT-TO-LINE\n'
run sweeps NEW "${SWEEPS}PRINT STATUS\nEND\nEXIT\n"
# A and R, the line's far end, the surface's two far corners, four corners a
# body, three points of the ring; the line, its copy and two sides, per body
# four copied and four joining lines, the ring; the surface, per body its copy
# and four sides.
expect_count sweeps POINT 20
expect_count sweeps LINE 32
expect_count sweeps SURFACE 16
expect_count sweeps BODY 3
grep -q "^EXTRUDE END FS11 G GLOBAL 3 REPEAT 3 0 0 5 SURFACE-TO-BODY" T1.JNL || fail "no journal line of the body sweep"

# The journal made again into a new model makes the same items.
cp T1.JNL replay.jnl
rm T1.MOD
vantel -L /STATUS=NEW /NAME=T1 /COMMAND-FILE=replay.jnl /FORCED-EXIT
expect_status 0
run replayed OLD 'PRINT STATUS\nEND\nEXIT\n'
for kind in POINT LINE SURFACE BODY; do
    expect_count replayed $kind "$(count_of sweeps $kind)"
done

# The two pieces of a plate cut by a line, swept together: the second piece's
# copy of the cut line (a line on a given curve) finds the first piece's, so
# the two bodies share their side face over it.
rm -f T1.MOD T1.JNL
CUTSWEEP='DEFINE POINT A 0 0 0 B 10 0 0 C 10 10 0 D 0 10 0 T1 -1 0.5 0 T2 10 0.7 0 END END\n'
CUTSWEEP=$CUTSWEEP'DEFINE LINE L1 A B 4 L2 B C 4 L3 C D 4 L4 D A 4 LT T1 T2 4 END END\n'
CUTSWEEP=$CUTSWEEP'DEFINE SURFACE S1 L1 L2 L3 L4 END END\nCUT S1 LT\n'
CUTSWEEP=$CUTSWEEP'EXTRUDE END S* E GLOBAL 1 0 0 0.5 SURFACE-TO-BODY\nPRINT STATUS\nEND\nEXIT\n'
run cutsweep NEW "$CUTSWEEP"
expect_count cutsweep BODY 2
expect_count cutsweep SURFACE 11
expect_count cutsweep LINE 21
