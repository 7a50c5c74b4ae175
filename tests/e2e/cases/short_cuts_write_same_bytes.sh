# The record layer's short cuts write the very bytes of the one-at-a-time
# path (VANTEL_ONE_AT_A_TIME set): each model below is made twice from the
# same commands, once each way, and the two model files must be equal byte
# for byte; so must the files of a second run that opens the saved model and
# changes its mesh. Only the model's identity may differ: a number drawn
# when the model is first saved, in word 16 of record 2 (bytes 65597 to 65600
# counted from 1), so that no other model's rollback file is ever taken for
# its own. The models: a plate of
# shells with a support on a corner point and the mesh deleted and made
# again; a box body of 8-node solids whose mesh is deleted and made again;
# two squares on a shared line, one square's mesh deleted and made again onto
# the kept nodes of the shared line; two beam lines with supports; a plate
# of 3,600 shells with a support, larger than the pool, meshed again finer;
# a plate of shells and a truss line meshed after it in the same command, so
# that the truss's nodes take boundary records while they are made and the
# records of the command's end are not where the plate's nodes expected them,
# then the truss's mesh deleted and a second plate and the truss meshed, the
# plate's nodes reusing the places of the truss's deleted ones.
# Every run has the smallest pool (50 pages, through the configuration), so
# pages leave the pool and come back while records are made.
mkdir -p fast one
for way in fast one; do
    mkdir -p $way/etc
    printf '[General]\nTERVALIS_HOME=%s\n' "$PWD/$way" >$way/tervalis.ini
    printf '  MSIZE-VANTEL-BUFFER 3300000\n' >$way/etc/k80cnfg
