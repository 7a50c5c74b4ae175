# DEFINE and DELETE LAYERED from line mode: without a material nothing can be
# defined; a plate ended before its thickness is not made and the dialogue
# goes on; a composite of two plates is kept in the model file, so a later
# run deletes it by name and may define the name again; a composite that
# CONNECT put on a surface is not deleted.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T8 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

run nomat NEW 'DEFINE LAYERED\nEND\nEXIT\n'
has nomat "NO SECTION DATA IS GIVEN"
has nomat "NO MATERIALS GIVEN"
has nomat "COMPOSITE CAN NOT BE DEFINED"

plate='PLATE THICKNESS 2 SHEAR-FACTOR 1.2 MATERIAL STEEL ECCENTRICITY ECCENTRIC CALCULATED-NEGATIVE-Z-OFFSET END'
run define OLD "PROPERTY MATERIAL STEEL ELASTIC,,,,,\nEND\nEND\nDEFINE LAYERED C1 PLATE END\n$plate\n$plate\nEND\nEND\nEXIT\n"
has define "Plate layer is not created due to"
has define "incomplete input"
has define "Define Layered? /STIFFENER/"
# The message lines come between the fields of the command's journal line.
grep -q "^C1 PLATE END$" T8.JNL || fail "journal line of the incomplete plate"
grep -q "^PLATE THICKNESS 2. .* CALCULATED-NEGATIVE-Z-OFFSET END END$" T8.JNL || fail "journal line of the plates"

run delete OLD 'DELETE LAYERED NOPE\nC1\nEND\nDEFINE LAYERED C1\nEND\nEND\nEXIT\n'
has delete "THE NAME NOPE"
grep -q "^DELETE LAYERED C1$" T8.JNL || fail "journal line of the deletion"
grep -q "ALREADY" "$SCRATCH/delete" && fail "the name was not free again"
grep -q "^C1 END$" T8.JNL || fail "journal line of the composite without layers"

run held OLD "DEFINE POINT P1 0 0 0\nP2 1 0 0\nP3 1 1 0\nP4 0 1 0\nEND\nSURFACE S P1 P2 P3 P4 END\nEND\nLAYERED C2 $plate\nEND\nEND\nCONNECT LAYERED C2 S\nEND\nDELETE LAYERED C2\nEND\nEND\nEXIT\n"
has held "THE GEOMETRY LAYERED   : C2"
has held "CANNOT BE DELETED. IT IS USED"
grep -q "^DELETE LAYERED END$" T8.JNL || fail "journal line of the refused deletion"
true
