# A refusal says in words what was wrong and what to do, the internal number
# only after the words: a new model over an existing one (open it with
# /STATUS=OLD), an old model that does not exist, READ of an interface file
# that does not exist, WRITE where a directory stands in the interface file's
# place, WRITE of a superelement the model does not have, load case 0 and a
# new name beginning with X.
has() { grep -qF -- "$1" "$SCRATCH/stdout" || fail "no \"$1\""; }

vantel -L /STATUS=NEW /NAME=M </dev/null
expect_status 0
vantel -L /STATUS=NEW /NAME=M </dev/null
expect_status 1
has "A NEW MODEL NEVER REPLACES AN EXISTING ONE:"
has "OPEN IT WITH /STATUS=OLD, OR GIVE THE NEW MODEL ANOTHER NAME"
grep -B1 "601:FILE ALREADY EXISTS" "$SCRATCH/stdout" | grep -q "/STATUS=OLD" || fail "the number stands before the words"

vantel -L /STATUS=OLD /NAME=NOPE </dev/null
expect_status 1
has "THERE IS NO MODEL OF THAT NAME:"
has "CHECK THE NAME, OR MAKE A NEW MODEL WITH /STATUS=NEW"

mkdir T1.FEM
printf '%s\n' 'SET DEFAULT NUMBEROF-ELEMENTS 2 END END' 'SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END' \
    'DEFINE POINT P1 0 0 0 P2 1 0 0 P3 1 1 0 P4 0 1 0 END END' 'DEFINE SURFACE S1 P1 P2 P3 P4 END' 'END' 'END' \
    'MESH ALL' 'WRITE 1' 'WRITE 2' '1' 'PROPERTY LOAD 0' '1' 'END' 'END' \
    'DEFINE POINT XP 1 2 3' 'P5 1 2 3 END END' 'PRINT POINT * GEOMETRY END END END' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=W >"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
has "THERE IS A DIRECTORY T1.FEM WHERE THE INTERFACE FILE GOES:"
has "MOVE OR RENAME IT, THEN WRITE AGAIN"
[ -d T1.FEM ] || fail "the directory T1.FEM is gone"
has "THERE IS NO SUPER ELEMENT 2: THE SUPER ELEMENT NUMBERS OF THIS MODEL"
has "MUST BE BETWEEN 1 AND         1"
has "THE NUMBER MUST BE 1 OR MORE; 0 WAS GIVEN"
has "A NEW NAME MAY NOT BEGIN WITH X"
grep -q "^P5 " "$SCRATCH/stdout" || fail "the name asked again did not make P5"

printf '%s\n' 'READ INPUT-INTERFACE-FILE NOPE 1' 'EXIT' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=R >"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
has "THERE IS NO SUCH FILE: THE PREFIX AND THE SUPER ELEMENT NUMBER GIVEN NAME IT"
true
