# JOIN from line mode: a body not connected to the first is asked again (the
# journal keeps the first body), and a generated block of two cells side by
# side becomes one body (the second body, its top and bottom, the shared face
# and the two lines that became interior deleted, one message each); in a
# block of 2 x 2 cells a body given twice is asked again, a pair whose top
# stands under a third body is refused and nothing changes, two stacked cells
# become a stacked body that names its new top and bottom, and a stacked body
# joins nothing more. The journal replays into a model with the same bodies.
run() {
    local out=$1 status_arg=$2 name=$3
    shift 3
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=$name >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
hasnt() { grep -qF -- "$2" "$SCRATCH/$1" && fail "$1: \"$2\""; }

LIST='PRINT BODY *\nGEOMETRY END\nEND\nEND\n'
COMMANDS='GENERATE BODY C&IJK 1 3 1 1 1 2 1 1 1 2 1 1 CARTESIAN 0 0 100 10 0 0 END 0 10 0 END 0 0 10 END\n'
COMMANDS=$COMMANDS'GENERATE BODY B&IJK 1 3 1 1 1 2 1 1 1 3 1 1 CARTESIAN 0 0 0 10 0 0 END 0 10 0 END 0 0 10 END\n'
COMMANDS=$COMMANDS'JOIN CB111 BB111\nCB211\nBB111 BB111\nBB211\nBB111 BB112\nBB211 BB212\nBB111 BB211\nEND\n'
run first NEW T1 "$COMMANDS$LIST"'EXIT\n'

# The side join, after a pair that is not connected: only the refused
# second body leaves the journal line.
has first "BODIES ARE NOT CONNECTED"
has first "BODY    CB211    IS DELETED"
for item in "SURFACE CU212" "SURFACE CU211" "SURFACE CS211" "LINE    CJ212" "LINE    CJ211"; do
    [ "$(grep -cF "$item    IS DELETED" "$SCRATCH/first")" = 1 ] || fail "first: \"$item IS DELETED\" not once"
done
grep -qE "^CB111 +BODY +CU112 +CU111 +CT121 +CS111 +CT111 +CT211" "$SCRATCH/first" || fail "first: CB111 is not the joined body"
grep -qE "^ +CS311 +CT221 *$" "$SCRATCH/first" || fail "first: CB111 does not end its ring with CS311 CT221"
# The refusals.
has first "BODY BB111    IS GIVEN TWICE"
has first "THE SURFACES TO BE MERGED TO THE NEW TOP"
has first "BODIES WITH MORE THAN ONE SURFACE BETWEEN TOP"
# The stacked joins.
has first "BODY    BB112    IS DELETED"
has first "SURFACE BU112    IS DELETED"
has first "TOP SURFACE OF BODY    BB111    IS BU111"
has first "BOTTOM SURFACE OF BODY BB111    IS BU113"
has first "TOP SURFACE OF BODY    BB211    IS BU211"
hasnt first "BODY    BB211    IS DELETED"
# A stacked body: at each edge of the shared face the second body's side, then the first's.
grep -qE "^BB111 +BU111 +BU113 +BT112 +BT111 +BS212 +BS211" "$SCRATCH/first" || fail "first: BB111 is not stacked"
grep -qE "^(CB211|BB112|BB212) " "$SCRATCH/first" && fail "first: a joined body is still listed"
grep -q "^JOIN CB111 CB211" T1.JNL || fail "no journal line of the side join"
grep -q "^BB111 BB112" T1.JNL || fail "no journal line of the stacked join"

# The journal made again into a new model gives the same bodies.
grep -vE '^ *%' T1.JNL >replay.jnl
vantel -L /STATUS=NEW /NAME=T2 /COMMAND-FILE=replay.jnl /FORCED-EXIT
expect_status 0
run second OLD T2 "$LIST"'EXIT\n'
grep -E "^[BC]B[0-9]+ {3,}[A-Z]|^ {20,}[A-Z]" "$SCRATCH/first" >"$SCRATCH/bodies.first"
grep -E "^[BC]B[0-9]+ {3,}[A-Z]|^ {20,}[A-Z]" "$SCRATCH/second" >"$SCRATCH/bodies.second"
[ -s "$SCRATCH/bodies.first" ] || fail "first: no body listing"
expect_same "$SCRATCH/bodies.second" "$SCRATCH/bodies.first"
true
