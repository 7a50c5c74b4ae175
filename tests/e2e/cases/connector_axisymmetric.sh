# CREATE CONNECTOR of the axisymmetric model and DELETE CONNECTOR: a pin of
# ten turns in the X-Y plane (7n + 2 points, 9n + 1 lines, 2n surfaces), a
# profile as long as the pin refused first; a crack cut into the root of
# turn 5 establishes its refinement region, and DELETE CONNECTOR leaves a
# pin that carries a crack, PIN or ALL; DELETE CONNECTOR of the other
# model kind is sent back; the pin goes with its records and geometry while
# a user's point PUSER stays; ALL then takes the thread, and another ALL
# finds no connector. A crack on a box runs from a thread top of its pin.
# A 3D pin in another model sends AXISYMMETRIC-MODEL back to 3D-MODEL.
run() {
    local out=$1 status_arg=$2 name=${MODEL:-T1}
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=$name >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
hasnt() { ! grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: \"$2\" unexpected"; }

MARK='SPLITPOINT\nBREAKPOINT\n'
THREAD="THREAD\n1\n0\n$MARK""2\n1\n$MARK""2.5\n1.5\nTOPPOINT\nBREAKPOINT\n3\n1\n$MARK""4\n0\n$MARK""5\n0\nENDPOINT\n"
PIN='PIN\n50\n50\n60\n60\n0\n100\n100\n10\nPIN\nNO-CUT\n2\n1\n1\n1\n1\n1\n2\n2\nEND\n'

run make NEW "DEFINE POINT PUSER 5 5 0\nEND\nEND\nCREATE CONNECTOR\nAXISYMMETRIC-MODEL\n$THREAD$PIN""END\nPRINT ALL\nEND\nEXIT\n"
has make "PROFILE TO LONG COMPARED TO CON.LENGTH."
has make "GENERATED       72 NEW POINTS"
has make "GENERATED     91 NEW LINES"
has make "GENERATED     20 NEW SURFACES"
grep -q "^ PG14005 " T1.LIS || fail "T1.LIS: no root surface PG14005"

# A crack at the root of turn 5 of the same pin in the model C, its mouth
# projected onto the profile. The pin carries it: DELETE CONNECTOR leaves
# the pin and says why.
MODEL=C run makec NEW "CREATE CONNECTOR\nAXISYMMETRIC-MODEL\n$THREAD$PIN""END\nEXIT\n"
MODEL=C run crack OLD 'CREATE CRACK 1 CONNECTOR-CRACK\nCONNECTOR-TYPE AXISYMMETRIC-MODEL\nSURFACE PIN\nCRACK-PROPAGATION 59.5 41 55 41 END\nEND\nEND\nPRINT ALL\nEND\nEXIT\n'
has crack "CRACK REFINEMENT REGION ESTABLISHED."
grep -q "^ CPLI1 " C.LIS || fail "C.LIS: no propagation line CPLI1"
grep -q "^ CT10104 " C.LIS || fail "C.LIS: no surface CT10104 round the crack region"
grep -q "^ PJ11205 " C.LIS && fail "C.LIS: the profile line split at the mouth is left"
MODEL=C run carried OLD 'DELETE CONNECTOR\nAXISYMMETRIC-MODEL\nPIN\nEND\nEND\nDELETE CONNECTOR\nAXISYMMETRIC-MODEL\nALL\nEND\nPRINT ALL\nEND\nEXIT\n'
[ "$(grep -c "THE PIN CARRIES THE CRACK OF SUPERELEMENT      1" "$SCRATCH/carried")" -eq 2 ] || fail "carried: PIN and ALL not refused"
grep -q "^ PP10101 " C.LIS || fail "C.LIS: the pin's geometry went under its crack"
grep -q "^ CT10104 " C.LIS || fail "C.LIS: the crack region went"

run delete OLD 'DELETE CONNECTOR\n3D-MODEL\nAXISYMMETRIC-MODEL\nPIN\nEND\nEND\nPRINT ALL\nEND\nEXIT\n'
has delete "CONNECTOR THIS MODEL TYPE IS NOT CREATED"
has delete "Part of connector to delete? /THREAD/"
grep -q "^ PUSER " T1.LIS || fail "T1.LIS: the user's point PUSER was deleted"
grep -q "^ PG14005 \|^ PP10101 \|^ PJ11101 " T1.LIS && fail "T1.LIS: the pin's geometry is left"

run all OLD 'DELETE CONNECTOR\nAXISYMMETRIC-MODEL\nALL\nCONNECTOR\nAXISYMMETRIC-MODEL\nALL\nEND\nEXIT\n'
has all "CONNECTOR IS NOT CREATED"

# A box round the pin, and a crack from a thread top of the pin outwards
# into the box.
BOX='CREATE CONNECTOR\nAXISYMMETRIC-MODEL\nBOX\n70\n70\nNO-CUT\n3\n1\nEND\nEND\n'
MODEL=B run box NEW "CREATE CONNECTOR\nAXISYMMETRIC-MODEL\n$THREAD$PIN""END\n$BOX""EXIT\n"
has box "GENERATED     18 NEW SURFACES"
MODEL=B run boxcrack OLD 'CREATE CRACK 1 CONNECTOR-CRACK\nCONNECTOR-TYPE AXISYMMETRIC-MODEL\nSURFACE BOX\nCRACK-PROPAGATION 63.5 45.5 66 45.5 END\nEND\nEND\nPRINT ALL\nEND\nEXIT\n'
hasnt boxcrack "POINT NOT IN LEGAL PART OF PROFILE"
has boxcrack "CRACK REFINEMENT REGION ESTABLISHED."
grep -q "^ CT10104 " B.LIS || fail "B.LIS: no surface CT10104 round the crack region of the box"
grep -q "^ BG14005 " B.LIS && fail "B.LIS: the box's root surface of turn 5 is left"

# A 3D pin: the axisymmetric choice is sent back to 3D-MODEL.
P3D='PIN\n50\n50\n60\n60\n0\n30\n1\n10\nPIN\nABRUPT\nNO-CUT\n2\n4\n1\n1\n1\n1\n1\n2\n2\nEND\n'
MODEL=D run solid NEW "CREATE CONNECTOR\n3D-MODEL\n$THREAD$P3D""END\nDELETE CONNECTOR\nAXISYMMETRIC-MODEL\n\nEND\nEND\nEXIT\n"
has solid "CONNECTOR THIS MODEL TYPE IS NOT CREATED"
has solid "3D-model or axisymmetric model? /3D-MODEL/"
true
