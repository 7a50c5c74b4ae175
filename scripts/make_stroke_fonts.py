#!/usr/bin/python3
"""Writes graphics/kernel/stroke_font_data.cpp, the glyphs of the kernel's stroke fonts.

All glyphs are drawn here, once, as polylines on the simple font's grid:
x from 0 to 4, y from 0 (the baseline) to 6 (the top of capitals), with
descenders down to -2 and accents up to 8. A glyph is a string of
polylines separated by ";", each a list of "x,y" points; a polyline of one
repeated point is a dot. A composed glyph (an accented letter) names its
base letter and the strokes added to it.

From these the script builds:
- the simple font (software font 0): byte programs on the 4 x 6 grid, a
  character table of 256 entries and the national variant table of 11
  character sets by 12 positions; composed glyphs call their base letter's
  program as a sub-sequence;
- the seven proportional fonts (software fonts 1 to 7): the same shapes on
  the 21-unit grid (baseline 11, left bearing 10), each font with its own
  proportions (regular, wide, slanted, bold, narrow ASCII, regular with the
  accented letters after code 127, condensed), an advance width per glyph,
  and the variant tables of fonts 1 to 4.

Run from the repository root; the output is deterministic, so the committed
table can be checked by running the script again:

    scripts/make_stroke_fonts.py [output .cpp]
"""
import sys
from pathlib import Path

# --- The shapes -------------------------------------------------------------------------------

