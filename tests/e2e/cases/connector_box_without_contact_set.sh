# A box needs the contact set "CONTACT" that its pin made. When the name
# CONTACT belongs to a point (so the pin's contact set could not take it),
# the box is refused with the three lines of a deleted contact set, no box
# is stored (the next run still offers BOX) and the run goes on. The
# axisymmetric model, asked first, offers THREAD and ends with END.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

MARK='SPLITPOINT\nBREAKPOINT\n'
THREAD="THREAD\n1\n0\n$MARK""2\n1\n$MARK""2.5\n1.5\nTOPPOINT\nBREAKPOINT\n3\n1\n$MARK""4\n0\n$MARK""5\n0\nENDPOINT\n"
PIN='PIN\n50\n50\n60\n60\n0\n100\n1\n10\nPIN\nABRUPT\nNO-CUT\n2\n4\n2\n1\n1\n1\n1\n1\n2\n'

run model NEW 'CREATE CONNECTOR\nAXISYMMETRIC-MODEL\nEND\nEND\nDEFINE POINT CONTACT 500 0 0\nEND\nEND\n'\
"CREATE CONNECTOR\n3D-MODEL\n$THREAD$PIN"'END\nCONNECTOR\n3D-MODEL\nBOX\n70\n70\nNO-CUT\n3\n1\nEND\nEXIT\n'
has model "Part of connector? /THREAD/"
has model "CONTACT ELEMENT SET IS DELETED."
has model "CONNECTOR MUST BE DELETED, AND"
has model "CREATED AGAIN."

run again OLD 'CREATE CONNECTOR\n3D-MODEL\nEND\nEND\nEXIT\n'
has again "Part of connector? /BOX/"
true
