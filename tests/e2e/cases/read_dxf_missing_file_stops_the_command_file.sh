# READ DXF of a drawing that is not there, or whose import log cannot be
# made, is a refused command: it says so, the command file stops there, and
# a run told to exit at the end of its command file ends with status 1.
mkdir DRAW
printf 'READ DXF DRAW/ PLATE\nDEFINE POINT AFTER 1 2 3 END END\n' >MISSING.JNL
vantel -L /STATUS=NEW /NAME=M /COMMAND-FILE=MISSING /FORCED-EXIT
expect_status 1
grep -q "Error when opening DXF file or file not found" "$SCRATCH/stdout" || fail "no word of the missing file"
grep -q "DEFINE POINT AFTER" M.JNL && fail "the command file went on after the missing drawing"
# In a folder that is not there, not even the import log can be made.
: >"$SCRATCH/stdout"
printf 'READ DXF NOWHERE/ PLATE\nDEFINE POINT AFTER 1 2 3 END END\n' >NOWHERE.JNL
vantel -L /STATUS=NEW /NAME=N /COMMAND-FILE=NOWHERE /FORCED-EXIT
expect_status 1
grep -q "Error when creating the DXF import log NOWHERE/PLATE.LOG" "$SCRATCH/stdout" || fail "no word of the log"
grep -q "DEFINE POINT AFTER" N.JNL && fail "the command file went on after the drawing in no folder"
true
