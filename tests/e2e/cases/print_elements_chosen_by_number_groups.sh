# PRINT ELEMENT of elements chosen by ELEMENT-GROUP on a 3 x 3 plate of
# SHELL-4NODES elements: a group of fewer numbers than the mesh has
# elements (1 to 9 step 2) lists elements 1, 3, 5, 7 and 9; a wider one (2
# to 400 step 3) walks the elements and lists 2, 5 and 8. The run goes on
# to its EXIT.
. "$E2E_HELPERS/line_mode_model.bash"
lis="$RUN_DIR/T1.LIS"

MODEL='SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\nDEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END\nDEFINE LINE L1 P1 P2 3 L2 P2 P3 3 L3 P3 P4 3 L4 P4 P1 3 END END\nDEFINE SURFACE S1 L1 L2 L3 L4 END END\nMESH S1 END\n'
PRINT='SET PRINT DESTINATION FILE END END\nPRINT ELEMENT ( ELEMENT-GROUP 1 9 2 ) BASIC-ELEMENT END\nEND\nEND\nPRINT ELEMENT ( ELEMENT-GROUP 2 400 3 ) BASIC-ELEMENT END\nEND\nEND\n'
run groups T1 "$MODEL$PRINT"'EXIT\n'

[ "$(count groups "SYSTEM ERROR")" -eq 0 ] || fail "a system error stopped the run"
[ "$(count groups "#EXIT")" -eq 1 ] || fail "the run did not reach its EXIT"
listed=$(grep -oE '^ +[0-9]+   FQUS ' "$lis" | awk '{printf "%s ", $1}')
[ "$listed" = "1 3 5 7 9 2 5 8 " ] || fail "elements listed: $listed"
true
