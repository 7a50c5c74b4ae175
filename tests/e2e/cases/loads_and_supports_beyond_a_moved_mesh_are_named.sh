# Loads and supports reach the mesh of superelement 1 alone. Given on a
# surface whose mesh CHANGE SUPERELEMENT moved into superelement 2, a support
# and a pressure are said not to reach it, naming the item and superelement
# 2: the support when it is given, the pressure when it is transferred
# (RE-COMPUTE). Given before the move, both went with the mesh and WRITE 2
# writes them.
. "$E2E_HELPERS/line_mode_model.bash"
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

PLATE='SET DEFAULT NUMBEROF-ELEMENTS 2 END END\nSET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n'
PLATE+='DEFINE POINT P1 0 0 0 P2 1 0 0 P3 1 1 0 P4 0 1 0 END END\nDEFINE SURFACE S1 P1 P2 P3 P4 END\nEND\nEND\n'
PLATE+='PROPERTY THICKNESS S1 0.01 END END\nPROPERTY MATERIAL STEEL ELASTIC,,,,,\nEND\nEND\nCONNECT MATERIAL STEEL S1 END\nMESH ALL\n'
MOVE='CREATE SUPERELEMENT 2 GLOBAL END\nCHANGE SUPERELEMENT 2 ELEMENT-NUMBER 1 2 3 4 END KEEP-SUPER-DOFS END\n'
GIVEN='PROPERTY BOUNDARY-CONDITION S1 FIX FIX FIX FIX FIX FIX\nGLOBAL\nEND\nEND\n'
GIVEN+='PROPERTY LOAD 1 NORMAL-PRESSURE S1 10 END MIDDLE-SURFACE\nEND\nEND\n'
THEN='RE-COMPUTE LOADS 1\nEND\nMESH END\nWRITE 2\nEXIT\n'

run after A "$PLATE$MOVE$GIVEN$THEN"
has after "SUPPORT ON S1 NOT TRANSFERRED: ITS MESH IS IN SUPERELEMENT 2"
has after "LOAD ON S1 NOT TRANSFERRED: ITS MESH IS IN SUPERELEMENT 2"
has after "GIVEN BEFORE CHANGE SUPERELEMENT MOVED THE MESH WENT WITH IT"
expect_file T2.FEM
grep -q "^BEUSLO" T2.FEM && fail "a pressure reached superelement 2"
mv T2.FEM after.FEM

run before B "$PLATE$GIVEN$MOVE$THEN"
grep -q "SUPPORT ON S1 NOT TRANSFERRED" "$SCRATCH/before" && fail "the support given before the move is named"
expect_file T2.FEM
[ "$(grep -c "^BEUSLO" T2.FEM)" = 4 ] || fail "the pressure of the four shells is not in T2.FEM"
grep -q "^BNBCD" T2.FEM || fail "the supports are not in T2.FEM"
true
