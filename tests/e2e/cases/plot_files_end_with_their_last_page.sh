# PLOT DISPLAYED of a meshed 2 x 2 square into each plot-file format: the
# file ends with the page of the last PLOT, never with an empty page after it
# (a sheet a plotter would waste). The CGM holds one picture per PLOT, and a
# reader that does not know the metafile's default colours (LibreOffice)
# draws the black-and-white plot as the screen would: the mesh and the frame
# black on white, in its PDF and in its PNG picture. The HP-GL file of two PLOTs advances the sheet once
# between them and once at its end; hp2xx makes two pages of it. The dots of
# the identification block ("7.1-07", "10:20:30") are strokes hp2xx draws,
# not displacements 0,0 that it drops.
export VANTEL_SCREEN_DIR=$RUN_DIR
unset DISPLAY
plots() {
    local format=$1 count=$2
    local plot=('PLOT DISPLAYED' "'SQUARE'" '' '' '' 'A4')
    local all=()
    for _ in $(seq 1 "$count"); do all+=("${plot[@]}"); done
    printf '%s\n' 'SET DEFAULT NUMBEROF-ELEMENTS 2 END END' 'SET DEFAULT ELEMENT-TYPE SURFACE SHELL-4NODES END END' \
        'DEFINE POINT P1 0 0 0 P2 10 0 0 P3 10 10 0 P4 0 10 0 END END' 'DEFINE SURFACE S1 P1 P2 P3 P4 END' 'END' 'END' \
        'MESH ALL' "SET PLOT FORMAT $format END END" 'DISPLAY MESH' "${all[@]}" 'EXIT' |
        "$VANTEL_PROGRAM" -L /STATUS=NEW /NAME=T1 /EYEDIR-Z=1 >"$SCRATCH/out" 2>>"$SCRATCH/stderr"
    status=$?
    expect_status 0
}