done
both() {  # both NAME STATUS COMMANDS: the run in each directory
    local name=$1 status_arg=$2 commands=$3
    (cd fast && printf "$commands" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=$name >>"$SCRATCH/fast.out" 2>>"$SCRATCH/stderr")
    status=$?
    expect_status 0
    (cd one && printf "$commands" | VANTEL_ONE_AT_A_TIME=1 "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=$name \
        >>"$SCRATCH/one.out" 2>>"$SCRATCH/stderr")
    status=$?
    expect_status 0
    [ -s "fast/$name.MOD" ] || fail "$name: no model file"
    [ "$(stat -c %s "fast/$name.MOD")" = "$(stat -c %s "one/$name.MOD")" ] || fail "$name ($status_arg): sizes differ"
    differ=$(cmp -l "fast/$name.MOD" "one/$name.MOD" 2>/dev/null | awk '$1 < 65597 || $1 > 65600' | head -3)
    [ -z "$differ" ] || fail "$name ($status_arg): the model files differ at (byte, octal values): $differ"
}
STATUS='PRINT STATUS\nEND\n'

PLATE='SET DEFAULT NUMBEROF-ELEMENTS 24 END END\nSET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n'
PLATE+='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END\n'
PLATE+='DEFINE SURFACE S1 P1 P2 P3 P4 END\nEND\nEND\n'
PLATE+='PROPERTY BOUNDARY-CONDITION P1 FIX FIX FIX FIX FIX FIX\nGLOBAL\nEND\nEND\n'
both T1 NEW "$PLATE"'MESH ALL\nDELETE MESH ALL\nEND\nMESH ALL\n'"$STATUS"'EXIT\n'
both T1 OLD 'DELETE MESH ALL\nEND\nSET DEFAULT NUMBEROF-ELEMENTS 30 END END\nMESH ALL\n'"$STATUS"'EXIT\n'

BOX='SET DEFAULT NUMBEROF-ELEMENTS 6 END END\n'
BOX+='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 0 0 5 P6 10 0 5 P7 10 10 5 P8 0 10 5 END END\n'
BOX+='DEFINE SURFACE BOT P1 P2 P3 P4 END\nEND\nEND\nDEFINE SURFACE TOP P5 P6 P7 P8 END\nEND\nEND\n'
BOX+='SET DEFAULT NUMBEROF-ELEMENTS 3 END END\n'
BOX+='DEFINE SURFACE S3 P1 P2 P6 P5 END\nEND\nEND\nDEFINE SURFACE S4 P2 P3 P7 P6 END\nEND\nEND\n'
BOX+='DEFINE SURFACE S5 P3 P4 P8 P7 END\nEND\nEND\nDEFINE SURFACE S6 P4 P1 P5 P8 END\nEND\nEND\n'
BOX+='SET DEFAULT ELEMENT-TYPE BODY SOLID-8NODES END END\nDEFINE BODY BX TOP BOT S3 S4 S5 S6\nEND\nEND\n'
both T2 NEW "$BOX"'MESH ALL\nDELETE MESH ALL\nEND\nMESH ALL\n'"$STATUS"'EXIT\n'

SQUARES='SET DEFAULT NUMBEROF-ELEMENTS 10 END END\nSET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n'
SQUARES+='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 20 0 0 P6 20 10 0 END END\n'
SQUARES+='DEFINE SURFACE S1 P1 P2 P3 P4 END\nEND\nEND\nDEFINE SURFACE S2 P2 P5 P6 P3 END\nEND\nEND\n'
both T3 NEW "$SQUARES"'MESH ALL\nDELETE MESH PART S1 END\nEND\nEND\nMESH ALL\n'"$STATUS"'EXIT\n'
both T3 OLD 'DELETE MESH PART S2 END\nEND\nEND\nMESH ALL\n'"$STATUS"'EXIT\n'

BEAMS='SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END\nDEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 END END\n'
BEAMS+='DEFINE LINE L1 P1 P2 4 END END\nDEFINE LINE L2 P2 P3 4 END END\n'
BEAMS+='PROPERTY BOUNDARY-CONDITION L1 FIX FIX FIX FIX FIX FIX\nGLOBAL\nEND\nEND\n'
both T4 NEW "$BEAMS"'MESH L1 END\nMESH ALL\n'"$STATUS"'EXIT\n'

LARGE='SET DEFAULT NUMBEROF-ELEMENTS 60 END END\nSET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n'
LARGE+='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END\n'
LARGE+='DEFINE SURFACE S1 P1 P2 P3 P4 END\nEND\nEND\n'
LARGE+='PROPERTY BOUNDARY-CONDITION P2 FIX FIX FIX FIX FIX FIX\nGLOBAL\nEND\nEND\n'
both T5 NEW "$LARGE"'MESH ALL\n'"$STATUS"'EXIT\n'
both T5 OLD 'DELETE MESH ALL\nEND\nSET DEFAULT NUMBEROF-ELEMENTS 70 END END\nMESH ALL\n'"$STATUS"'EXIT\n'

MIXED='SET DEFAULT NUMBEROF-ELEMENTS 40 END END\nSET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n'
MIXED+='SET DEFAULT ELEMENT-TYPE LINE TRUSS END END\n'
MIXED+='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 0 0 5 P6 10 0 5 END END\n'
MIXED+='DEFINE SURFACE S1 P1 P2 P3 P4 END\nEND\nEND\nDEFINE LINE L9 P5 P6 6 END END\n'
both T6 NEW "$MIXED"'MESH S1 L9 END\n'"$STATUS"'EXIT\n'
MORE='DEFINE POINT P7 0 0 9 P8 10 0 9 P9 10 10 9 P10 0 10 9 END END\n'
MORE+='DEFINE SURFACE S2 P7 P8 P9 P10 END\nEND\nEND\n'
MORE+='PROPERTY BOUNDARY-CONDITION L9 FIX FIX FIX FIX FIX FIX\nGLOBAL\nEND\nEND\n'
both T6 OLD "$MORE"'DELETE MESH PART L9 END\nEND\nEND\nMESH S2 L9 END\n'"$STATUS"'EXIT\n'

# Lines whose curves are fitted through records made and deleted again at
# once: straight lines, then an arc and a spline (whose longer chains leave
# other deleted records behind) with straight lines between and after them,
# and more in a second run on the saved model.
LINES='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 5 5 3 END END\n'
LINES+='DEFINE LINE L1 P1 P2 4 L2 P2 P3 4 END END\nDEFINE LINE L3 P3 P4 4 END END\n'
LINES+='DEFINE ARC A1 P2 P4 P1 4\nEND\nEND\nDEFINE LINE L4 P4 P1 4 L5 P1 P3 2 END END\n'
LINES+='DEFINE SPLINE SP1 P1 P5 P3 END 4\nEND\nEND\nDEFINE LINE L6 P2 P4 2 L7 P5 P1 2 END END\n'
both T7 NEW "$LINES"'EXIT\n'
both T7 OLD 'DEFINE LINE L8 P5 P2 3 L9 P5 P4 3 END END\nDEFINE ARC A2 P3 P1 P2 4\nEND\nEND\nEXIT\n'

# A plate's interface file read into new models: the elements are made
# holding the pointers of the section records the element references make;
# the file as written, then without the reference of element 1000 (the
# elements after it get theirs the general way) and with the references of
# the last rows missing (their words go back when the read ends).
both T8 NEW "$LARGE"'MESH ALL\nWRITE 1\nEXIT\n'
for way in fast one; do
    [ -s $way/T1.FEM ] || fail "$way: WRITE wrote no interface file"
    mv $way/T1.FEM $way/RT1.FEM
    awk '/^GELREF1   1.00000000E\+03 / { skip = 3 } skip > 0 { skip--; next } { print }' $way/RT1.FEM >$way/ST1.FEM
    awk '/^GELREF1   3.50000000E\+03 / { skip = -1 } skip < 0 && /^IEND/ { skip = 0 } skip < 0 { next } { print }' \
        $way/RT1.FEM >$way/UT1.FEM
done
[ "$(grep -c '^GELREF1' fast/ST1.FEM)" -eq 3599 ] || fail "ST1.FEM does not lack one element reference"
[ "$(grep -c '^GELREF1' fast/UT1.FEM)" -eq 3499 ] || fail "UT1.FEM does not lack the last references"
for file in R S U; do
    both T9$file NEW 'READ INPUT-INTERFACE-FILE '$file' 1\n'"$STATUS"'EXIT\n'
done

# The runs did what they were asked: the meshes were made.
[ "$(grep -c " created" "$SCRATCH/fast.out")" -ge 13 ] || fail "fewer meshes made than asked"
cmp -s "$SCRATCH/fast.out" "$SCRATCH/one.out" || fail "the two ways print differently"
true
