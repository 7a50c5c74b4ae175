# The checks of a finished mesh. A meshed 10 x 10 square of four-node shells
# is completely regular, within an aspect ratio of 10 and without clustered
# nodes. A strip of 2 x 2 elements 5 by 0.5 fails an aspect ratio of 3 and a
# minimum angle of 95 (each failing element reported with its value), has no
# twist, and the failing elements are in the named set; with a tolerance of
# 6 its 9 nodes give 27 pairs, in the order of a walk over all pairs. Points
# 0.2 apart are clustered with a tolerance of 0.25, one 0.3 away is not.
. "$E2E_HELPERS/line_mode_model.bash"

run square T1 "$MESHED_SQUARE"'CHECK NON-REGULAR-NODES S1\nCHECK ELEMENT-SHAPE S1 BAD ASPECT-RATIO 10 END\nCHECK CLUSTERED-NODES S1 0.001\nEXIT\n'
[ "$(count square "Completely regular mesh")" -eq 1 ] || fail "square: not regular"
[ "$(count square "ALL ELEMENTS CHECKED ARE WITHIN LIMIT")" -eq 1 ] || fail "square: shapes not within limit"
[ "$(count square "CHECK OF CLUSTERED NODES STARTED ....")" -eq 1 ] || fail "square: cluster check not started"
[ "$(count square "      0 CLUSTERED PAIRS FOUND WITHIN TOLERANCE        0.0010")" -eq 1 ] || fail "square: pairs found"
[ "$(count square "UNLESS THE CLUSTERED PAIRS")" -eq 0 ] || fail "square: advice without pairs"

STRIP='SET DEFAULT NUMBEROF-ELEMENTS 2 END END\nSET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END\n'
STRIP+='DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 1 0 P4 0 1 0 END END\n'
STRIP+='DEFINE SURFACE S1 P1 P2 P3 P4 END\nEND\nEND\nMESH ALL\n'
run strip T2 "$STRIP"'CHECK ELEMENT-SHAPE S1 BAD REPORT-FAILING-ELEMENTS ASPECT-RATIO 3 ANGLE MINIMUM 95 TWIST 1 END\nCHECK ELEMENT-SHAPE S1 BAD2 ASPECT-RATIO 11 END\nCHECK CLUSTERED-NODES S1 6\nEXIT\n'
[ "$(count strip "aspect ratio     10.049875")" -eq 4 ] || fail "strip: aspect ratios not reported"
[ "$(count strip "angle minimum    90.000000")" -eq 4 ] || fail "strip: angles not reported"
[ "$(count strip "     4 ELEMENTS CHECKED ARE NOT WITHIN LIMIT")" -eq 2 ] || fail "strip: not 4 failing twice"
[ "$(count strip "ALL ELEMENTS CHECKED ARE WITHIN LIMIT")" -eq 2 ] || fail "strip: twist or the looser ratio not within"
[ "$(count strip "Twist angle")" -eq 0 ] || fail "strip: a flat element twisted"
[ "$(count strip "WITHIN CLUSTER TOLERANCE")" -eq 27 ] || fail "strip: not 27 pairs"
[ "$(grep -F "WITHIN CLUSTER TOLERANCE" "$SCRATCH/strip" | head -3 | awk '{print $2, $4}' | tr '\n' ' ')" = "1 2 1 6 1 7 " ] ||
    fail "strip: pairs not in walk order"
[ "$(count strip "     27 CLUSTERED PAIRS FOUND WITHIN TOLERANCE        6.0000")" -eq 1 ] || fail "strip: no pair count"
[ "$(count strip "UNLESS THE CLUSTERED PAIRS ORIGINATES FROM COINCIDENT")" -eq 1 ] || fail "strip: no advice"

POINTS='DEFINE POINT P1 0 0 0 P2 10 0 0 P4 0 1 0 P5 0 1.2 0 P6 0 1.5 0 END END\n'
run points T3 "$POINTS"'CHECK CLUSTERED-POINTS ALL-POINTS-INCLUDED CP 0.25\nEXIT\n'
[ "$(count points "CHECK OF CLUSTERED POINTS SUCCESSFULLY COMPLETED")" -eq 1 ] || fail "points: not completed"
[ "$(count points "    2 POINTS WITHIN CLUSTER TOLERANCE STORED IN CP")" -eq 1 ] || fail "points: not 2 points in CP"
true
