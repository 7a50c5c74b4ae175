# File names here are case-sensitive, the command language's are not: an
# existing command file or model is found when only one file differs from
# the name asked for in letter case; with two the exact name is needed.
printf 'SET END\n' >two.jnl
vantel -L /STATUS=NEW /NAME=T /COMMAND-FILE=two /FORCED-EXIT
expect_status 0
grep -q '^SET END' T.JNL || fail "two.jnl was not run"
expect_file T.MOD

mv T.MOD t.mod
mv T.JNL t.jnl
vantel -L /STATUS=OLD /NAME=T /FORCED-EXIT
expect_status 0
[ "$(grep -c '^%% OPENED DATE:' t.jnl)" -eq 2 ] || fail "the old model's journal t.jnl was not continued"
expect_no_file T.MOD

printf 'SET END\n' >TWO.jnl
vantel -L /STATUS=NEW /NAME=V /COMMAND-FILE=Two /FORCED-EXIT
expect_status 1
grep -q "COMMAND INPUT FILE NOT FOUND: Two.JNL" VANTEL.MLG || fail "an ambiguous name was not refused"
grep -q "^ *two.jnl" VANTEL.MLG && grep -q "^ *TWO.jnl" VANTEL.MLG || fail "the message does not name both files"
