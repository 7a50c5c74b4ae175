# The README's "First model" runs as printed: its first block of command
# lines, taken out of the README itself (so the two cannot drift apart), run
# as a command file on a new model, ends with status 0 and leaves T1.FEM with
# the node and element counts the README states (25 and 16), the material,
# the thickness, the five clamped nodes and a pressure on each shell.
README=$CASE_DIR/../../../README.md
expect_file "$README"
# The first indented block after the heading, without its indentation.
awk '/^## First model$/ { inside = 1; next }
     inside && /^## / { exit }
     inside && /^    / { block = 1; print substr($0, 5); next }
     inside && block { exit }' "$README" >plate.jnl
lines=$(wc -l <plate.jnl)
[ "$lines" -ge 10 ] && [ "$lines" -le 20 ] || fail "the first model has $lines lines, not 10 to 20"
grep -q '^EXIT$' plate.jnl || fail "the first model does not end with EXIT"

vantel -L /STATUS=NEW /NAME=PLATE /COMMAND-FILE=plate.jnl /FORCED-EXIT
expect_status 0
expect_file T1.FEM
count() { grep -c "^$1 " T1.FEM; }
[ "$(count GNODE)" -eq 25 ] || fail "$(count GNODE) nodes, not 25"
[ "$(count GELMNT1)" -eq 16 ] || fail "$(count GELMNT1) elements, not 16"
[ "$(count MISOSEL)" -eq 1 ] || fail "no material record"
[ "$(count GELTH)" -eq 1 ] || fail "no thickness record"
[ "$(count BNBCD)" -eq 5 ] || fail "$(count BNBCD) supported nodes, not 5"
[ "$(count BEUSLO)" -eq 16 ] || fail "$(count BEUSLO) pressures, not 16"
for text in "Mesh on PLATE created" "25 NODES WRITTEN" "16 BASIC ELEMENTS WRITTEN"; do
    grep -qF "$text" "$SCRATCH/stdout" || fail "the run does not say \"$text\""
done
true
