# PROPERTY MATERIAL from line mode: an elastic material of all defaults is
# stored in the model file and a later run offers its values when changing
# it, naming its type; a spring answered with the wrong kind on CHANGE is
# refused and keeps its constant; PROPERTY, CHANGE, END comes back to the
# first menu, and each finished sub-command leaves one journal line.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T6 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

run define NEW 'PROPERTY MATERIAL M1 ELASTIC,,,,,\nEND\nEND\nEXIT\n'
grep -q "^PROPERTY MATERIAL M1 ELASTIC 0.21E+12 0.3 7850. 0. 0.12E-04$" T6.JNL || fail "journal line of the material"

run change OLD 'PROPERTY CHANGE MATERIAL M1\n\n\n\n\n\nEND\nEND\nEND\nEXIT\n'
has change "GOING TO CHANGE VALUES OF MATERIAL TYPE:"
has change "Isotropy, linear elastic structural anal"
has change "Youngs Modulus? /0.21E+12/"
has change "Poissons Ratio? /0.3/"
has change "Density? /7850./"
has change "Thermal Expansion Coefficient? /0.12E-04/"
has change "Change Property kind? /END/"
has change "Property Kind? /END/"

run spring OLD 'PROPERTY MATERIAL K1 SPRING AXIAL 100\nEND\nCHANGE MATERIAL K1 TO-GROUND\nEND\nEND\nEND\nPROPERTY CHANGE MATERIAL K1 AXIAL\n\nEND\nEND\nEND\nEXIT\n'
has spring "INNCORRECT KIND OF MATERIAL"
has spring "Constant? /100./"
grep -q "^PROPERTY MATERIAL K1 SPRING AXIAL 100\.$" T6.JNL || fail "journal line of the spring"
# The message lines of the change come between the fields of its journal line.
grep -q "^CHANGE MATERIAL K1$" T6.JNL || fail "journal line of the refused change"
grep -q "^%%    \*\* INNCORRECT KIND OF MATERIAL$" T6.JNL || fail "journalled refusal"
true
