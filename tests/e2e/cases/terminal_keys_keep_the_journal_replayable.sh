# At a terminal (a pseudo-terminal, typed line by line): Control-C while a
# command is typed at "#" throws that line away and prompts again, the next
# line is run; Control-C at a question abandons the command, which stands in
# the journal as a comment. A refused number is left with "..", END there
# says how. The step question of a command file read with a count names its
# answers and takes INTERACTIVE-INPUT. A closed terminal (SIGHUP) and SIGTERM
# (twice) end the input as Control-D does: the command under way abandoned,
# the model saved, status 0. Every model is then made again from its journal
# and lists the same.
. "$E2E_HELPERS/journal_rebuild.bash"

drive() {
    local name=$1 script=$2
    printf '%s\n' "$script" >"$SCRATCH/steps.$name"
    python3 "$E2E_HELPERS/pty_drive.py" "$SCRATCH/steps.$name" "$SCRATCH/terminal.$name" \
        "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME="$name" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}

printf 'DEFINE POINT F1 5 0 0 END END\nDEFINE POINT F2 6 0 0 END END\n' >STEPS.JNL

drive T 'expect #
send DEFINE POINT K1 0 0 0 K2 1 0 0 END END
expect #
type DEFINE POINT K3 2 0
ctrl-c
expect #
send DEFINE POINT K5 3 0 0 END END
expect #
type EXIT
ctrl-c
expect #
send DEFINE LINE LA K1 K2
expect Number of Elements
ctrl-c
expect #
send DEFINE POINT P5 < DX 1E20 >
expect Delta X
send END
expect GIVE A NUMBER, OR .. TO ABANDON THE COMMAND
send ?
expect (.. ABANDONS THE COMMAND)
send ..
expect #
send SET COMMAND-INPUT-FILE
send
expect Commandfile Name
send STEPS
expect #
send # 1
expect INTERACTIVE-INPUT OR DO-NEXT-FROM-FILE
send ?
expect DO-NEXT-FROM-FILE
send PRINT STATUS
expect ILLEGAL ALTERNATIVE
send INTERACTIVE-INPUT
expect #
send DEFINE POINT K6 4 0 0 END END
expect #
send EXIT'
grep -q "DEFINE POINT K6" T.JNL || fail "the command after the interrupts is not in the journal"
grep -qx "EXIT" T.JNL && fail "an EXIT typed and interrupted stands in the journal"
grep -q "K3" T.JNL && fail "the line thrown away by Control-C reached the journal"
grep -q "^DEFINE POINT P5" T.JNL && fail "the command abandoned at the refused number stands as a command"
grep -q "^ % DEFINE LINE LA K1 K2" T.JNL || fail "the command abandoned at its question is not a comment"
grep -q "^DEFINE POINT F1" T.JNL && fail "the step question let the command file go on"
rebuild T

drive H 'expect #
send DEFINE POINT H1 0 0 0 END END
expect #
send DEFINE POINT H2 1 0 0
expect Point
hangup'
rebuild H

drive G 'expect #
send DEFINE POINT G1 0 0 0 END END
expect #
send DEFINE LINE LG G1
expect ?
signal TERM
signal TERM'
grep -q "MODEL FILE CLOSED IRREGULARLY" "$SCRATCH/stdout" && fail "a signal left a model unsaved"
rebuild G
true
