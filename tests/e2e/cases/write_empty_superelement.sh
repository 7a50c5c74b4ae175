# WRITE 1 on a new model without mesh: the interface file T1.FEM holds
# IDENT, the DATE record with its four text lines and IEND, seven lines of
# 72 characters; the run says that no node, no element and no load case
# were written. A second WRITE 1 keeps the first file as T1.FEM.bak.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=M >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

run first NEW 'WRITE 1\nEXIT\n'
has first "     0 NODES WRITTEN"
has first "     0 BASIC ELEMENTS WRITTEN"
has first "THERE ARE NO LOAD CASES"
expect_file T1.FEM
[ "$(wc -l <T1.FEM)" -eq 7 ] || fail "T1.FEM has $(wc -l <T1.FEM) lines, not 7"
[ "$(awk 'length($0) != 72' T1.FEM | wc -l)" -eq 0 ] || fail "a line of T1.FEM is not 72 characters long"
expect_line_begins T1.FEM 1 "IDENT     1.00000000E+00  1.00000000E+00  3.00000000E+00  0.00000000E+00"
expect_line_begins T1.FEM 2 "DATE      1.00000000E+00  0.00000000E+00  4.00000000E+00  7.20000000E+01"
expect_line_begins T1.FEM 3 "        DATE:"
expect_line_begins T1.FEM 4 "        PROGRAM:"
expect_line_begins T1.FEM 5 "        COMPUTER:"
expect_line_begins T1.FEM 6 "        USER:"
expect_line_begins T1.FEM 7 "IEND      0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00"
grep -q "^WRITE 1$" M.JNL || fail "no journal line WRITE 1"
cp T1.FEM "$SCRATCH/first.FEM"
echo "% marks the first file" >>T1.FEM

run second OLD 'WRITE 1\nEXIT\n'
expect_file T1.FEM.bak
grep -q "^% marks the first file" T1.FEM.bak || fail "T1.FEM.bak is not the first file"
[ "$(wc -l <T1.FEM)" -eq 7 ] || fail "the second T1.FEM has $(wc -l <T1.FEM) lines, not 7"
true
