# A run killed (kill -9) while a command waits for its next answer keeps the
# journal lines of the command's steps already taken: the point given to
# DEFINE POINT stands in the journal before the run waits for the next one.
hold_run K.JNL 1 -L /STATUS=NEW /NAME=K
printf 'DEFINE POINT P1 1 2 3\n' >&3
for _ in $(seq 1 100); do
    grep -q '^DEFINE POINT P1 ' K.JNL && break
    sleep 0.1
done
kill_held_run
expect_line_begins K.JNL 8 "DEFINE POINT P1 1. 2 3"
