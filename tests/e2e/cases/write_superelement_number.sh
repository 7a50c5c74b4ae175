# The superelement number of WRITE and of /WRITE-SUPERELEMENT at EXIT, in a
# model of one superelement: WRITE 2 answers "MUST BE BETWEEN 1 AND 1" and
# asks again, 1 writes T1.FEM and nothing else; at EXIT a number out of range
# is named with the range, nothing is written and the run ends with status 1;
# a number in range writes its file and the run ends with status 0. The
# model is one beam line of one element.
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

MODEL='SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END\nDEFINE POINT P1 0 0 0 P2 1 0 0 END END\nDEFINE LINE L1 P1 P2 1 END END\nMESH ALL\n'
printf "${MODEL}WRITE 2\n1\nEXIT\n" | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=M >"$SCRATCH/asked" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
has asked "MUST BE BETWEEN 1 AND         1"
expect_file T1.FEM
expect_no_file T2.FEM
grep -q "^WRITE 1$" M.JNL || fail "the journal does not hold WRITE 1"
rm -f T1.FEM

printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M /WRITE-SUPERELEMENT=2 >"$SCRATCH/outside" 2>>"$SCRATCH/stderr"
status=$?
expect_status 1
has outside "Super element number given on the command line :           2"
has outside "must be between 1 and           1"
expect_no_file T1.FEM
expect_no_file T2.FEM

printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=M /WRITE-SUPERELEMENT=1 >"$SCRATCH/inside" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_file T1.FEM
expect_line_begins T1.FEM 1 "IDENT     1.00000000E+00  1.00000000E+00"
true
