# READ DXF takes an entity by the beginning of its name: LINEX and LINE
# followed by a tab are LINEs, ARCADE an ARC, 3DFACEX a 3DFACE, POLYLINE2 a
# POLYLINE. A name that does not begin with the name of a kind it reads
# (line, or LINE after a blank) makes nothing, and the summary counts it by
# the name as read; no entity is lost without a word.
. "$E2E_HELPERS/dxf_summary.bash"
mkdir DRAW
section() { printf '  0\nSECTION\n  2\nENTITIES\n%s  0\nENDSEC\n  0\nEOF\n' "$1" | sed 's/\\n/\n/g; s/\\t/\t/g'; }
line() { printf '  0\\n%s\\n 10\\n0\\n 20\\n%s\\n 30\\n0\\n 11\\n5\\n 21\\n%s\\n 31\\n0\\n' "$1" "$2" "$2"; }
section "$(line LINEX 0)  0\nARCADE\n 10\n20\n 20\n0\n 30\n0\n 40\n5\n 50\n0\n 51\n90\n\
  0\n3DFACEX\n 10\n0\n 20\n50\n 30\n0\n 11\n10\n 21\n50\n 31\n0\n 12\n10\n 22\n60\n 32\n0\n 13\n0\n 23\n60\n 33\n0\n\
$(line 'LINE\t' 10)$(line line 20)$(line ' LINE' 30)\
  0\nPOLYLINE2\n 66\n1\n 70\n0\n  0\nVERTEX\n 10\n0\n 20\n70\n  0\nVERTEX\n 10\n5\n 20\n70\n\
  0\nVERTEX\n 10\n5\n 20\n75\n  0\nSEQEND\n" >DRAW/NAMES.DXF
printf 'READ JOURNALLING-MODE ON DXF DRAW/ NAMES\n' >NAMES.JNL
vantel -L /STATUS=NEW /NAME=N /COMMAND-FILE=NAMES /FORCED-EXIT
expect_status 0
dxf_summary "$SCRATCH/stdout" >"$SCRATCH/summary"
printf '%s\n' '     2 LINE MADE' '     1 ARC MADE' '     1 3DFACE MADE' '     1 POLYLINE MADE' \
    '     1 line NOT KNOWN, NOTHING MADE' '     1 " LINE" NOT KNOWN, NOTHING MADE' >"$SCRATCH/expected"
expect_same "$SCRATCH/summary" "$SCRATCH/expected"
grep -q '^ DEFINE ARC' N.JNL || fail "ARCADE made no arc"
grep -q '^ DEFINE SURFACE' N.JNL || fail "3DFACEX made no surface"
grep -q '^ DEFINE POINT PO[0-9]* 5. 20. 0.' N.JNL && fail "the line named line was made"
true
