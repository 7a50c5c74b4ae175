# MESH CRACK on a plate crack (planes TOP and BOT, a half-elliptical front
# of depth 4 under the line OPEN, superelement 1) over a block of 10 x 10 x 10
# twenty-node bricks across the crack plane x = 0: a 2 x 4 x 3 block is
# refused with its counts and keeps its 24 bricks, 8-node bricks are refused,
# too fine a front refuses a 2 x 6 x 1 block before anything is deleted; a
# square 2 x 5 x 5 block is regular and its extra layers are fitted to it (2
# and 1), as are 3 layers over the crack in a 2 x 5 x 2 block (0 and 0); a
# 2 x 6 x 1 block is meshed to its end and then counts as meshed.
run() {
    local out=$1 name=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=$name >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
hasnt() { grep -qF -- "$2" "$SCRATCH/$1" && fail "$1: \"$2\""; true; }
rows() { grep -E -- "^$2 " "$SCRATCH/$1" | awk '{print $NF}' | tr '\n' ' '; }

# The block of 2 x $1 x $2 bricks of type $3 (x -10..10, y 0..10 $1, z 0..10 $2),
# the plate's planes and OPEN on its top, the materials and the crack, with
# the crack data $4 before its END.
model() {
    local n2=$1 n3=$2 type=$3 extra=${4:-}
    local y=$((10 * n2)) z=$((10 * n3))
    local m="DEFINE POINT P1 -10 0 0 P2 10 0 0 P3 10 $y 0 P4 -10 $y 0 P5 -10 0 $z P6 10 0 $z P7 10 $y $z P8 -10 $y $z END END\n"
    m+="DEFINE LINE LX1 P1 P2 2 LX2 P4 P3 2 LX3 P5 P6 2 LX4 P8 P7 2 END END\n"
    m+="DEFINE LINE LY1 P2 P3 $n2 LY2 P1 P4 $n2 LY3 P6 P7 $n2 LY4 P5 P8 $n2 END END\n"
    m+="DEFINE LINE LZ1 P1 P5 $n3 LZ2 P2 P6 $n3 LZ3 P3 P7 $n3 LZ4 P4 P8 $n3 END END\n"
    m+="DEFINE SURFACE SB P1 P2 P3 P4 END\nEND\nEND\nDEFINE SURFACE ST P5 P6 P7 P8 END\nEND\nEND\n"
    m+="DEFINE SURFACE S3 P1 P2 P6 P5 END\nEND\nEND\nDEFINE SURFACE S4 P2 P3 P7 P6 END\nEND\nEND\n"
    m+="DEFINE SURFACE S5 P3 P4 P8 P7 END\nEND\nEND\nDEFINE SURFACE S6 P4 P1 P5 P8 END\nEND\nEND\n"
    m+="SET DEFAULT ELEMENT-TYPE BODY $type END END\nDEFINE BODY BX ST SB S3 S4 S5 S6\nEND\nEND\nMESH ALL\n"
    m+="DEFINE POINT A1 -5 0 0 A2 5 0 0 A3 5 60 0 B1 -5 0 $z B2 5 0 $z B3 5 60 $z Q1 0 10 $z Q2 0 50 $z END END\n"
    m+="DEFINE SHAPE PLANE TOP B1 B2 B3\nBOT A1 A2 A3\nEND\nEND\nEND\nDEFINE LINE OPEN Q1 Q2 4\nEND\nEND\n"
    m+="PROPERTY MATERIAL STEEL ELASTIC,,,,,\nCM CONTACT,,,,,\nEND\n"
    m+="CREATE CRACK\n1\nSURFACE-CRACK\nSURFACE\nTOP\nTOP\nBOT\nCRACK-OPENING\nOPEN\nCRACK-FRONT\nHALF-ELLIPTICAL\n4\n${extra}END\nEND\n"
    printf '%s' "$m"
}
CRACK='MESH CRACK 1\nPRINT STATUS\nEND\n'

run thick T1 "$(model 4 3 SOLID-20NODES)$CRACK"'EXIT\n'
has thick "CRACK SUPERELEMENTS WITH A    2 X    4 X    3"
has thick "TOPOLOGY IS NOT IMPLEMENTED."
[ "$(rows thick "ELEMENTS   TOTAL")" = "24 " ] || fail "thick: element totals $(rows thick "ELEMENTS   TOTAL")"

run linear T2 "$(model 6 1 SOLID-8NODES)$CRACK"'EXIT\n'
has linear "ILLEGAL ELEMENT TYPE. CRACK SUPERELEMENT"
[ "$(rows linear "ELEMENTS   TOTAL")" = "12 " ] || fail "linear: element totals $(rows linear "ELEMENTS   TOTAL")"

run fine T3 "$(model 6 1 SOLID-20NODES 'FRONT-LINE-NUMBER\n20\n')$CRACK"'EXIT\n'
has fine "THE REFINEMENT SPECIFIED IS TOO LARGE"
[ "$(rows fine "ELEMENTS   TOTAL")" = "12 " ] || fail "fine: element totals $(rows fine "ELEMENTS   TOTAL")"
[ "$(rows fine "NODES      TOTAL")" = "127 " ] || fail "fine: node totals $(rows fine "NODES      TOTAL")"

run square T4 "$(model 5 5 SOLID-20NODES)$CRACK"'EXIT\n'
hasnt square "THE MESH IS NOT RECTANGULAR"
has square "NUMBER OF ELEMENTS OVER THE CRACK FRONT"
[ "$(grep -cE "IS ADJUSTED TO +2,$" "$SCRATCH/square")" -eq 1 ] || fail "square: extra layers over not 2"
[ "$(grep -cE "IS ADJUSTED TO +1$" "$SCRATCH/square")" -eq 1 ] || fail "square: extra layers under not 1"
# Without a refinement ring the crack region takes the kept nodes of the
# thicker block: one row under the front, two over it (134 bricks); the
# thin block's two rows make 68.
hasnt square "SYSTEM ERROR"
has square "NUMBER OF ELEMENTS IN CRACK REGION:          134"

run thin T5 "$(model 5 2 SOLID-20NODES 'EXTRA-LAYERS-OVER\n3\n')$CRACK"'EXIT\n'
[ "$(grep -cE "IS ADJUSTED TO +0,$" "$SCRATCH/thin")" -eq 1 ] || fail "thin: extra layers over not 0"
[ "$(grep -cE "IS ADJUSTED TO +0$" "$SCRATCH/thin")" -eq 1 ] || fail "thin: extra layers under not 0"
hasnt thin "SYSTEM ERROR"
has thin "NUMBER OF ELEMENTS IN CRACK REGION:           68"

# The plate crack is meshed to its end without a system error: 16 ring
# positions of one kind-2 box of 3 bricks each, then two rows of 6 columns a
# side (kinds 3, 2, 2, 2, 2, 3 under the front and 2, 3, 2, 2, 3, 2 beside
# it: 80 bricks), then the crack-tip region (6 positions of two kind-10
# boxes of 6 elements and 4 pairs of crack-face bricks: 80 elements); a
# second MESH CRACK is refused, as the crack is meshed.
run plate T6 "$(model 6 1 SOLID-20NODES)$CRACK"'MESH CRACK 1\nEXIT\n'
hasnt plate "SYSTEM ERROR"
has plate "NUMBER OF ELEMENTS IN REFINEMENT REGION:      48"
has plate "NUMBER OF ELEMENTS IN CRACK REGION:           80"
has plate "NUMBER OF ELEMENTS IN CRACK SUPERELEMENT:    208"
hasnt plate " COMMAND NOT YET IMPLEMENTED"
has plate "THIS CRACK HAS ALREADY BEEN MESHED."
[ "$(rows plate "ELEMENTS   TOTAL")" = "208 " ] || fail "plate: element totals $(rows plate "ELEMENTS   TOTAL")"
true
