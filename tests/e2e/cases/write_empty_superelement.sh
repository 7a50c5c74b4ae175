# WRITE 1 on a new model without mesh writes no file: it says that
# superelement 1 has no nodes and must be meshed first, and the run goes on
# (status 0). The same write at EXIT with /WRITE-SUPERELEMENT=1 ends the run
# with status 1, as any failed write there does. Once meshed, WRITE 1 writes
# T1.FEM, and a second WRITE 1 keeps the first file as T1.FEM.bak.
. "$E2E_HELPERS/line_mode_model.bash"
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

run first M 'WRITE 1\nEXIT\n'
has first "SUPER ELEMENT      1 HAS NO NODES: MESH IT FIRST"
has first "NO INTERFACE FILE WRITTEN"
grep -q "NODES WRITTEN" "$SCRATCH/first" && fail "a count of nodes written"
expect_no_file T1.FEM
expect_no_file T1.FEM.new
grep -q "^WRITE 1$" M.JNL || fail "no journal line WRITE 1"

printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /NAME=M /WRITE-SUPERELEMENT=1 >"$SCRATCH/at_exit" 2>>"$SCRATCH/stderr"
status=$?
expect_status 1
has at_exit "HAS NO NODES: MESH IT FIRST"
expect_no_file T1.FEM

rm -f M.MOD M.JNL
run meshed M "$(square_model SHELL-4NODES)PROPERTY THICKNESS S1 1 END END\nMESH ALL\nWRITE 1\nEXIT\n"
has meshed "   121 NODES WRITTEN"
expect_file T1.FEM
echo "% marks the first file" >>T1.FEM
printf 'WRITE 1\nEXIT\n' | "$VANTEL_PROGRAM" -L /NAME=M >"$SCRATCH/second" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_file T1.FEM.bak
grep -q "^% marks the first file" T1.FEM.bak || fail "T1.FEM.bak is not the first file"
grep -q "^% marks" T1.FEM && fail "the second T1.FEM is the first file"
true
