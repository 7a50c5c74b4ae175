# A MESH CRACK that makes no crack stops a command file: the thin plate with
# crack-tip elements 3 long (a mesh with bricks turned inside out) and the
# plate whose crack front asks for more elements than the block holds. The
# WRITE after the refused MESH CRACK is not run, so no interface file of the
# uncracked block is left, and a /FORCED-EXIT run ends with status 1. The
# refused MESH CRACK stands in the journal as a comment, so the journal
# replays to the model the run left.
. "$E2E_HELPERS/cracked_plates.bash"

for kind in "inverted SIZE-OF-CRACKTIPELEMENTS\n3\n" "fine FRONT-LINE-NUMBER\n20\n"; do
    name=${kind%% *}
    printf '%b' "$(plate_block -5 5 60 10 2 6 1)$(surface_crack 10 10 50 4 "${kind#* }")"'MESH CRACK 1\nWRITE 1\nEXIT\n' >"$name.jnl"
    : >"$SCRATCH/stdout"
    vantel -L /STATUS=NEW /NAME="$name" /COMMAND-FILE="$name.jnl" /FORCED-EXIT
    expect_status 1
    grep -qE "TURNED INSIDE OUT|THE REFINEMENT SPECIFIED IS TOO LARGE" "$SCRATCH/stdout" || fail "$name: no refusal"
    grep -qF "SYSTEM ERROR" "$SCRATCH/stdout" && fail "$name: a system error"
    [ -e T1.FEM ] && fail "$name: the uncracked block was written after the refused MESH CRACK"
    grep -q '^ % MESH CRACK 1$' "$name.JNL" || fail "$name: the refused MESH CRACK is not a journal comment"
    grep -qF 'NOT READ' "$SCRATCH/stdout" && fail "$name: a line was reported not read"
    cp "$name.JNL" "replay-$name.jnl"
    vantel -L /STATUS=NEW /NAME="re$name" /COMMAND-FILE="replay-$name.jnl" /FORCED-EXIT
    expect_status 0
    rm -f T1.FEM
done
true
