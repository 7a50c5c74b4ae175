# A command file that names itself as the command file to read is refused
# there (one message) instead of starting again from its first line without
# end. A model's own journal given as the command file of a run on that
# model is refused with what it is and the rebuild recipe.
printf 'SET COMMAND-INPUT-FILE\n\nSELF\n#\nALL\nDEFINE POINT S1 0 0 0 END END\n' >SELF.JNL
printf 'SET COMMAND-INPUT-FILE\n\nSELF\n#\nALL\nDEFINE POINT T1 0 0 0 END END\nEXIT\n' |
    timeout 60 "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=A >"$SCRATCH/self" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
[ "$(grep -c "COMMAND INPUT FILE SELF.JNL IS BEING READ ALREADY" "$SCRATCH/self")" = 1 ] ||
    fail "the file reading itself was not refused once"
grep -q '^DEFINE POINT T1' A.JNL || fail "the typed command after the file was not run"

printf 'EXIT\n' | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T >>"$SCRATCH/stdout" 2>>"$SCRATCH/stderr"
vantel -L /STATUS=OLD /NAME=T /COMMAND-FILE=T /FORCED-EXIT
expect_status 1
grep -q "NOT FOUND" VANTEL.MLG && fail "the journal is said not to be found"
grep -q "COMMAND INPUT FILE T.JNL IS THE JOURNAL OF THIS MODEL" VANTEL.MLG || fail "the journal is not named as such"
grep -q "vantel -L /STATUS=NEW /NAME=T /COMMAND-FILE=T /FORCED-EXIT" VANTEL.MLG || fail "no rebuild recipe"
true
