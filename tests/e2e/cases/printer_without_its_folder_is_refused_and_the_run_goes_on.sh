# PLOT on the printer (SET PLOT FORMAT WINDOWS-PRINTER) without the folder
# VANTEL_PRINTER_DIR names: PLOT says that the device cannot be opened and how
# to set it up, draws nothing, and the command file goes on to its end; the
# run ends with status 0, the model saved without an error and opened
# cleanly by the next run. With the folder set the page is printed there.
unset VANTEL_PRINTER_DIR
commands() {
    printf '%s\n' 'SET PLOT FORMAT WINDOWS-PRINTER END END' 'DEFINE POINT P1 0 0 0 P2 1 0 0 END END' \
        'DISPLAY GEOMETRY' 'PLOT DISPLAYED' 'T' '' '' '' 'A4' 'DEFINE POINT P3 2 0 0 END END' >"$1"
}
commands plot.jnl
vantel -L /STATUS=NEW /NAME=M /COMMAND-FILE=plot /FORCED-EXIT
expect_status 0
grep -q "THE DEVICE WINDOWS-PRINTER CANNOT BE OPENED" "$SCRATCH/stdout" || fail "no word of the printer"
grep -q "VANTEL_PRINTER_DIR" "$SCRATCH/stdout" || fail "no word of how to set the printer up"
grep -q "ERROR\|TAVO" VANTEL.MLG && fail "an error in the run log: $(grep 'ERROR\|TAVO' VANTEL.MLG)"
grep -q "^DEFINE POINT P3" M.JNL || fail "the command after PLOT was not run"

printf 'PRINT POINT * GEOMETRY END END END\n' >again.jnl
vantel -L /STATUS=OLD /NAME=M /COMMAND-FILE=again /FORCED-EXIT
expect_status 0
grep -q "IRREGULARLY" "$SCRATCH/stdout" && fail "the model was closed irregularly"
grep -q "^P3 " "$SCRATCH/stdout" || fail "P3 is not in the model"

mkdir pages
commands printed.jnl
VANTEL_PRINTER_DIR=$RUN_DIR/pages vantel -L /STATUS=NEW /NAME=N /COMMAND-FILE=printed /FORCED-EXIT
expect_status 0
expect_file pages/page-001.png
[ "$(grep -c "CANNOT BE OPENED" "$SCRATCH/stdout")" = 1 ] || fail "the printer with its folder was refused"
true
