# Values no analysis can use are refused where they are typed, each with a
# message that names the value, and the question is asked again: a Young's
# modulus of 0 or less, a Poisson's ratio not between -1 and 0.5, a negative
# density, a shell thickness of 0 or less. Only the accepted answers reach
# the journal. In a command file the refusal stops the file, and a
# /FORCED-EXIT run ends with status 1 with no material made.
. "$E2E_HELPERS/line_mode_model.bash"
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

run typed M "$(square_model SHELL-4NODES)PROPERTY MATERIAL STEEL ELASTIC -2.1E11\n0\n2.1E11 1.7\n-1\n0.3 -7850\n7850 0 1.2E-5\nEND\nEND\nPROPERTY THICKNESS S1 -0.01\n0\n0.02\nEND\nEND\nEXIT\n"
for message in "YOUNGS MODULUS MUST BE ABOVE 0: -2.1E+11" "YOUNGS MODULUS MUST BE ABOVE 0: 0.0" \
               "POISSONS RATIO MUST LIE ABOVE -1 AND BELOW 0.5: 1.7" \
               "POISSONS RATIO MUST LIE ABOVE -1 AND BELOW 0.5: -1.0" \
               "DENSITY MUST NOT BE NEGATIVE: -7850.0" \
               "THICKNESS MUST BE ABOVE 0: -1.0E-02" "THICKNESS MUST BE ABOVE 0: 0.0"; do
    has typed "$message"
done
grep -qx "PROPERTY MATERIAL STEEL ELASTIC 2.1E11 0.3 7850. 0. 1.2E-5" M.JNL || fail "journal line of the material"
grep -qx "PROPERTY THICKNESS S1 0.02" M.JNL || fail "journal line of the thickness"
grep -qE -- "-2.1E11|1\.7|-7850|-0\.01" M.JNL && fail "a refused value in the journal"

# The same material from a command file: the file stops at the refusal.
rm -f M.MOD M.JNL
printf 'PROPERTY MATERIAL STEEL ELASTIC 2.1E11 0.3 -7850 0 1.2E-5\nEND\nEND\nPROPERTY MATERIAL IRON ELASTIC\nEND\nEND\n' >bad.jnl
vantel -L /STATUS=NEW /NAME=M /COMMAND-FILE=bad /FORCED-EXIT
expect_status 1
grep -qF "DENSITY MUST NOT BE NEGATIVE: -7850.0" "$SCRATCH/stdout" || fail "no refusal of the density"
grep -q "IRON" M.JNL && fail "the command file went on after the refusal"
printf 'PRINT MATERIAL ALL\nEND\nEND\nEXIT\n' | "$VANTEL_PROGRAM" -L /NAME=M >"$SCRATCH/listed" 2>>"$SCRATCH/stderr"
has listed "MATERIAL TABLE IS EMPTY"
true