GLYPHS = {
    32: "",
    33: "2,6 2,2; 2,0 2,0",
    34: "1,6 1,4; 3,6 3,4",
    35: "1,0 1,6; 3,0 3,6; 0,2 4,2; 0,4 4,4",
    36: "4,5 3,6 1,6 0,5 0,4 1,3 3,3 4,2 4,1 3,0 1,0 0,1; 2,7 2,-1",
    37: "0,0 4,6; 0,6 1,6 1,5 0,5 0,6; 3,1 4,1 4,0 3,0 3,1",
    38: "4,0 1,4 1,5 2,6 3,5 3,4 0,2 0,1 1,0 2,0 4,2",
    39: "2,6 2,4",
    40: "3,7 1,5 1,1 3,-1",
    41: "1,7 3,5 3,1 1,-1",
    42: "2,5 2,1; 0,4 4,2; 0,2 4,4",
    43: "0,3 4,3; 2,5 2,1",
    44: "2,1 2,0 1,-1",
    45: "0,3 4,3",
    46: "2,0 2,0",
    47: "0,0 4,6",
    48: "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0; 0,1 4,5",
    # A screen pen leaves the last point of a line unset: the foot turns back
    # to the stem, so that at a small size it keeps both its ends.
    49: "1,5 2,6 2,0; 1,0 3,0 2,0",
    50: "0,5 1,6 3,6 4,5 4,4 0,0 4,0",
    51: "0,5 1,6 3,6 4,5 4,4 3,3 2,3; 3,3 4,2 4,1 3,0 1,0 0,1",
    52: "3,0 3,6 0,2 4,2",
    53: "4,6 0,6 0,3 3,3 4,2 4,1 3,0 1,0 0,1",
    54: "3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,2 3,3 0,3",
    55: "0,6 4,6 1,0",
    56: "1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3 1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3",
    57: "4,3 1,3 0,4 0,5 1,6 3,6 4,5 4,1 3,0 1,0",
    58: "2,4 2,4; 2,1 2,1",
    59: "2,4 2,4; 2,1 2,0 1,-1",
    60: "4,5 0,3 4,1",
    61: "0,4 4,4; 0,2 4,2",
    62: "0,5 4,3 0,1",
    63: "0,5 1,6 3,6 4,5 4,4 2,3 2,2; 2,0 2,0",
    64: "3,2 3,4 1,4 1,2 3,2 4,3 4,5 3,6 1,6 0,5 0,1 1,0 4,0",
    65: "0,0 2,6 4,0; 3,3 1,3",
    66: "0,0 0,6 3,6 4,5 4,4 3,3 0,3; 3,3 4,2 4,1 3,0 0,0",
    67: "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1",
    68: "0,0 0,6 3,6 4,5 4,1 3,0 0,0",
    69: "4,0 0,0 0,6 4,6; 0,3 3,3",
    70: "0,0 0,6 4,6; 0,3 3,3",
    71: "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,3 2,3",
    72: "0,0 0,6; 4,0 4,6; 0,3 4,3",
    73: "1,0 3,0; 2,0 2,6; 1,6 3,6",
    74: "4,6 4,1 3,0 1,0 0,1",
    75: "0,0 0,6; 4,6 0,2; 1,3 4,0",
    76: "0,6 0,0 4,0",
    77: "0,0 0,6 2,3 4,6 4,0",
    78: "0,0 0,6 4,0 4,6",
    79: "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0",
    80: "0,0 0,6 3,6 4,5 4,4 3,3 0,3",
    81: "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0; 2,2 4,0",
    82: "0,0 0,6 3,6 4,5 4,4 3,3 0,3; 2,3 4,0",
    83: "4,5 3,6 1,6 0,5 0,4 1,3 3,3 4,2 4,1 3,0 1,0 0,1",
    84: "0,6 4,6; 2,6 2,0",
    85: "0,6 0,1 1,0 3,0 4,1 4,6",
    86: "0,6 2,0 4,6",
    87: "0,6 1,0 2,4 3,0 4,6",
    88: "0,0 4,6; 0,6 4,0",
    89: "0,6 2,3 4,6; 2,3 2,0",
    90: "0,6 4,6 0,0 4,0",
    91: "3,7 1,7 1,-1 3,-1",
    92: "0,6 4,0",
    93: "1,7 3,7 3,-1 1,-1",
    94: "0,4 2,6 4,4",
    95: "0,-1 4,-1",
    96: "1,7 2,5",
    97: "1,4 3,4 4,3 4,0; 4,2 1,2 0,1 1,0 3,0 4,1",
    98: "0,6 0,0 3,0 4,1 4,3 3,4 0,4",
    99: "4,4 1,4 0,3 0,1 1,0 4,0",
    100: "4,6 4,0 1,0 0,1 0,3 1,4 4,4",
    101: "0,2 4,2 4,3 3,4 1,4 0,3 0,1 1,0 4,0",
    102: "4,6 3,6 2,5 2,0; 1,4 3,4",
    103: "4,4 1,4 0,3 0,1 1,0 4,0; 4,4 4,-1 3,-2 1,-2 0,-1",
    104: "0,6 0,0; 0,4 3,4 4,3 4,0",
    105: "2,4 2,0; 2,6 2,6",
    106: "3,4 3,-1 2,-2 1,-2 0,-1; 3,6 3,6",
    107: "0,6 0,0; 3,4 0,1; 1,2 3,0",
    108: "2,6 2,1 3,0",
    109: "0,0 0,4; 0,3 1,4 2,3 2,0; 2,3 3,4 4,3 4,0",
    110: "0,0 0,4; 0,3 1,4 3,4 4,3 4,0",
    111: "1,0 3,0 4,1 4,3 3,4 1,4 0,3 0,1 1,0",
    112: "0,-2 0,4 3,4 4,3 4,1 3,0 0,0",
    113: "4,-2 4,4 1,4 0,3 0,1 1,0 4,0",
    114: "0,0 0,4; 0,3 1,4 3,4 4,3",
    115: "4,4 1,4 0,3 1,2 3,2 4,1 3,0 0,0",
    116: "2,6 2,1 3,0 4,0; 1,4 3,4",
    117: "0,4 0,1 1,0 3,0 4,1; 4,4 4,0",
    118: "0,4 2,0 4,4",
    119: "0,4 1,0 2,3 3,0 4,4",
    120: "0,0 4,4; 0,4 4,0",
    121: "0,4 2,0; 4,4 1,-2 0,-2",
    122: "0,4 4,4 0,0 4,0",
    123: "3,7 2,6 2,4 1,3 2,2 2,0 3,-1",
    124: "2,7 2,-1",
    125: "1,7 2,6 2,4 3,3 2,2 2,0 1,-1",
    126: "0,4 1,5 3,4 4,5",
    127: "",
    # Symbols of the upper half (Latin-1) that are not accented letters.
    160: "",
    161: "2,6 2,6; 2,4 2,0",
    163: "4,5 3,6 2,6 1,5 1,1 0,0 4,0; 0,3 3,3",
    164: "0,0 1,1; 4,0 3,1; 0,5 1,4; 4,5 3,4; 1,1 3,1 3,4 1,4 1,1",
    166: "2,6 2,4; 2,2 2,0",
    167: "4,6 1,6 0,5 1,4 3,4 4,3 3,2 1,2 0,3 1,4; 3,2 4,1 3,0 0,0",
    168: "1,6 1,6; 3,6 3,6",
    171: "2,5 0,3 2,1; 4,5 2,3 4,1",
    172: "0,3 4,3 4,1",
    173: "0,3 4,3",
    175: "0,7 4,7",
    176: "1,6 2,6 2,5 1,5 1,6",
    177: "0,3 4,3; 2,5 2,1; 0,0 4,0",
    180: "2,5 3,6",
    181: "0,-2 0,4; 0,1 1,0 3,0 4,1; 4,4 4,0",
    183: "2,3 2,3",
    184: "2,0 3,-1 1,-2",
    187: "0,5 2,3 0,1; 2,5 4,3 2,1",
    191: "2,6 2,6; 2,4 2,3 0,2 0,1 1,0 3,0 4,1",
    198: "0,0 2,6 4,6; 2,6 2,0 4,0; 1,3 4,3",
    215: "0,1 4,5; 0,5 4,1",
    222: "0,0 0,6; 0,5 3,5 4,4 4,2 3,1 0,1",
    223: "0,-1 0,5 1,6 3,6 4,5 4,4 2,3 4,2 4,1 3,0 1,0",
    230: "0,3 1,4 2,3 2,0 1,0 0,1 1,2 2,2 4,2 4,3 3,4 2,3; 2,1 3,0 4,0",
    247: "0,3 4,3; 2,5 2,5; 2,1 2,1",
    254: "0,6 0,-2; 0,4 3,4 4,3 4,1 3,0 0,0",
}

