# CONNECT from line mode: an elastic material on a line, a surface and a
# body, and a section given twice to one line, each a journal line of its
# own; after a reopen the listings of the model file name the material on
# all three items and the section on the line.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T8 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

POINTS='DEFINE POINT P1 0 0 0\nP2 10 0 0\nP3 10 10 0\nP4 0 10 0\nP5 0 0 10\nP6 10 0 10\nP7 10 10 10\nP8 0 10 10\nEND\nEND\n'
FACES='DEFINE SURFACE BOT P1 P2 P3 P4 END\nTOP P5 P6 P7 P8 END\nS3 P1 P2 P6 P5 END\nS4 P2 P3 P7 P6 END\nS5 P3 P4 P8 P7 END\nS6 P4 P1 P5 P8 END\nEND\nEND\n'
BODY='DEFINE BODY BX TOP BOT S3 S4 S5 S6\nEND\nEND\nDEFINE LINE L9 P1 P3 4\nEND\nEND\n'
PROPS='PROPERTY MATERIAL STEEL ELASTIC,,,,,\nEND\nSECTION S1 PIPE 0.2 0.01\n\n\nEND\nEND\n'
CONNECT='CONNECT MATERIAL STEEL ( L9 BOT BX )\nSECTION S1 L9\nSECTION S1 L9\nEND\n'
run connect NEW "$POINTS$FACES$BODY$PROPS$CONNECT"'EXIT\n'
grep -q "^CONNECT MATERIAL STEEL ( L9 BOT BX )$" T8.JNL || fail "journal line of CONNECT MATERIAL"
[ "$(grep -c "^SECTION S1 L9$" T8.JNL)" -eq 2 ] || fail "not two journal lines of CONNECT SECTION"

run listings OLD 'PRINT LINE L9\nPROPERTY END\nEND\nEND\nPRINT SURFACE BOT\nPROPERTY END\nEND\nEND\nPRINT BODY BX\nPROPERTY END\nEND\nEND\nEXIT\n'
[ "$(grep -c "STEEL" "$SCRATCH/listings")" -eq 3 ] || fail "listings: the material not named on three items"
grep -E "^ *L9 .*STEEL .*S1" "$SCRATCH/listings" >/dev/null || fail "listings: the line's row lacks its material or section"
true
