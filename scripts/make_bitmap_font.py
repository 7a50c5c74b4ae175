#!/usr/bin/python3
"""Writes platform/bitmap_font.inc, the glyphs of the virtual display's font.

The glyphs come from the X11 "misc-fixed" 10x20 font in its ISO 8859-1
encoding (-Misc-Fixed-Medium-R-Normal--20-200-75-75-C-100-ISO8859-1, file
10x20-ISO8859-1.pcf.gz of Debian's xfonts-base). The misc-fixed fonts are in
the public domain: /usr/share/doc/xfonts-base/copyright states for
font-misc-misc "Public domain font.  Share and enjoy.", and the font carries
the same words in its COPYRIGHT property, which this script checks.

Each glyph is 10 pixels wide and 20 high (16 above the baseline, 4 below);
it is centred in the table's 12-pixel rows, one empty column on either side.
The table holds the printable ASCII characters 32 to 126, then the Latin-1
characters 160 to 255, one row of 20 words per character, the high bit of
the 12 the leftmost pixel.

Run from the repository root after installing Debian's xfonts-base and
pcf2bdf (apt-get install xfonts-base pcf2bdf; the build does not need them):

    scripts/make_bitmap_font.py [font.pcf.gz] [output .inc]

The output is deterministic, so the committed table can be checked by
running the script again.
"""
import gzip
import subprocess
import sys
from pathlib import Path

FONT = "/usr/share/fonts/X11/misc/10x20-ISO8859-1.pcf.gz"
OUTPUT = "platform/bitmap_font.inc"
CELL_WIDTH = 12
CELL_HEIGHT = 20
CODES = list(range(32, 127)) + list(range(160, 256))


def read_bdf(pcf_path):
    """The BDF text of a PCF font file, gzip-compressed or not."""
    data = Path(pcf_path).read_bytes()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    done = subprocess.run(["pcf2bdf"], input=data, stdout=subprocess.PIPE, check=True)
    return done.stdout.decode("latin-1")


def parse_bdf(text):
    """The font's properties and its glyphs: code -> (bbx, rows of ints)."""
    props, glyphs = {}, {}
    lines = iter(text.splitlines())
    for line in lines:
        words = line.split()
        if not words:
            continue
        if words[0] in ("FONT_ASCENT", "FONT_DESCENT", "PIXEL_SIZE"):
            props[words[0]] = int(words[1])
        elif words[0] in ("COPYRIGHT", "SPACING", "CHARSET_REGISTRY", "CHARSET_ENCODING"):
            props[words[0]] = line.split(None, 1)[1].strip().strip('"')
        elif words[0] == "STARTCHAR":
            code, bbx, rows = None, None, []
            for line in lines:
                words = line.split()
                if words[0] == "ENCODING":
                    code = int(words[1])
                elif words[0] == "BBX":
                    bbx = tuple(int(w) for w in words[1:5])
                elif words[0] == "BITMAP":
                    for line in lines:
                        if line.strip() == "ENDCHAR":
                            break
                        rows.append(int(line.strip(), 16))
                    break
            glyphs[code] = (bbx, rows)
    return props, glyphs


def cell_rows(code, bbx, rows, ascent):
    """The glyph's 20 rows of 12 bits, the glyph centred in the cell."""
    width, height, xoff, yoff = bbx
    hex_bits = 8 * ((width + 7) // 8)
    left = (CELL_WIDTH - 10) // 2 + xoff
    top = ascent - (yoff + height)
    if left < 0 or left + width > CELL_WIDTH or top < 0 or top + height > CELL_HEIGHT:
        sys.exit(f"glyph {code} does not fit the {CELL_WIDTH}x{CELL_HEIGHT} cell")
    cell = [0] * CELL_HEIGHT
    for r, bits in enumerate(rows):
        bits >>= hex_bits - width  # the BDF row is padded on the right to whole bytes
        cell[top + r] = bits << (CELL_WIDTH - left - width)
    return cell


def label(code):
    if code >= 160:
        return str(code)
    if code == ord("'"):
        return '"\'"'
    if code == ord("\\"):
        return "'\\\\'"
    return f"'{chr(code)}'"


def main():
    font = sys.argv[1] if len(sys.argv) > 1 else FONT
    output = sys.argv[2] if len(sys.argv) > 2 else OUTPUT
    props, glyphs = parse_bdf(read_bdf(font))
    if props.get("COPYRIGHT") != "Public domain font.  Share and enjoy.":
        sys.exit(f"{font}: not the public-domain misc-fixed font")
    if (props.get("CHARSET_REGISTRY"), props.get("CHARSET_ENCODING")) != ("ISO8859", "1"):
        sys.exit(f"{font}: not an ISO 8859-1 font")
    if props.get("SPACING") != "C" or props.get("FONT_ASCENT", 0) + props.get("FONT_DESCENT", 0) != CELL_HEIGHT:
        sys.exit(f"{font}: not a character-cell font {CELL_HEIGHT} pixels high")
    ascent = props["FONT_ASCENT"]
    out = [
        "// Glyphs of the virtual display's bitmap font: the printable ASCII characters",
        "// 32 to 126, then the Latin-1 characters 160 to 255; 20 rows of 12 pixels",
        f"// each, the high bit the leftmost pixel; the baseline lies under row {ascent - 1}.",
        "// Written by scripts/make_bitmap_font.py from the public-domain X11 misc-fixed",
        "// 10x20 ISO 8859-1 font (Debian's xfonts-base), each glyph centred in the row.",
    ]
    for code in CODES:
        if code not in glyphs:
            sys.exit(f"{font}: no glyph for character {code}")
        bbx, rows = glyphs[code]
        cell = cell_rows(code, bbx, rows, ascent)
        out.append("    {" + ", ".join(f"0x{bits:03x}" for bits in cell) + "},  // " + label(code))
    Path(output).write_text("\n".join(out) + "\n", encoding="ascii")


if __name__ == "__main__":
    main()
