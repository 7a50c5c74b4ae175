# A command file named like the model it builds: /NAME=PLATE4
# /COMMAND-FILE=plate4 reads plate4.jnl; the run's own new journal PLATE4.JNL,
# which differs from that name only in letter case, is never taken for it.
# A file of exactly the name given is taken as it is, even when others
# differ from it only in letter case; two such files and no exact one are
# still refused, and the message names those two, not the run's journal.
printf 'DEFINE POINT P1 0 0 0 END END\n' >plate4.jnl
vantel -L /STATUS=NEW /NAME=PLATE4 /COMMAND-FILE=plate4 /FORCED-EXIT
expect_status 0
grep -q "READING COMMAND INPUT FILE: plate4.jnl" VANTEL.MLG || fail "plate4.jnl was not read"
grep -q '^DEFINE POINT P1' PLATE4.JNL || fail "the commands of plate4.jnl are not in the journal"

printf 'DEFINE POINT Q1 0 0 0 END END\n' >exact.JNL
printf 'DEFINE POINT Q2 0 0 0 END END\n' >EXACT.JNL
vantel -L /STATUS=NEW /NAME=E /COMMAND-FILE=exact /FORCED-EXIT
expect_status 0
grep -q '^DEFINE POINT Q1' E.JNL || fail "the file of exactly the name given was not read"

printf 'SET END\n' >plate5.jnl
printf 'SET END\n' >Plate5.jnl
vantel -L /STATUS=NEW /NAME=PLATE5 /COMMAND-FILE=PLATE5 /FORCED-EXIT
expect_status 1
grep -q "COMMAND INPUT FILE NOT FOUND: PLATE5.JNL" VANTEL.MLG || fail "two candidates were not refused"
grep -q "^ *plate5.jnl" VANTEL.MLG && grep -q "^ *Plate5.jnl" VANTEL.MLG || fail "the message does not name both files"
grep -q "^ *PLATE5.JNL$" VANTEL.MLG && fail "the run's own journal is named as a candidate"
true
