# Symbols and numbers keep their colours with hidden lines in the graphics
# interface (the virtual display) and in its plots. Three beam lines with a
# spring to ground S3, a damper to ground D4, a mass element M5 and a fixed
# support at P1, under LABEL ELEMENT-NUMBER, BOUNDARY-CONDITION-SYMBOL and
# SPRING-NAMES ON: DISPLAY MESH with SET GRAPHICS HIDDEN ON shows at least
# 95 % as many pixels of each colour of the wire drawing (light blue
# numbers, support and spring/damper symbols; green names; the rest) and no
# more red (mesh) pixels, but at least 90 % (beams as wide), and PLOT DISPLAYED (colour PostScript, rendered by
# ghostscript) the same. Before, the spring and damper symbols were drawn
# in the mesh colour with hidden lines on: the hidden-line pass took the
# colour of the element's picture for every line of it.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
command -v gs >/dev/null || { fail "ghostscript (gs) is not installed"; return; }
commands() {
    printf '%s\n' 'PROPERTY MATERIAL M1 ELASTIC 2.1E11 0.3 7850 0 1.2E-5 END' 'END' \
        'SET DEFAULT ELEMENT-TYPE LINE BEAM-2NODES END END' \
        'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 20 0 0 P4 10 5 0 P5 5 0 0 END END' \
        'DEFINE LINE L1 P1 P5 2 L4 P5 P2 2 L2 P2 P3 4 L3 P2 P4 2 END END' \
        'DEFINE SPRING TO-GROUND S3 P2 M1 GLOBAL END END' 'END' 'DEFINE DAMPER TO-GROUND D4 P4 M1 GLOBAL END END' 'END' \
        'DEFINE MASS-ELEMENT ONE-NODED M5 P5 M1 GLOBAL AT-POINT END END' 'END' 'MESH ALL' \
        'PROPERTY BOUNDARY-CONDITION P1 FIX FIX FIX FIX FIX FIX' 'GLOBAL' 'END' 'END' 'MESH END' \
        'LABEL ELEMENT-NUMBER ON END END' 'LABEL BOUNDARY-CONDITION-SYMBOL ON END END' 'LABEL SPRING-NAMES ON END END' \
        'SET PLOT FORMAT POSTSCRIPT COLOUR ON END END' "SET GRAPHICS HIDDEN $1 END END" 'DISPLAY MESH' \
        'PLOT DISPLAYED' '' '' '' '' '' 'A4' 'EXIT'
}
: >"$SCRATCH/events"
for hidden in OFF ON; do
    rm -f T1.* VANTEL.* window-*.png
    commands $hidden | VANTEL_SCREEN_INPUT=$SCRATCH/events "$VANTEL_PROGRAM" /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 \
        >"$SCRATCH/$hidden" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
    grep -i 'graphics library warning' "$SCRATCH/$hidden" && fail "hidden lines $hidden: a graphics warning reaches the user"
    expect_file window-03.png
    "$VANTEL_PNG_COLOURS" window-03.png | awk '{print $1 "-" $2 "-" $3, $4}' >"$SCRATCH/screen.$hidden"
    gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r72 -sOutputFile="$SCRATCH/page.png" T1.PS >"$SCRATCH/gs" 2>&1 ||
        fail "hidden lines $hidden: T1.PS cannot be rendered: $(cat "$SCRATCH/gs")"
    "$VANTEL_PNG_COLOURS" "$SCRATCH/page.png" | awk '{print $1 "-" $2 "-" $3, $4}' >"$SCRATCH/plot.$hidden"
done
for what in screen plot; do
    [ "$(awk '$1 == "255-0-0" {print $2}' "$SCRATCH/$what.OFF")" -gt 1000 ] 2>/dev/null || fail "$what: no mesh drawn"
    [ "$(awk '$1 ~ /^0-17[01]-255$/ {print $2}' "$SCRATCH/$what.OFF")" -gt 200 ] 2>/dev/null ||
        fail "$what: the wire drawing has no light blue symbols and numbers"
    while read -r colour want; do
        got=$(awk -v c="$colour" '$1 == c {print $2}' "$SCRATCH/$what.ON")
        got=${got:-0}
        if [ "$colour" = 255-0-0 ]; then
            # No symbol turned red, and the beams are as wide.
            [ "$got" -le "$want" ] && [ $((got * 100)) -ge $((want * 90)) ] ||
                fail "$what: $got red pixels with hidden lines, $want without them"
        elif [ "$want" -gt 20 ]; then
            [ $((got * 100)) -ge $((want * 95)) ] || fail "$what: $got pixels of $colour with hidden lines, $want without them"
        fi
    done <"$SCRATCH/$what.OFF"
done
