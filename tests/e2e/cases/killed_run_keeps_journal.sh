# A run killed (kill -9) after a command loses nothing it wrote: the journal
# holds the opening stamp and the command, the run log its banner.
hold_run K.JNL 1 -L /STATUS=NEW /NAME=K
printf 'SET END\n' >&3
for _ in $(seq 1 100); do
    grep -q '^SET END' K.JNL && break
    sleep 0.1
done
kill_held_run
expect_line_begins K.JNL 2 "%% OPENED DATE: 18-JAN-2011  10:20:30"
expect_line_begins K.JNL 8 "SET END"
expect_begins VANTEL.MLG forced_exit_banner.mlg
