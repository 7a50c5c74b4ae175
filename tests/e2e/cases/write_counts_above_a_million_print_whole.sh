# WRITE of a plate of 1000 x 1000 four-node shells (1,002,001 nodes, more
# than six digits) says its counts in full, never as asterisks, and they are
# the counts of the records in T1.FEM.
cat >big.jnl <<END_OF_PLATE
SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END
SET DEFAULT NUMBEROF-ELEMENTS 1000 END END
DEFINE POINT P1 0 0 0 P2 2 0 0 P3 2 1 0 P4 0 1 0 END END
DEFINE SURFACE PLATE P1 P2 P3 P4 END END END
PROPERTY MATERIAL STEEL ELASTIC 2.1E11 0.3 7850 0 1.2E-5 END END
CONNECT MATERIAL STEEL PLATE END
PROPERTY THICKNESS PLATE 0.01 END END
MESH ALL
WRITE 1
EXIT
END_OF_PLATE

vantel -L /STATUS=NEW /NAME=BIG /COMMAND-FILE=big.jnl /FORCED-EXIT
expect_status 0
expect_file T1.FEM
for text in "1002001 NODES WRITTEN" "1000000 BASIC ELEMENTS WRITTEN"; do
    grep -qF "$text" "$SCRATCH/stdout" || fail "the run does not say \"$text\""
done
grep -qF '***' "$SCRATCH/stdout" && fail "a count printed as asterisks"
[ "$(grep -c '^GNODE ' T1.FEM)" -eq 1002001 ] || fail "T1.FEM does not hold 1002001 nodes"
[ "$(grep -c '^GELMNT1 ' T1.FEM)" -eq 1000000 ] || fail "T1.FEM does not hold 1000000 elements"
# Half a gigabyte: gone before the next case needs the disk.
rm -f T1.FEM
true
