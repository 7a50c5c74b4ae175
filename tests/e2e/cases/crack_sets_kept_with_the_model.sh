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
#   name, and the model is as it was;
# - the block moved to superelement 2 and cracked there (the block meshed
#   again in superelement 1): every WRITE 2, also after reopening, writes the
#   three sets with the members the example's file has, and WRITE 1 writes
#   none of them (no record of superelement 2 in superelement 1's file).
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

# A point named CRACKBOT before the crack is meshed: the refused MESH CRACK
# stops the command file, and the model reopened holds no set.
sed -e 's/^MESH CRACK 1$/DEFINE POINT CRACKBOT 0 0 30\nEND\nEND\nMESH CRACK 1/' \
    -e '/^WRITE 1$/d' cracked_plate.jnl >taken.jnl
: >"$SCRATCH/stdout"
vantel -L /STATUS=NEW /NAME=TAKEN /COMMAND-FILE=taken.jnl /FORCED-EXIT
expect_status 1
grep -qF "THE NAME CRACKBOT  IS ALREADY" "$SCRATCH/stdout" || fail "taken name: not named"
grep -qF "NUMBER OF ELEMENTS IN CRACK SUPERELEMENT" "$SCRATCH/stdout" && fail "taken name: meshed"
rerun taken-sets TAKEN 'PRINT SET ALL\nEND\nEXIT\n'
grep -qF "SETS                         TABLE IS EMPTY" "$SCRATCH/taken-sets" || fail "taken name: a set is left"

# The sets of an interface file, each record under its set's name, without
# the set numbers (the names sorted, each set's records in file order).
sets_of() {
    awk '/^TDSETNAM/ {getline; name = $1; next}
         /^IEND/ {name = ""}
         name != "" && /^GSETMEMB/ {$3 = ""}
         name != "" {print name, $0}' "$1" | sort -s -k1,1
}
sets_of "$RUN_DIR/first.FEM" >first.sets
[ -s first.sets ] || fail "example: no set records"

# CREATE SUPERELEMENT 2 and the block's 12 elements moved there, then
# MESH ALL meshes the block again in superelement 1.
sed -e 's/^MESH ALL$/MESH ALL\nCREATE SUPERELEMENT 2 GLOBAL END\nCHANGE SUPERELEMENT 2 ELEMENT-NUMBER 1 2 3 4 5 6 7 8 9 10 11 12 END KEEP-SUPER-DOFS END\nMESH ALL/' \
    -e 's/^CREATE CRACK 1 /CREATE CRACK 2 /' -e 's/^MESH CRACK 1$/MESH CRACK 2/' \
    -e 's/^WRITE 1$/WRITE 2\nWRITE 1\nWRITE 2/' cracked_plate.jnl >second.jnl
: >"$SCRATCH/stdout"
vantel -L /STATUS=NEW /NAME=SECOND /COMMAND-FILE=second.jnl /FORCED-EXIT
expect_status 0
grep -qF "SYSTEM ERROR" "$SCRATCH/stdout" && fail "superelement 2: a system error"
grep -qF "NUMBER OF ELEMENTS IN CRACK SUPERELEMENT:    208" "$SCRATCH/stdout" || fail "superelement 2: not meshed"
expect_file T1.FEM
expect_file T2.FEM
[ "$(grep -c '^GELMNT1' T1.FEM)" -eq 12 ] || fail "superelement 1: not the 12 bricks"
[ "$(grep -c '^TDSETNAM' T1.FEM)" -eq 0 ] || fail "superelement 1: $(grep -c '^TDSETNAM' T1.FEM) sets written"
[ "$(grep -c 'IS WRITTEN' "$SCRATCH/stdout")" -eq 6 ] || fail "superelement 2: not 3 sets at each write"
sets_of T2.FEM | cmp -s - first.sets || fail "superelement 2: its sets are not the example's"
mv T1.FEM second1.FEM
mv T2.FEM second2.FEM

rerun reopened SECOND 'PRINT SET ALL\nEND\nWRITE 2\nWRITE 1\nEXIT\n'
[ "$(listed reopened | tr ' ' '\n' | sort | tr '\n' ' ')" = "BAD CRACK CRACKBOT SLAVE01 " ] ||
    fail "superelement 2 reopened: sets listed: $(listed reopened)"
expect_same T2.FEM "$RUN_DIR/second2.FEM"
expect_same T1.FEM "$RUN_DIR/second1.FEM"
true