# Accents over capitals (top 6) and over small letters (top 4).
ACCENTS = {
    "grave": ("1,8 2,7", "1,6 2,5"),
    "acute": ("2,7 3,8", "2,5 3,6"),
    "circ": ("1,7 2,8 3,7", "1,5 2,6 3,5"),
    "tilde": ("0,7 1,8 3,7 4,8", "0,5 1,6 3,5 4,6"),
    "diaer": ("1,7 1,7; 3,7 3,7", "1,6 1,6; 3,6 3,6"),
    "ring": ("2,6 1,7 2,8 3,7 2,6", "2,5 1,6 2,7 3,6 2,5"),
    "cedil": ("2,0 3,-1 1,-2", "2,0 3,-1 1,-2"),
    "slash": ("0,0 4,6", "0,0 4,4"),
    "bar": ("0,3 2,3", "1,5 3,5"),
    "stroke": ("2,7 2,-1", "2,5 2,-1"),
    "yen": ("1,2 3,2", "1,2 3,2"),
}

# Composed glyphs: code -> (base code, accent). A small base letter takes the
# small accent. The dotless i of the accented small i is drawn whole.
COMPOSED = {
    162: (99, "stroke"), 165: (89, "yen"),
    192: (65, "grave"), 193: (65, "acute"), 194: (65, "circ"), 195: (65, "tilde"),
    196: (65, "diaer"), 197: (65, "ring"), 199: (67, "cedil"),
    200: (69, "grave"), 201: (69, "acute"), 202: (69, "circ"), 203: (69, "diaer"),
    204: (73, "grave"), 205: (73, "acute"), 206: (73, "circ"), 207: (73, "diaer"),
    208: (68, "bar"), 209: (78, "tilde"),
    210: (79, "grave"), 211: (79, "acute"), 212: (79, "circ"), 213: (79, "tilde"), 214: (79, "diaer"),
    216: (79, "slash"),
    217: (85, "grave"), 218: (85, "acute"), 219: (85, "circ"), 220: (85, "diaer"), 221: (89, "acute"),
    224: (97, "grave"), 225: (97, "acute"), 226: (97, "circ"), 227: (97, "tilde"),
    228: (97, "diaer"), 229: (97, "ring"), 231: (99, "cedil"),
    232: (101, "grave"), 233: (101, "acute"), 234: (101, "circ"), 235: (101, "diaer"),
    236: (305, "grave"), 237: (305, "acute"), 238: (305, "circ"), 239: (305, "diaer"),
    240: (111, "bar"), 241: (110, "tilde"),
    242: (111, "grave"), 243: (111, "acute"), 244: (111, "circ"), 245: (111, "tilde"), 246: (111, "diaer"),
    248: (111, "slash"),
    249: (117, "grave"), 250: (117, "acute"), 251: (117, "circ"), 252: (117, "diaer"),
    253: (121, "acute"), 255: (121, "diaer"),
}
# The dotless i, a base of composed glyphs only.
GLYPHS[305] = "2,4 2,0"