# --- CGM: one picture, drawn in black on white by LibreOffice ---------------
plots CGM-BINARY 1
expect_file T1.CGM
pictures=$(grep -ac 'PICTURE 00' T1.CGM)
names=$(grep -ao 'PICTURE 00[0-9]' T1.CGM | tr '\n' ' ')
[ "$names" = "PICTURE 001 " ] || fail "T1.CGM holds the pictures '$names' ($pictures lines), not the one plotted"
if command -v soffice >/dev/null && command -v gs >/dev/null; then
    # A profile of its own, so that a LibreOffice running elsewhere is not asked instead.
    HOME=$SCRATCH timeout 180 soffice --headless --norestore "-env:UserInstallation=file://$SCRATCH/lo-profile" \
        --convert-to pdf T1.CGM >"$SCRATCH/soffice" 2>&1
    if [ ! -f T1.pdf ]; then
        fail "LibreOffice did not convert T1.CGM: $(cat "$SCRATCH/soffice")"
    else
        gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r40 -sOutputFile=cgm-%d.png T1.pdf >"$SCRATCH/gs" 2>&1 ||
            fail "ghostscript cannot render T1.pdf: $(cat "$SCRATCH/gs")"
        [ -f cgm-1.png ] && [ ! -f cgm-2.png ] || fail "LibreOffice made $(ls cgm-*.png 2>/dev/null | wc -l) pages of T1.CGM, not 1"
        "$VANTEL_PNG_COLOURS" cgm-1.png >"$SCRATCH/cgm_colours" || fail "cgm-1.png cannot be read"
        # Only black and white; white the most, and enough black for the
        # frame and the mesh: the frame's left edge at the page's left.
        read -r _ _ _ wn _ <<<"$(head -n 1 "$SCRATCH/cgm_colours")"
        [ "$(head -n 1 "$SCRATCH/cgm_colours" | cut -d' ' -f1-3)" = "255 255 255" ] || fail "the CGM page is not white"
        read -r bn bx0 bx1 by0 by1 <<<"$(awk '$1 " " $2 " " $3 == "0 0 0" {print $4, $5, $6, $7, $8}' "$SCRATCH/cgm_colours")"
        others=$(awk '$1 " " $2 " " $3 != "0 0 0" && $1 " " $2 " " $3 != "255 255 255"' "$SCRATCH/cgm_colours")
        [ -z "$others" ] || fail "the black-and-white CGM has colours beside black and white: $others"
        if [ -z "$bn" ]; then
            fail "nothing black on the CGM page: the lines are drawn white on white"
        else
            # The square mesh of 2 x 2 elements inside the page frame: at
            # least the frame's two long sides and the mesh's six edges.
            [ "$bn" -ge $((2 * (by1 - by0) + 3 * (bx1 - bx0) / 2)) ] ||
                fail "only $bn black pixels in a box of $((bx1 - bx0)) x $((by1 - by0)): frame or mesh missing"
        fi
    fi
    # LibreOffice's own picture of the CGM: lines drawn at the metafile's
    # default width are so thin there that it showed a white page. Black
    # and its grey edges on white, with the frame and the mesh.
    HOME=$SCRATCH timeout 180 soffice --headless --norestore "-env:UserInstallation=file://$SCRATCH/lo-profile" \
        --convert-to png T1.CGM >"$SCRATCH/soffice_png" 2>&1
    if [ ! -f T1.png ]; then
        fail "LibreOffice did not convert T1.CGM to PNG: $(cat "$SCRATCH/soffice_png")"
    else
        "$VANTEL_PNG_COLOURS" T1.png >"$SCRATCH/png_colours" || fail "T1.png cannot be read"
        [ "$(head -n 1 "$SCRATCH/png_colours" | cut -d' ' -f1-3)" = "255 255 255" ] || fail "LibreOffice's page is not white"
        tinted=$(awk '$1 != $2 || $2 != $3' "$SCRATCH/png_colours")
        [ -z "$tinted" ] || fail "LibreOffice draws the black-and-white CGM in colours: $tinted"
        read -r dn dx0 dx1 dy0 dy1 <<<"$(awk '$1 < 128 { n += $4; if (x0 == "" || $5 < x0) x0 = $5; if ($6 > x1) x1 = $6
            if (y0 == "" || $7 < y0) y0 = $7; if ($8 > y1) y1 = $8 } END { if (n) print n, x0, x1, y0, y1 }' "$SCRATCH/png_colours")"
        if [ -z "$dn" ]; then
            fail "nothing dark on LibreOffice's picture of T1.CGM: its lines are not drawn"
        else
            [ "$dn" -ge $((2 * (dy1 - dy0) + 3 * (dx1 - dx0) / 2)) ] ||
                fail "only $dn dark pixels in LibreOffice's box of $((dx1 - dx0)) x $((dy1 - dy0)): frame or mesh missing"
        fi
    fi
else
    echo "SKIP (CGM reader): LibreOffice (soffice) or ghostscript (gs) missing" >&2
fi
rm -f T1.*

# --- HP-GL: two PLOTs, two sheets -----------------------------------------
plots HPGL-7550 2
expect_file T1.HP70
advances=$(grep -ao 'PG[0-9]*;' T1.HP70 | tr '\n' ' ')
[ "$advances" = "PG1; PG; " ] || fail "T1.HP70 advances the sheet with '$advances', not once between the plots and once at the end"
ending=$(tail -c 40 T1.HP70 | tr -d '\033')
case "$ending" in
    *[0-9]PU\;SPPG\;.\)) ;;
    *) fail "T1.HP70 does not end with the last drawing, the pen put back and the sheet advanced: '$ending'" ;;
esac
grep -aqE 'PD(PR)?,?0,0([^0-9]|$)' T1.HP70 && fail "T1.HP70 draws dots as displacements 0,0: $(grep -aoE '.{12}PD(PR)?,?0,0.{4}' T1.HP70 | head -n 2)"
if command -v hp2xx >/dev/null; then
    hp2xx -m png -f sheet.png T1.HP70 >"$SCRATCH/hp2xx" 2>&1 || fail "hp2xx cannot read T1.HP70: $(cat "$SCRATCH/hp2xx")"
    sheets=$(ls sheet*.png 2>/dev/null | wc -l)
    [ "$sheets" = 2 ] || fail "hp2xx makes $sheets pages of two PLOTs"
fi
