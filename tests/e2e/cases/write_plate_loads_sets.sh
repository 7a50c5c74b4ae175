# WRITE 1 of a meshed plate with a material, a thickness, a gravity load and
# a named set of its first edge: TDMATER then MISOSEL of 6 values, GELTH of
# the thickness, BGRAV of load case 1, TDSETNAM naming EDGE and one node
# GSETMEMB with the edge's 11 nodes. The reader of the analysis programs
# (interface_counts, Fortran) finds as many materials and load cases as
# PRINT STATUS counts.
COUNTS=$(dirname "$VANTEL_PROGRAM")/interface_counts
[ -x "$COUNTS" ] || { fail "no interface_counts beside the program (gfortran missing?)"; return; }
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

MODEL='SET DEFAULT NUMBEROF-ELEMENTS 10 END END\nDEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END\n'
MODEL=$MODEL'DEFINE LINE L1 P1 P2 10 END END\nDEFINE SURFACE S1 P1 P2 P3 P4 END END END\n'
MODEL=$MODEL'SET ELEMENT-TYPE SURFACE S1 SHELL-4NODES END END\n'
PROPS='PROPERTY MATERIAL M1 ELASTIC,,,,,\nEND\nEND\nPROPERTY THICKNESS S1 0.01\nEND\nEND\nCONNECT MATERIAL M1 S1\nEND\n'
LOADS='PROPERTY LOAD 1 GRAVITY GLOBAL FLEXIBLE-PART-CONTRIBUTION 0 0 -9.81\nEND\nEND\n'
SETS='DEFINE SET EDGE UNION-WITH LINES L1 END END END END\n'
printf "$MODEL$PROPS$LOADS$SETS"'MESH ALL\nWRITE 1\nPRINT STATUS\nEND\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=P >"$SCRATCH/plate" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
has plate "     1 LOAD CASES WRITTEN"
has plate "SET EDGE     IS WRITTEN : ELEMENTS AND NODES"
expect_file T1.FEM

grep -A1 "^TDMATER " T1.FEM | tail -1 | grep -q "^        M1 " || fail "TDMATER does not name M1"
grep -A2 "^TDMATER " T1.FEM | tail -1 | grep -q "^MISOSEL " || fail "no MISOSEL after TDMATER"
# Six values: two lines, the second ending in two padding zeros.
grep -A1 "^MISOSEL " T1.FEM | tail -1 | grep -q "^ .*  0.00000000E+00  0.00000000E+00$" || fail "MISOSEL is not 6 values"
grep -A2 "^MISOSEL " T1.FEM | tail -1 | grep -q "^[A-Z]" || fail "MISOSEL is not 6 values"
grep -q "^GELTH     [ 0-9.E+]*  9.99999978E-03  0.00000000E+00  0.00000000E+00$" T1.FEM || fail "no GELTH of 0.01"
grep -A1 "^BGRAV     1.00000000E+00  0.00000000E+00  0.00000000E+00 " T1.FEM | tail -1 |
    grep -q "^          0.00000000E+00  0.00000000E+00 -9.81000042E+00  0.00000000E+00$" || fail "no BGRAV (0, 0, -9.81) of load case 1"
[ "$(grep -c "^TDSETNAM" T1.FEM)" -eq 1 ] || fail "not one TDSETNAM"
grep -A1 "^TDSETNAM" T1.FEM | tail -1 | grep -q "^        EDGE " || fail "TDSETNAM does not name EDGE"
[ "$(grep -c "^GSETMEMB" T1.FEM)" -eq 1 ] || fail "not one GSETMEMB"
grep -q "^GSETMEMB  1.60000000E+01  1.00000000E+00  1.00000000E+00  1.00000000E+00$" T1.FEM ||
    fail "GSETMEMB is not set 1's 11 nodes"

"$COUNTS" T1.FEM FORMATTED >"$SCRATCH/counts" || fail "interface_counts could not read T1.FEM: $(cat "$SCRATCH/counts")"
counted() { awk -v n="$1" '$1 == n { print $2 }' "$SCRATCH/counts"; }
listed() { grep -E "^$1 +[0-9]+$" "$SCRATCH/plate" | awk '{ print $NF }'; }
[ "$(counted TDMATER)" = "$(listed "MATERIALS  TOTAL")" ] || fail "TDMATER records differ from MATERIALS TOTAL"
[ "$(counted LOADCASES)" = "$(listed "LOADCASES  TOTAL")" ] || fail "load cases differ from LOADCASES TOTAL"
[ "$(counted LOADCASES)" = 1 ] || fail "interface_counts finds $(counted LOADCASES) load cases, not 1"
true
