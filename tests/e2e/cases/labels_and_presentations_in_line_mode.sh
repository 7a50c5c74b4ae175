# In line mode, on a meshed shell square, brick box and beam line: every
# LABEL option turned on after a first drawing, then every kind of drawing
# again, and every SET GRAPHICS presentation with hidden lines off and on
# through the drawings of geometry, mesh and loads; no run stops, every
# command is read, and each model reopens with its mesh. Then the sequences
# that stopped the run: LABEL NODE-NUMBER ON after DISPLAY GEOMETRY, then
# DISPLAY MESH, draws the mesh with its node numbers (green); DISPLAY NODE of
# a surface not meshed, DISPLAY MESH, then DELETE MESH ALL.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
. "$E2E_HELPERS/label_walk.bash"

for model in shell brick beam; do
    walk_model "$model" "$model" -L
done

square='SET DEFAULT NUMBEROF-ELEMENTS 2 END END\nSET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n'
square+='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END\nDEFINE SURFACE S1 P1 P2 P3 P4 END\nEND\nEND\n'
rm -f T1.* window-01.png
printf "${square}MESH ALL\nDISPLAY GEOMETRY\nLABEL NODE-NUMBER ON\nDISPLAY MESH\nEXIT\n" |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 >"$SCRATCH/numbers" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
"$VANTEL_PNG_COLOURS" window-01.png >"$SCRATCH/colours" || fail "window-01.png cannot be read"
grep -q '^255 0 0 ' "$SCRATCH/colours" || fail "the mesh (red) is not drawn"
grep -q '^0 255 0 ' "$SCRATCH/colours" || fail "the node numbers (green) are not drawn"
printf 'PRINT STATUS\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/numbers.reopened" 2>>"$SCRATCH/stderr"
[ "$(grep -E '^NODES      TOTAL ' "$SCRATCH/numbers.reopened" | awk '{print $NF}')" = 9 ] ||
    fail "the model does not reopen with its 9 nodes"

rm -f T1.*
printf "${square}DISPLAY NODE S1\nDISPLAY MESH\nMESH ALL\nDISPLAY MESH\nDELETE MESH ALL\nEND\nPRINT STATUS\nEND\nEXIT\n" |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/unmeshed" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -q 'SYSTEM ERROR' "$SCRATCH/unmeshed" && fail "DISPLAY NODE of an unmeshed surface: $(grep -A 3 'SYSTEM ERROR' "$SCRATCH/unmeshed")"
grep -q '^NODES      TOTAL ' "$SCRATCH/unmeshed" && fail "DELETE MESH ALL left nodes"
true
