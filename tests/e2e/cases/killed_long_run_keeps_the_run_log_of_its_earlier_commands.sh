# A long run killed with kill -9 (as the out-of-memory killer would) keeps
# in its run log the lines of every command it finished a few seconds before
# the kill: the run log is handed to the system at a command's end once about
# a second has passed since it last was, not only when its buffer fills or
# the program waits. The commands finished are known from the journal, which
# gets each command at its end.
{
    printf 'SET DEFAULT NUMBEROF-ELEMENTS 150 END END\n'
    printf 'SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n'
    printf 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END\n'
    printf 'DEFINE SURFACE S1 P1 P2 P3 P4 END\nEND\nEND\n'
    for k in $(seq 1 1000); do
        printf 'DEFINE POINT Q%d %d 20 0 END END\nMESH ALL\nDELETE MESH ALL\nEND\n' "$k" "$k"
    done
    printf 'EXIT\n'
} >long.JNL
"$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=K /COMMAND-FILE=long /FORCED-EXIT </dev/null >"$SCRATCH/out" 2>>"$SCRATCH/stderr" &
run=$!
for _ in $(seq 1 600); do
    grep -q '^DEFINE POINT Q5 ' K.JNL 2>/dev/null && break
    sleep 0.1
done
grep '^DEFINE POINT Q' K.JNL | awk '{print $3}' >"$SCRATCH/finished"
# Past a second from now, the first command to end hands the run log to the
# system; two more commands ended after that second, whatever the machine's
# speed, and the kill comes after the first of them has handed it over.
sleep 1.5
seen=$(grep -c '^DEFINE POINT Q' K.JNL)
for _ in $(seq 1 600); do
    [ "$(grep -c '^DEFINE POINT Q' K.JNL)" -ge $((seen + 2)) ] && break
    sleep 0.1
done
kill -KILL "$run"
wait "$run"
status=$?
expect_status 137
[ -s "$SCRATCH/finished" ] || fail "no command finished in time"
while read -r point; do
    grep -q "DEFINE POINT $point " VANTEL.MLG || fail "the run log lacks DEFINE POINT $point, finished before the kill"
done <"$SCRATCH/finished"
true