SMALL_BASES = set(range(97, 123)) | {305}

# National variants: the twelve positions and, for character sets 1 to 11,
# the Latin-1 code drawn there (set 2 is ASCII itself).
POSITIONS = [35, 36, 64, 91, 92, 93, 94, 96, 123, 124, 125, 126]
VARIANTS = {
    1: {35: 163},                                                   # United Kingdom
    2: {},                                                          # United States
    3: {35: 163, 64: 224, 91: 176, 92: 231, 93: 167, 123: 233, 124: 249, 125: 232, 126: 168},  # France
    4: {64: 167, 91: 196, 92: 214, 93: 220, 123: 228, 124: 246, 125: 252, 126: 223},           # Germany
    5: {36: 164, 64: 201, 91: 196, 92: 214, 93: 197, 94: 220, 96: 233, 123: 228, 124: 246,
        125: 229, 126: 252},                                        # Sweden and Finland
    6: {91: 198, 92: 216, 93: 197, 123: 230, 124: 248, 125: 229},   # Denmark and Norway
    7: {35: 163, 64: 167, 91: 176, 92: 231, 93: 233, 96: 249, 123: 224, 124: 242, 125: 232,
        126: 236},                                                  # Italy
    8: {35: 163, 64: 167, 91: 161, 92: 209, 93: 191, 123: 176, 124: 241, 125: 231},  # Spain
    9: {91: 195, 92: 199, 93: 213, 123: 227, 124: 231, 125: 245},   # Portugal
    10: {35: 163, 64: 167},                                        # Netherlands
    11: {35: 249, 64: 224, 91: 233, 92: 231, 93: 234, 94: 238, 96: 244, 123: 228, 124: 246,
         125: 252, 126: 251},                                       # Switzerland
}


def parse(text):
    """Polylines of a glyph string."""
    lines = []
    for part in text.split(";"):
        pts = [tuple(int(v) for v in p.split(",")) for p in part.split()]
        if pts:
            lines.append(pts)
    return lines


def strokes(code):
    """Polylines of a glyph, composed glyphs expanded."""
    if code in COMPOSED:
        base, accent = COMPOSED[code]
        small = base in SMALL_BASES
        return strokes(base) + parse(ACCENTS[accent][1 if small else 0])
    return parse(GLYPHS.get(code, ""))


def own_strokes(code):
    """Polylines a composed glyph adds to its base."""
    base, accent = COMPOSED[code]
    return parse(ACCENTS[accent][1 if base in SMALL_BASES else 0])


def drawable(code):
    return code in GLYPHS or code in COMPOSED


# --- The simple font ------------------------------------------------------------------------------

def coord(v):
    assert -5 <= v <= 10, v
    return v if v >= 0 else 10 - v  # -1 -> 11 ... -5 -> 15


def encode_simple(lines, state):
    """Byte program of POLYLINES from STATE (x, y); returns bytes and the end state."""
    out = []
    x, y = state
    for line in lines:
        for i, (px, py) in enumerate(line):
            pen = 16 if i > 0 else 0
            if pen == 0 and (px, py) == (x, y):
                continue
            if py == y and px != x or (px, py) == (x, y):
                out.append(32 + pen + coord(px))
            elif px == x:
                out.append(64 + pen + coord(py))
            else:
                out += [96 + pen + coord(py), coord(px)]
            x, y = px, py
    return out, (x, y)


def simple_font():
    data = []
    start = {}
    end_state = {}

    def add(code):
        if code in start:
            return start[code]
        if code in COMPOSED:
            base = COMPOSED[code][0]
            at_base = add(base)
            prog = [128 + (at_base >> 8), at_base & 255]
            body, end = encode_simple(own_strokes(code), end_state[base])
            prog += body
        else:
            prog, end = encode_simple(strokes(code), (0, 0))
        start[code] = len(data)
        end_state[code] = end
        data.extend(prog + [0])
        return start[code]

    # The blank first: codes without a glyph share it.
    add(32)
    for code in range(33, 128):
        add(code)
    for code in range(160, 256):
        if drawable(code):
            add(code)
    for s in range(1, 12):
        for v in VARIANTS[s].values():
            add(v)
    assert len(data) <= 4096

    table = []
    for code in range(256):
        c = code if code >= 32 else 32
        if 128 <= c < 160:
            c -= 32
        if c in POSITIONS:
            table.append(-(POSITIONS.index(c) + 1))
        else:
            table.append(start.get(c, start[32]))
    variants = []
    for s in range(1, 12):
        variants.append([start[VARIANTS[s].get(p, p)] for p in POSITIONS])
    if len(data) % 2:
        data.append(0)
    words = [data[i] * 256 + data[i + 1] for i in range(0, len(data), 2)]
    return table, variants, words


