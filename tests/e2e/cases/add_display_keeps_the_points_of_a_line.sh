# ADD-DISPLAY merges what it drew into the picture's selection without
# losing the points a drawn line keeps aside. Points P1 (0, 0), P2 (10, 0),
# P3 (10, 10), P4 (0, 10) and a line A1 from P1 to P2, seen along z:
# DISPLAY POINT P3, ADD-DISPLAY POINT P4 and ADD-DISPLAY LINE A1 show A1
# with the crosses of its end points. After RE-DISPLAY ALL the picture is
# the same (line mode: the four crosses as before it, the same box and the
# same pixels but for where a cross and the line cross), and in the graphics
# interface (scripted events) a rectangle dragged over the whole drawing at
# a question for points still finds P1 and P2 beside P3 and P4.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
commands() {
    printf '%s\n' 'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' 'DEFINE LINE A1 P1 P2 4 END END' \
        'DISPLAY POINT P3' 'ADD-DISPLAY POINT P4' 'ADD-DISPLAY LINE A1' "$@"
}
# The pixels of the point crosses (yellow) in window-01.png and their box.
crosses() { "$VANTEL_PNG_COLOURS" window-01.png | awk '$1 " " $2 " " $3 == "255 255 0" {print $4, $5, $6, $7, $8}'; }

{ commands; echo EXIT; } | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 >"$SCRATCH/merged" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
merged=$(crosses)
rm -f T1.* window-*.png
{ commands 'RE-DISPLAY ALL'; echo EXIT; } | "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 >"$SCRATCH/redrawn" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
redrawn=$(crosses)
read -r mn mbox <<<"$merged"
read -r rn rbox <<<"$redrawn"
[ -n "$mn" ] && [ -n "$rn" ] && [ "$mbox" = "$rbox" ] && [ $((mn - rn)) -le 2 ] && [ $((rn - mn)) -le 2 ] ||
    fail "the crosses (pixels, box) are '$merged' after the ADD-DISPLAYs and '$redrawn' after RE-DISPLAY ALL"

rm -f T1.* VANTEL.MLG window-*.png
{
    commands 'RE-DISPLAY ALL' 'ADD-DISPLAY POINT' | sed 's/^/type /; a key RETURN'
    echo 'drag 3 0.01 0.01 0.99 0.99'
} >"$SCRATCH/events"
printf 'EXIT\n' | VANTEL_SCREEN_INPUT=$SCRATCH/events "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 \
    >"$SCRATCH/picked" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0
picked=$(sed -n '/^ADD-DISPLAY POINT$/,/^)/p' "$SCRATCH/picked" | sed 1d | tr -s ' \n' '  ')
for point in P1 P2 P3 P4; do
    case " $picked " in
        *" $point "*) ;;
        *) fail "$point is not found in the redrawn picture: the drag gave '$picked'" ;;
    esac
done
