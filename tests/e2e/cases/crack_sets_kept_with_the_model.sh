# The crack sets SLAVE01 and CRACKBOT of examples/cracked_plate.jnl are
# sets of the model, kept as the set CRACK is:
# - after the example's WRITE, PRINT SET ALL lists the three sets, and the
#   model reopened writes the same interface file again (the clock is fixed),
#   its three sets in the same order and with the same numbers, also when it
#   writes twice in one run;
# - DELETE MESH PART of the cracked block, MESH ALL and MESH CRACK, and the
#   same after DELETE MESH ALL, fill the same three sets again: each is listed
#   once, and the interface file is the first one;
# - a crack set's name taken by another item refuses MESH CRACK with the
#   name, and the model is as it was.
. "$E2E_HELPERS/line_mode_model.bash"


# The names PRINT SET ALL lists in the output OUT, in a row.
listed() { sed -n '/#PRINT SET ALL/,/Print?/p' "$SCRATCH/$1" | awk '$2 ~ /^(NODE|ELEM|BOTH)$/ {print $1}' | tr '\n' ' '; }

written() { grep -F "IS WRITTEN" "$SCRATCH/$1" | awk '{print $2}' | tr '\n' ' '; }

cp "$(dirname "$CASE_DIR")/../../examples/cracked_plate.jnl" .
vantel -L /STATUS=NEW /NAME=CRACKED /COMMAND-FILE=cracked_plate.jnl /FORCED-EXIT
expect_status 0
expect_file T1.FEM
[ "$(grep -c '^TDSETNAM' T1.FEM)" -eq 3 ] || fail "example: $(grep -c '^TDSETNAM' T1.FEM) sets written, not 3"
mv T1.FEM first.FEM

rerun listed CRACKED 'PRINT SET ALL\nEND\nWRITE 1\nWRITE 1\nEXIT\n'
[ "$(listed listed)" = "SLAVE01 CRACKBOT CRACK BAD " ] || fail "reopened: sets listed: $(listed listed)"
[ "$(written listed)" = "SLAVE01 CRACKBOT CRACK SLAVE01 CRACKBOT CRACK " ] || fail "reopened: sets written: $(written listed)"
expect_same T1.FEM "$RUN_DIR/first.FEM"

for how in 'PART BX END' 'ALL'; do
    rerun remeshed CRACKED "DELETE MESH $how\nEND\nMESH ALL\nMESH CRACK 1\nPRINT SET ALL\nEND\nWRITE 1\nEXIT\n"
    [ "$(listed remeshed)" = "SLAVE01 CRACKBOT CRACK BAD " ] || fail "$how: sets listed: $(listed remeshed)"
    [ "$(count remeshed "SYSTEM ERROR")" -eq 0 ] || fail "$how: a system error"
    expect_same T1.FEM "$RUN_DIR/first.FEM"
done

# A point named CRACKBOT before the crack is meshed.
sed -e 's/^MESH CRACK 1$/DEFINE POINT CRACKBOT 0 0 30\nEND\nEND\nMESH CRACK 1\nPRINT SET ALL\nEND/' \
    -e '/^WRITE 1$/d' cracked_plate.jnl >taken.jnl
: >"$SCRATCH/stdout"
vantel -L /STATUS=NEW /NAME=TAKEN /COMMAND-FILE=taken.jnl /FORCED-EXIT
expect_status 0
grep -qF "THE NAME CRACKBOT  IS ALREADY" "$SCRATCH/stdout" || fail "taken name: not named"
grep -qF "NUMBER OF ELEMENTS IN CRACK SUPERELEMENT" "$SCRATCH/stdout" && fail "taken name: meshed"
grep -qF "SETS                         TABLE IS EMPTY" "$SCRATCH/stdout" || fail "taken name: a set is left"
true
