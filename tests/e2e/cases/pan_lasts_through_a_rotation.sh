# A pan in the graphics window lasts through what turns the view after it
# (scripted events on the virtual display, a meshed 10 x 10 square seen
# along z): the toolbar's PAN and a drag of a fifth of the drawing area to
# the right move the mesh a fifth of the window to the right; the rotation
# tool (ROTATE and a drag up) and the Z-AXIS button then draw it anew, each
# with its left edge still that far right of where the same turn leaves it
# without the pan.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
# The toolbar's rows are 1/35 of its height; PAN is the second (under
# "View:"), ROTATE the third and Z-AXIS the sixth.
pan='click 6 0.5 0.957\ndrag 3 0.5 0.5 0.7 0.5'
rotation='click 6 0.5 0.929\ndrag 3 0.5 0.5 0.5 0.6'
z_axis='click 6 0.5 0.843'
# left_edge EVENTS: the left edge of the mesh (red) in window-03.png after EVENTS.
left_edge() {
    rm -f T1.* window-*.png
    {
        printf 'type %s\nkey RETURN\n' 'SET DEFAULT NUMBEROF-ELEMENTS 2 END END' \
            'SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END' \
            'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' 'DEFINE SURFACE S1 P1 P2 P3 P4 END END END' \
            'MESH ALL' 'DISPLAY MESH'
        printf "$1\n"
    } >"$SCRATCH/events"
    printf 'EXIT\n' | VANTEL_SCREEN_INPUT=$SCRATCH/events "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 \
        >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    "$VANTEL_PNG_COLOURS" window-03.png | awk '$1 " " $2 " " $3 == "255 0 0" {print $5}'
}
# turn name|events of the turn
while IFS='|' read -r name turn; do
    plain=$(left_edge "$turn")
    panned=$(left_edge "$pan\n$turn")
    read -r _ _ _ _ _ w _ <<<"$("$VANTEL_PNG_COLOURS" window-03.png | head -n 1)"
    if [ -z "$plain" ] || [ -z "$panned" ] || [ -z "$w" ]; then
        fail "$name: no mesh drawn (left edges '$plain' and '$panned')"
        continue
    fi
    # A fifth of the window's width, to within two pixels.
    awk -v a="$plain" -v b="$panned" -v w="$w" 'BEGIN { d = b - a - (w + 1) / 5; exit !(d >= -2 && d <= 2) }' ||
        fail "$name: the mesh's left edge is at $panned after the pan, $plain without it: the pan is not kept"
done <<TABLE
no turn|
rotation tool|$rotation
Z-AXIS button|$z_axis
TABLE
