# An interface file with loads of several kinds in three load cases (a
# gravity field, concentrated loads on nodes, pressures, edge loads of shells
# and line loads of beams; the load cases made out of number order) is read
# by READ INPUT-INTERFACE-FILE into an empty model and written again: the
# records come back in the file's order. So they do when the node loads or
# the beam loads of one load case stand in the file in the reverse of the
# order the writer gives them.
has() { grep -qF -- "$2" "$SCRATCH/$1" || fail "$1: no \"$2\""; }
# The file's records without the DATE record (its header and four lines).
records() { awk '/^DATE / { skip = 5 } skip > 0 { skip--; next } { print }' "$1"; }
# The records of file $1 with the records named $2 of load case $3 in the
# reverse order, each record with its continuation lines.
reversed() {
    awk -v name="$2" -v lc="$3" '
        /^[^ ]/ { n++; head[n] = $1 " " $2 }
        { text[n] = text[n] $0 "\n" }
        END {
            for (i = 1; i <= n; i++) if (head[i] == name " " lc) at[++m] = i
            for (k = 1; k <= m; k++) swap[at[k]] = at[m + 1 - k]
            for (i = 1; i <= n; i++) printf "%s", (i in swap) ? text[swap[i]] : text[i]
        }' "$1"
}
# Reads file $1T1.FEM into a new model $2 and writes it again.
read_and_write() {
    rm -f T1.FEM
    printf 'READ INPUT-INTERFACE-FILE %s 1\nWRITE 1\nEXIT\n' "$1" |
        "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME="$2" >"$SCRATCH/$2" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    expect_file T1.FEM
}

MODEL='SET DEFAULT NUMBEROF-ELEMENTS 3 END END\nSET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n'
MODEL+='SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END\n'
MODEL+='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 P5 0 0 5 END END\nDEFINE LINE L2 P2 P3 3 END END\n'
MODEL+='DEFINE SURFACE S1 P1 P2 P3 P4 END\nEND\nEND\nDEFINE LINE L1 P1 P5 4 END END\n'
LOADS=''
for lc in 2 1 3; do
    LOADS+="PROPERTY LOAD $lc CONCENTRATED P3 GLOBAL 0 0 $lc 0 0 0 END\nEND\nEND\n"
    LOADS+="PROPERTY LOAD $lc CONCENTRATED P1 GLOBAL 0 $lc 0 0 0 0 END\nEND\nEND\n"
    LOADS+="PROPERTY LOAD $lc NORMAL-PRESSURE S1 1$lc END MIDDLE-SURFACE\nEND\nEND\n"
    LOADS+="PROPERTY LOAD $lc LINE-LOAD L2 GLOBAL 0 0 $lc END\nMIDDLE-SURFACE-SHELL-ELEMENT\nEND\nEND\n"
    LOADS+="PROPERTY LOAD $lc LINE-LOAD L1 GLOBAL $lc 0 0 END\nBEAM-ELEMENTS\nEND\nEND\n"
    LOADS+="PROPERTY LOAD $lc CONCENTRATED P4 GLOBAL $lc 0 0 0 0 0 END\nEND\nEND\n"
    LOADS+="PROPERTY LOAD $lc CONCENTRATED P5 GLOBAL 0 0 $lc 0 0 0 END\nEND\nEND\n"
done
LOADS+='PROPERTY LOAD 2 GRAVITY GLOBAL FLEXIBLE-PART-CONTRIBUTION 0 0 -9.81\nEND\nEND\n'
printf "$MODEL$LOADS"'MESH ALL\nWRITE 1\nEXIT\n' |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=A >"$SCRATCH/made" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
has made "3 LOAD CASES WRITTEN"
expect_file T1.FEM
mv T1.FEM XT1.FEM
records XT1.FEM >"$SCRATCH/file"
# Every kind the file is to show, in more than one load case.
for name in BGRAV BNLOAD BEUSLO BELLO2 BELOAD1; do
    grep -q "^$name " "$SCRATCH/file" || fail "the file has no $name record"
done
[ "$(grep -c "^BNLOAD    1.00000000E+00 " "$SCRATCH/file")" -ge 3 ] || fail "load case 1 has fewer than 3 node loads"

read_and_write X B
has B "3 LOAD CASES WRITTEN"
records T1.FEM >"$SCRATCH/again"
expect_same "$SCRATCH/again" "$SCRATCH/file"

# The node loads, then the beam loads (one an element), of one load case in the reverse order.
for turned in "BNLOAD 1.00000000E+00" "BELOAD1 2.00000000E+00"; do
    reversed XT1.FEM $turned >YT1.FEM
    cmp -s YT1.FEM XT1.FEM && fail "reversing $turned changed nothing"
    read_and_write Y C
    records YT1.FEM >"$SCRATCH/turned"
    records T1.FEM >"$SCRATCH/turned_again"
    expect_same "$SCRATCH/turned_again" "$SCRATCH/turned"
    rm -f C.*
done
true
