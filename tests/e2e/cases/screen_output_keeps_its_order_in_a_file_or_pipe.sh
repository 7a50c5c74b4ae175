# With standard output a file or a pipe, what the run shows stands there in
# the order it happened: the echo of each line, the message a line causes
# right after it, and what a program started from the command file writes to
# the same output between the lines around it.
cat >order.JNL <<'END_OF_FILE'
DEFINE POINT A 0 0 0 END END
! echo "FROM A CHILD PROCESS"
DEFINE POINT B 0.05 0 0 END END
DEFINE POINT C 1 0 0 END END
! echo "FROM A SECOND CHILD"
DEFINE POINT D 2 0 0 END END
END_OF_FILE
cat >"$SCRATCH/expected" <<'END_OF_FILE'
      INTERFACE: LINE
       CURRENT DEVICE : WINDOWS
      READING COMMAND INPUT FILE: order.JNL
 #DEFINE POINT A 0 0 0 END END
 #FROM A CHILD PROCESS
 #DEFINE POINT B 0.05 0 0 END END
      THIS POINT ALREADY DEFINED AS A
 #DEFINE POINT C 1 0 0 END END
 #FROM A SECOND CHILD
 #DEFINE POINT D 2 0 0 END END
 #END OF COMMAND INPUT FILE
PROGRAM EXIT REQUESTED FROM COMMAND LINE
END_OF_FILE
"$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=F /COMMAND-FILE=order /FORCED-EXIT </dev/null >"$SCRATCH/file" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
expect_same "$SCRATCH/file" "$SCRATCH/expected"
"$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=P /COMMAND-FILE=order /FORCED-EXIT </dev/null 2>>"$SCRATCH/stderr" |
    cat >"$SCRATCH/pipe"
status=${PIPESTATUS[0]}
expect_status 0
expect_same "$SCRATCH/pipe" "$SCRATCH/expected"
# The run log keeps the same order.
grep -n "DEFINE POINT [BC]\|ALREADY DEFINED" VANTEL.MLG | cut -d: -f2- >"$SCRATCH/log_order"
printf ' DEFINE POINT B 0.05 0 0 END END\n       THIS POINT ALREADY DEFINED AS A\n DEFINE POINT C 1 0 0 END END\n' \
    >"$SCRATCH/log_expected"
expect_same "$SCRATCH/log_order" "$SCRATCH/log_expected"
true
