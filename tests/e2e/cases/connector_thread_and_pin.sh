# CREATE CONNECTOR of the 3D model from line mode: a pin before any thread
# is refused; THREAD refuses a repeated point and an end point off the axis
# (the whole profile is given again) and then stores a thread of six curves,
# which a second THREAD finds defined; the pin dialogue refuses a threaded
# length under three pitches, ten threads and too few circumferential
# elements, corrects a count that is no multiple of the threads, and sends
# odd and even element sums back to the counts before it stores the pin. A
# second run finds the pin defined and offers BOX, whose radius must clear the
# pin; a third finds the box defined and offers END. The journal of the first
# run makes the thread and pin again.
run() {
    local out=$1 status_arg=$2 name=${MODEL:-T1}
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=$name >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
count() { [ "$(grep -cF -- "$2" "$SCRATCH/$1")" -eq "$3" ] || fail "$1: \"$2\" not $3 times"; }

MARK='SPLITPOINT\nBREAKPOINT\n'
# One wavelength: (1,0) (2,1) split points, (2.5,1.5) top, (3,1) (4,0) split
# points, each a break point, then the end point (5,0).
PROFILE="1\n0\n$MARK""2\n1\n$MARK""2.5\n1.5\nTOPPOINT\nBREAKPOINT\n3\n1\n$MARK""4\n0\n$MARK"
# The repeated point (1,0) is refused and given again.
THREAD="THREAD\n1\n0\n$MARK""1\n0\n2\n1\n$MARK""2.5\n1.5\nTOPPOINT\nBREAKPOINT\n3\n1\n$MARK""4\n0\n$MARK""5\n0\nENDPOINT\n"
PIN='PIN\n50\n50\n60\n60\n0\n25\n1\n10\nPIN\nABRUPT\n0\n100\n10\n3\n10\nPIN\nABRUPT\nNO-CUT\n2\n9\n10\n'\
'1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n2\nCHANGE\n2\n1\n1\n1\n1\n1\n2\n'

run define NEW "CREATE CONNECTOR\n3D-MODEL\nPIN\n$THREAD""THREAD\n$PIN"'END\nEND\nEXIT\n'
has define "CORRESPONDING THREAD MUST BE CREATED"
has define "BEFORE PIN/BOX CAN BE CREATED."
has define "DISTANCE BETWEEN TWO LAST POINTS TOO SMALL."
has define "THREAD IS ALREADY DEFINED."
has define "THE LENGTH OF THE THREADED PART MUST BE AT LEAST"
has define "NUMBER OF THREADS MUST BE 1-9."
has define "AT LEAST FOUR TIMES THE NUMBER OF"
has define "ELEMENTS IS CORRECTED TO  12."
has define "CROSSECTION IS AN ODD NUMBER. THE NUMBER"
has define "THREAD LINE SHOULD BE AN ODD NUMBER."
has define "SPLITLINE            2"
has define "GEOMETRY WILL BE CREATED."

# An end point off the axis throws the profile away; it is given once more.
MODEL=P1 run profile NEW "CREATE CONNECTOR\n3D-MODEL\nTHREAD\n$PROFILE""5\n0.5\nENDPOINT\n$PROFILE""5\n0\nENDPOINT\nEND\nEND\nEXIT\n"
has profile "V VALUE AT END MUST BE ZERO, NOT :     0.50"
has profile "WHOLE PROFILE MUST BE DEFINED AGAIN."
count profile "DEFINE ONE WAVELENGTH OF THREAD PROFILE" 2

run again OLD 'CREATE CONNECTOR\n3D-MODEL\nPIN\nEND\nCONNECTOR\nAXISYMMETRIC-MODEL\nEND\nEXIT\n'
has again "PIN IS ALREADY DEFINED."
has again "Part of connector? /BOX/"
has again "3D-MODEL IS ALREADY CREATED"

run box OLD 'CREATE CONNECTOR\n3D-MODEL\nBOX\n55\n70\n70\nNO-CUT\n3\n1\nEND\nEND\nPRINT ALL\nEND\nEXIT\n'
has box "OUTER BOX RADIUS MUST BE GREATER THAN"
has box "PIN OUTER RADIUS:    60.00."
has box "GEOMETRY WILL BE CREATED."
grep -q "^ SH[0-9]*  *THREAD  *PIN" T1.LIS || fail "T1.LIS: no connector surface of the pin"
grep -q "^ SH[0-9]*  *THREAD  *BOX" T1.LIS || fail "T1.LIS: no connector surface of the box"

run last OLD 'CREATE CONNECTOR\n3D-MODEL\nBOX\nEND\nEXIT\n'
has last "Part of connector? /END/"
has last "BOX IS ALREADY DEFINED."

# The journal of the first run makes the thread and the pin again.
grep -q "^CREATE CONNECTOR 3D-MODEL THREAD" T1.JNL || fail "no journal line of CREATE CONNECTOR"
awk '/^CREATE CONNECTOR 3D-MODEL THREAD/ { on = 1 } on && !/^%/ { print } /^END$/ && on { exit }' T1.JNL >rebuild.jnl
printf 'END\nEXIT\n' >>rebuild.jnl
printf '' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=R /COMMAND-FILE=rebuild.jnl /FORCED-EXIT >"$SCRATCH/rebuild" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
grep -qF "GEOMETRY WILL BE CREATED." R.JNL || fail "R.JNL: the pin was not made again"
MODEL=R run rebuilt OLD 'CREATE CONNECTOR\n3D-MODEL\nPIN\nEND\nEND\nEXIT\n'
has rebuilt "PIN IS ALREADY DEFINED."
true
