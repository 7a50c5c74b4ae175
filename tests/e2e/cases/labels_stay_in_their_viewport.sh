# LABEL ELEMENT-NUMBER ON with SET GRAPHICS VIEWPORTS 2 and 4, then DISPLAY
# MESH of a cube of 2 x 2 x 2 eight-node bricks: in every viewport the
# element numbers (light blue) are written on the cube's picture in that
# viewport (within its box, widened by the width of a number to the right),
# not as running text from the viewport's axis cross.
. "$E2E_HELPERS/ray_cast.bash"
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY

{ box_body BK 0 10 0 10 0 10 2 2 2; printf '%s\n' 'MESH ALL' 'EXIT'; } |
    "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 >"$SCRATCH/model" 2>>"$SCRATCH/stderr"
status=$?
expect_status 0

# check PNG LEFT RIGHT TOP BOTTOM...: in each viewport (its inside given as
# four numbers) the element numbers lie on the mesh (red) there.
check() {
    local png=$1
    shift
    while [ $# -ge 4 ]; do
        local x0=$1 x1=$2 y0=$3 y1=$4
        shift 4
        "$VANTEL_PNG_COLOURS" "$png" "$x0" "$x1" "$y0" "$y1" >"$SCRATCH/colours"
        local mn mx0 mx1 my0 my1 nn nx0 nx1 ny0 ny1
        read -r mn mx0 mx1 my0 my1 <<<"$(awk '$1 " " $2 " " $3 == "255 0 0" {print $4, $5, $6, $7, $8}' "$SCRATCH/colours")"
        read -r nn nx0 nx1 ny0 ny1 <<<"$(awk '$1 " " $2 " " $3 == "0 170 255" {print $4, $5, $6, $7, $8}' "$SCRATCH/colours")"
        [ -n "$mx0" ] || { fail "$png: no mesh in $x0..$x1, $y0..$y1"; continue; }
        [ -n "$nx0" ] || { fail "$png: no numbers in $x0..$x1, $y0..$y1"; continue; }
        [ "$nx0" -ge $((mx0 - 5)) ] && [ "$nx1" -le $((mx1 + 30)) ] && [ "$ny0" -ge $((my0 - 15)) ] &&
            [ "$ny1" -le $((my1 + 5)) ] ||
            fail "$png: numbers at $nx0..$nx1, $ny0..$ny1 beside the mesh at $mx0..$mx1, $my0..$my1"
    done
}

for viewports in 2 4; do
    rm -f window-01.png
    printf '%s\n' "SET GRAPHICS VIEWPORTS $viewports END END" 'LABEL ELEMENT-NUMBER ON END END' 'DISPLAY MESH' 'EXIT' |
        "$VANTEL_PROGRAM" -L /STATUS=OLD /NAME=T1 >"$SCRATCH/labels" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    [ -f window-01.png ] || { fail "$viewports viewports: no picture"; continue; }
    mv window-01.png "viewports-$viewports.png"
    if [ "$viewports" = 2 ]; then
        check viewports-2.png 5 455 465 914 466 914 465 914
    else
        check viewports-4.png 5 455 5 454 466 914 5 454 5 455 465 914 466 914 465 914
    fi
done
