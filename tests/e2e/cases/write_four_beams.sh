# WRITE 1 of four pipe beams on a line fixed at its first point: 5 GNODE
# records (6 degrees of freedom, code 123456), 4 GELMNT1 of type 15, one
# BNBCD with six codes 1, the pipe section (GPIPE, GBEAMG, TDSECT), the
# material (TDMATER, MISOSEL), 4 GUNIVEC and 4 GELREF1 with material and
# section. The reader of the analysis programs (interface_counts, Fortran)
# finds as many nodes, elements and fixed nodes as PRINT STATUS counts.
COUNTS=$(dirname "$VANTEL_PROGRAM")/interface_counts
[ -x "$COUNTS" ] || { fail "no interface_counts beside the program (gfortran missing?)"; return; }
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

MODEL='DEFINE POINT P1 0 0 0 P2 4 0 0 END END\nDEFINE LINE L1 P1 P2 4 END END\nSET ELEMENT-TYPE LINE L1 BEAM-2NODES END END\n'
PROPS='PROPERTY MATERIAL STEEL ELASTIC,,,,,\nEND\nSECTION S1 PIPE 0.2 0.01\n\n\nEND\nEND\nCONNECT MATERIAL STEEL L1\nSECTION S1 L1\nEND\n'
SUPPORT='PROPERTY BOUNDARY-CONDITION P1 FIX,,,,,\nGLOBAL\nEND\nEND\n'
printf "$MODEL$PROPS$SUPPORT"'MESH ALL\nWRITE 1\nPRINT STATUS\nEND\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=B >"$SCRATCH/beams" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
has beams "     5 NODES WRITTEN"
has beams "     4 BASIC ELEMENTS WRITTEN"
expect_file T1.FEM

"$COUNTS" T1.FEM FORMATTED >"$SCRATCH/counts" || fail "interface_counts could not read T1.FEM: $(cat "$SCRATCH/counts")"
counted() { awk -v n="$1" '$1 == n { print $2 }' "$SCRATCH/counts"; }
listed() { grep -E "^$1 +[0-9]+$" "$SCRATCH/beams" | awk '{ print $NF }'; }
for pair in "IDENT 1" "DATE 1" "GNODE 5" "GCOORD 5" "BNBCD 1" "GELMNT1 4" "GUNIVEC 4" "GELREF1 4" "IEND 1" "LOADCASES 0" \
            "GPIPE 1" "GBEAMG 1" "TDSECT 1" "TDMATER 1" "MISOSEL 1"; do
    set -- $pair
    [ "$(counted "$1")" = "$2" ] || fail "$1: $(counted "$1") records, expected $2"
done
[ "$(wc -l <"$SCRATCH/counts")" -eq 15 ] || fail "records other than expected: $(cat "$SCRATCH/counts")"
[ "$(counted GNODE)" = "$(listed "NODES      TOTAL")" ] || fail "GNODE records differ from NODES TOTAL"
[ "$(counted GELMNT1)" = "$(listed "ELEMENTS   TOTAL")" ] || fail "GELMNT1 records differ from ELEMENTS TOTAL"
[ "$(counted BNBCD)" = "$(listed "           FIXED")" ] || fail "BNBCD records differ from FIXED"

grep -c "^GNODE     [ 0-9.E+]*  6.00000000E+00  1.23456000E+05$" T1.FEM | grep -qx 5 || fail "not 5 GNODE of 6 degrees of freedom, code 123456"
grep -c "^GELMNT1   [ 0-9.E+]*  1.50000000E+01  0.00000000E+00$" T1.FEM | grep -qx 4 || fail "not 4 GELMNT1 of type 15"
grep -A1 "^BNBCD     1.00000000E+00  6.00000000E+00  1.00000000E+00  1.00000000E+00$" T1.FEM |
    grep -qx "          1.00000000E+00  1.00000000E+00  1.00000000E+00  1.00000000E+00" || fail "BNBCD not node 1 with six codes 1"
true
