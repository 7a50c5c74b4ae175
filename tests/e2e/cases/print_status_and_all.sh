# PRINT from line mode: PRINT ALL writes the print file T1.LIS (banner page,
# page heading, the status title and the model and log file names); PRINT
# STATUS with the default destination shows the file names on the screen and
# opens no print file; PRINT POINT lists a point's coordinates on the
# screen; after SET PRINT DESTINATION FILE, PRINT STATUS writes T1.LIS; a
# print file that cannot be opened is reported and the menu asked again.
run() {
    local out=$1 status_arg=$2
    shift 2
    printf "$@" | "$VANTEL_PROGRAM" -L /STATUS=$status_arg /NAME=T1 >"$SCRATCH/$out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }

run all NEW 'PRINT ALL END\nEXIT\n'
[ -f T1.LIS ] || fail "no print file"
grep -qF "The ORBIK family of analysis programs" T1.LIS || fail "no banner page"
grep -qF "ORBIK:VANTEL - " T1.LIS || fail "no page heading"
grep -A1 '^ *STATUS *$' T1.LIS | tail -1 | grep -q '^ *====== ' || fail "no STATUS title"
grep -q '^ MODEL FILE  *T1\.MOD *$' T1.LIS || fail "no model file line"
grep -q '^ LOG FILE  *T1\.JNL *$' T1.LIS || fail "no log file line"
[ "$(head -c 1 T1.LIS)" = "1" ] || fail "the banner page does not start the file"
rm -f T1.LIS

run status OLD 'PRINT STATUS\nEND\nEXIT\n'
has status "MODEL FILE                        T1.MOD"
has status "LOG FILE                          T1.JNL"
[ -e T1.LIS ] && fail "PRINT STATUS to the screen opened the print file"

run points OLD 'DEFINE POINT P1 1 2 3\nEND\nEND\nPRINT POINT P1 GEOMETRY END\nEND\nEND\nEXIT\n'
has points "P1         1.00000E+00  2.00000E+00  3.00000E+00"
has points "--------  ------------ ------------ ------------"
[ -e T1.LIS ] && fail "PRINT POINT to the screen opened the print file"

# The type question offers GEOMETRY first, END after a listing.
run defaults OLD 'PRINT POINT P1\n\n\nEND\nEND\nEXIT\n'
grep -q "Print Type? /GEOMETRY/ *$" "$SCRATCH/defaults" || fail "GEOMETRY is not the first default"
grep -q "Print Type? /END/ *$" "$SCRATCH/defaults" || fail "END is not the default after a listing"

run setfile OLD 'SET PRINT DESTINATION FILE END END\nPRINT STATUS\nEND\nEXIT\n'
grep -q '^ MODEL FILE  *T1\.MOD *$' T1.LIS || fail "PRINT STATUS after SET PRINT DESTINATION FILE: no model file line"
grep -q '^ LOG FILE  *T1\.JNL *$' T1.LIS || fail "PRINT STATUS after SET PRINT DESTINATION FILE: no log file line"
grep -qF "MODEL FILE" "$SCRATCH/setfile" && fail "PRINT STATUS to the file also shown on the screen"

run nodir OLD "SET PRINT FILE 'NODIR/' T1 END END\nPRINT ALL\nEND\nEXIT\n"
has nodir "ERROR WHEN OPENING PRINT     FILE"
has nodir "FILNAM = NODIR/T1.LIS"
true
