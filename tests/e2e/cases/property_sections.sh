# PROPERTY SECTION from line mode: a pipe whose wall is half its diameter is
# refused and the wall asked again; the section is kept in the model file, so
# a later CHANGE names its kind and offers its stored dimensions; a symmetric
# UNSYMETRICAL-I is refused and asked again from the height.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T7 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

run define NEW 'PROPERTY SECTION S1 PIPE 0.2 0.1\n0.01\n\n\nEND\nEND\nEXIT\n'
has define "ILLEGAL INPUT VALUE"
has define "Wall Thickness?"
grep -q "^PROPERTY SECTION S1 PIPE 0.2 0.01 1. 1.$" T7.JNL || fail "journal line of the section"

run change OLD 'PROPERTY CHANGE SECTION S1\n\n\n\n\nEND\nEND\nEND\nEXIT\n'
has change "CHANGE OF SECTION TYPE PIPE"
has change "Outer Diameter? /0.2/"
has change "Wall Thickness? /0.1E-01/"

run unsym OLD 'PROPERTY SECTION U1 UNSYMETRICAL-I 0.3 0.2 0.1 0.01 0.01 0.2 0.1\n0.3 0.2 0.15 0.01 0.01 0.2 0.1 0.01 1 1\nEND\nEND\nEXIT\n'
has unsym "SECTION IS NOT UNSYMMETRICAL I"
true