# --- The proportional fonts --------------------------------------------------------------------------

# Per font: x scale (design units per grid step), slant (x per unit of
# height), bold (each stroke drawn twice), glyph count, last code, variant group.
FONTS = [
    dict(sx=3.5, slant=0.0, bold=False, glyphs=192, last=255, group=1),  # regular
    dict(sx=4.5, slant=0.0, bold=False, glyphs=192, last=255, group=2),  # wide
    dict(sx=3.5, slant=0.25, bold=False, glyphs=192, last=255, group=3),  # slanted
    dict(sx=3.5, slant=0.0, bold=True, glyphs=192, last=255, group=4),   # bold
    dict(sx=3.0, slant=0.0, bold=False, glyphs=96, last=127, group=0),   # narrow, ASCII only
    dict(sx=3.5, slant=0.0, bold=False, glyphs=162, last=241, group=0),  # regular, accented letters from glyph 97
    dict(sx=2.6, slant=0.0, bold=False, glyphs=97, last=127, group=0),   # condensed
]
SY = 3.5   # design units per grid step upwards
GAP = 7    # space between glyphs, 3 units before the ink and 4 after


def glyph_codes(font):
    """The character code of each glyph of FONT (None: the blank)."""
    n = font["glyphs"]
    codes = list(range(32, 128))
    if n == 192:
        codes += list(range(160, 256))
    elif n == 162:
        codes += list(range(192, 256)) + [None, None]
    else:
        codes += [None] * (n - 96)
    return codes[:n]


def prop_font(font):
    words = [0]            # word 1: an empty program, the blank
    start = {}
    advance = {}
    left = {}

    def xform(px, py, x0, shift):
        y = 11 + round(py * SY)
        x = 10 + 3 + round((px - x0) * font["sx"]) + shift
        x += round(font["slant"] * (y - 11))
        assert 0 <= x < 64 and 0 <= y < 64, (px, py)
        return x, y

    def encode(lines, x0):
        out = []
        passes = [0, 1] if font["bold"] else [0]
        for shift in passes:
            for line in lines:
                for i, (px, py) in enumerate(line):
                    x, y = xform(px, py, x0, shift)
                    out.append((2 if i > 0 else 3) * 4096 + x * 64 + y)
        return out

    def add(code):
        if code in start:
            return start[code]
        if not drawable(code) or not strokes(code):
            start[code] = 1
            advance[code] = round(2.5 * font["sx"]) + GAP
            return 1
        pts = [p for line in strokes(code) for p in line]
        x0 = min(p[0] for p in pts)
        x1 = max(p[0] for p in pts)
        if code in COMPOSED:
            base = COMPOSED[code][0]
            at = add(base)
            x0 = left[base]
            prog = [1 * 4096 + at] + encode(own_strokes(code), x0)
        else:
            prog = encode(strokes(code), x0)
        start[code] = len(words) + 1
        left[code] = x0
        advance[code] = round((x1 - x0) * font["sx"]) + GAP + (1 if font["bold"] else 0)
        words.extend(prog + [0])
        return start[code]

    for code in glyph_codes(font):
        if code is not None:
            add(code)
    add(32)
    if font["group"]:
        for s in range(1, 12):
            for v in VARIANTS[s].values():
                add(v)
    assert len(words) < 4096, len(words)

    starts, advances = [], []
    for code in glyph_codes(font):
        if font["group"] and code in POSITIONS:
            starts.append(-(POSITIONS.index(code) + 1))
            advances.append(-(POSITIONS.index(code) + 1))
        elif code is None:
            starts.append(1)
            advances.append(advance[32])
        else:
            starts.append(start[code])
            advances.append(advance[code])
    vstart, vadv = [], []
    if font["group"]:
        for s in range(1, 12):
            codes = [VARIANTS[s].get(p, p) for p in POSITIONS]
            vstart.append([start[c] for c in codes])
            vadv.append([advance[c] for c in codes])
    return starts, advances, words, vstart, vadv


