# With piped input each line read is shown before the messages it causes:
# H2, 0.05 from C0 and so within the coordinate tolerance, is refused with
# "THIS POINT ALREADY DEFINED AS C0" right after its own line, on the screen
# and in the run log, and the line after it follows the message.
printf 'DEFINE POINT C0 0 0 0\nH1 1 0 0\nH2 0.05 0 0\nH3 2 0 0\nEND\nEND\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=M >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
# The order of the lines holding each text.
order() {
    local file=$1
    shift
    for text in "$@"; do grep -nF -- "$text" "$file" | head -n 1 | cut -d: -f1; done | tr '\n' ' '
}
for file in "$SCRATCH/out" VANTEL.MLG; do
    lines=$(order "$file" "H1 1 0 0" "H2 0.05 0 0" "ALREADY DEFINED AS C0" "H3 2 0 0")
    read -r h1 h2 message h3 <<<"$lines"
    [ -n "$h3" ] || { fail "$file lacks a line: $lines"; continue; }
    [ "$h1" -lt "$h2" ] && [ "$h2" -le "$message" ] && [ "$message" -lt "$h3" ] ||
        fail "$file: the lines H1, H2, the message, H3 stand at $lines"
    [ "$(grep -cF "H2 0.05 0 0" "$file")" -eq 1 ] || fail "$file shows the line H2 more than once"
done
true
