# READ DXF of a drawing where a group code line lost its digits, so that a
# number stands where a group 0 names the next entity: the drawing is
# refused whole with that line named, never read as an ARC without its
# radius or a 3DFACE with corners it never had.
mkdir DRAW
section() { printf '  0\nSECTION\n  2\nENTITIES\n%s  0\nENDSEC\n  0\nEOF\n' "$1" | sed 's/\\n/\n/g'; }
# Lines 5-6 the ARC, 7-12 its centre, 13-14 the radius with the code 0.
section '  0\nARC\n 10\n0\n 20\n0\n 30\n0\n  0\n5.0\n 50\n0\n 51\n90\n  0\nLINE\n 11\n1\n' >DRAW/ARC.DXF
# Lines 5-6 the POINT, 7-8 its x, 9-10 the 3DFACE, 11-16 its first corner,
# 17-18 the second corner's x with the code 0.
section '  0\nPOINT\n 10\n7\n  0\n3DFACE\n 10\n0\n 20\n0\n 30\n0\n  0\n82.5\n 21\n0\n 31\n0\n 12\n82.5\n 22\n10\n 32\n0\n 13\n0\n 23\n10\n 33\n0\n' \
    >DRAW/FACE.DXF
for drawing in ARC:14:5.0 FACE:18:82.5; do
    name=${drawing%%:*} rest=${drawing#*:}
    printf 'READ JOURNALLING-MODE ON DXF DRAW/ %s\nDEFINE POINT AFTER 9 9 9 END END\n' "$name" >"$name.JNL"
    : >"$SCRATCH/stdout"
    vantel -L /STATUS=NEW /NAME="R$name" /COMMAND-FILE="$name" /FORCED-EXIT
    expect_status 1
    grep -qF "DXF FILE LINE ${rest%%:*}: ENTITY NAME EXPECTED FOR GROUP 0, FOUND ${rest#*:}" "$SCRATCH/stdout" ||
        fail "$name: the damaged line is not named"
    grep -q "DXF FILE INCOMPLETE OR DAMAGED" "$SCRATCH/stdout" || fail "$name: no damaged-file message"
    grep -q '^ DEFINE' "R$name.JNL" && fail "$name: the damaged drawing made: $(grep '^ DEFINE' "R$name.JNL")"
    grep -q 'DEFINE POINT AFTER' "R$name.JNL" && fail "$name: the command file went on"
done
true