# --- Output -------------------------------------------------------------------------------------

def rows(values, per=16, indent="    "):
    out = []
    for i in range(0, len(values), per):
        out.append(indent + ", ".join(str(v) for v in values[i:i + per]) + ",")
    return "\n".join(out)


def main():
    target = Path(sys.argv[1] if len(sys.argv) > 1 else "graphics/kernel/stroke_font_data.cpp")
    table, variants, simple_words = simple_font()

    starts, advances, words, vstarts, vadvs = [], [], [], [], []
    bases = []
    for font in FONTS:
        s, a, w, vs, va = prop_font(font)
        bases.append(len(words) + 1)
        starts += s
        advances += a
        words += w
        if vs:
            vstarts += [v for row in vs for v in row]
            vadvs += [v for row in va for v in row]

    text = f'''// The glyphs of the kernel's stroke fonts. Generated by
// scripts/make_stroke_fonts.py from its glyph shapes; do not edit by hand.
#include "graphics/kernel/stroke_font_data.h"

namespace vantel {{

// --- Simple font ---------------------------------------------------------------------------------
// Start byte of each code's program; -k sends the lookup to variant position k.
const std::array<std::int16_t, 256> kSimpleCharacters{{{{
{rows(table)}
}}}};

// Start bytes of the variant glyphs: 12 positions for each of the character sets 1 to 11.
const std::array<std::int16_t, 132> kSimpleVariants{{{{
{rows([v for row in variants for v in row], 12)}
}}}};

// The byte programs, two bytes a word, the first in the high byte.
const std::array<std::uint16_t, {len(simple_words)}> kSimpleStrokes{{{{
{rows(simple_words)}
}}}};

// --- Proportional fonts --------------------------------------------------------------------------
// First stroke word of each font (from 1); glyph starts count from there (from 1).
const std::array<std::int16_t, 7> kProportionalWordBase{{{{{", ".join(str(b) for b in bases)}}}}};

// Start word of each glyph of fonts 1 to 7 in turn; -k selects variant position k.
const std::array<std::int16_t, {len(starts)}> kProportionalStarts{{{{
{rows(starts)}
}}}};

// Advance of each glyph in design units; -k selects variant position k.
const std::array<std::int16_t, {len(advances)}> kProportionalAdvances{{{{
{rows(advances)}
}}}};

// Variant glyphs of fonts 1 to 4: per font, 11 character sets by 12 positions.
const std::array<std::int16_t, {len(vstarts)}> kProportionalVariantStarts{{{{
{rows(vstarts, 12)}
}}}};
const std::array<std::int16_t, {len(vadvs)}> kProportionalVariantAdvances{{{{
{rows(vadvs, 12)}
}}}};

// Stroke words: op * 4096 + x * 64 + y (op 0 end, 1 call, 2 draw, 3 move).
const std::array<std::uint16_t, {len(words)}> kProportionalStrokes{{{{
{rows(words)}
}}}};

}}  // namespace vantel
'''
    target.write_text(text)
    header = target.with_suffix(".h")
    header.write_text(f'''// The glyph tables of the kernel's stroke fonts (stroke_font_data.cpp,
// generated by scripts/make_stroke_fonts.py). Only stroke_fonts.cpp reads them.
#pragma once

#include <array>
#include <cstdint>

namespace vantel {{

extern const std::array<std::int16_t, 256> kSimpleCharacters;
extern const std::array<std::int16_t, 132> kSimpleVariants;
extern const std::array<std::uint16_t, {len(simple_words)}> kSimpleStrokes;

extern const std::array<std::int16_t, 7> kProportionalWordBase;
extern const std::array<std::int16_t, {len(starts)}> kProportionalStarts;
extern const std::array<std::int16_t, {len(advances)}> kProportionalAdvances;
extern const std::array<std::int16_t, {len(vstarts)}> kProportionalVariantStarts;
extern const std::array<std::int16_t, {len(vadvs)}> kProportionalVariantAdvances;
extern const std::array<std::uint16_t, {len(words)}> kProportionalStrokes;

}}  // namespace vantel
''')


if __name__ == "__main__":
    main()
