# Helpers for cases that make a model again from its journal, as the README
# tells (sourced by the case: . "$E2E_HELPERS/journal_rebuild.bash").
#
#   listing NAME OUT   the listings of model NAME (PRINT ALL to its print
#                      file, page heads left out) into OUT
#   printed NAME OUT   the same from the print file a run that gave PRINT
#                      ALL left
#   rebuild NAME       lists model NAME as the runs left it, moves its model
#                      file away and makes it again from its journal with
#                      "vantel -L /STATUS=NEW /NAME=NAME /COMMAND-FILE=NAME
#                      /FORCED-EXIT": that must end with status 0 and give
#                      the same listings.

listing() {
    local name=$1 out=$2
    rm -f "$name.LIS"
    printf 'PRINT ALL\nEND\nEXIT\n' |
        "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME="$name" >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
    printed "$name" "$out"
}

printed() {
    local name=$1 out=$2
    # From the first page head on (the banner before it holds the machine's
    # names), without the heads, which hold the time.
    sed -n '/^ DATE:/,$p' "$name.LIS" | grep -v '^ DATE:' >"$out"
    [ -s "$out" ] || fail "no listing of $name"
}

rebuild() {
    local name=$1
    listing "$name" "$SCRATCH/$name.left"
    mv "$name.MOD" "$SCRATCH/$name.MOD.left"
    rm -f "$name.MOD-rollback"
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME="$name" /COMMAND-FILE="$name" /FORCED-EXIT \
        </dev/null >"$SCRATCH/rebuild.$name" 2>>"$SCRATCH/stderr"
    status=$?
    [ "$status" = 0 ] || { fail "$name: the rebuild from the journal ended with status $status:";
                           tail -n 5 "$SCRATCH/rebuild.$name" >&2; }
    listing "$name" "$SCRATCH/$name.rebuilt"
    cmp -s "$SCRATCH/$name.rebuilt" "$SCRATCH/$name.left" || {
        fail "$name: the rebuilt model differs from the one the runs left:"
        diff "$SCRATCH/$name.rebuilt" "$SCRATCH/$name.left" | head -n 20 >&2; }
}
