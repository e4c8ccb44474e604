#!/usr/bin/python3
"""Builds QuillGlyphs, Horion's glyph font, from Debian's Noto fonts (fonts-noto-core, OFL).

Usage: build_glyph_font.py OUT.ttf

Every glyph code c of the program sits at U+F000 + c, because several codes are control or
soft-hyphen points that text shaping would drop; the digits, the blank, "-", "." and ":" sit at
their ASCII places (and at U+F000 + their code as well), so that numbers can be written in the
font. A glyph with a standard Unicode character sits at that character as well (STANDARD), so
that a report the program wrote with standard characters shows the program's own glyphs where
the font is installed. Most glyphs are Noto's own
outlines; the few symbols with no Unicode form are composed here from Noto outlines and strokes.
"""
import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import DecomposingRecordingPen, RecordingPen
from fontTools.pens.reverseContourPen import ReverseContourPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

NOTO = "/usr/share/fonts/truetype/noto/"
SOURCES = {
    "sym": "NotoSansSymbols-Regular.ttf",
    "sym2": "NotoSansSymbols2-Regular.ttf",
    "math": "NotoSansMath-Regular.ttf",
    "sans": "NotoSans-Regular.ttf",
}
FAMILY = "QuillGlyphs"
PS_NAME = "QuillGlyphs-Regular"
PUA = 0xF000
BEARING = 50

# The standard character of each code that has one: the table the program writes its reports
# and copies with (platform/GlyphCharacters.cpp), which a test holds this font to. Capricorn's
# character draws its European form (201).
STANDARD = {
    192: 0x2648, 193: 0x2649, 194: 0x264A, 195: 0x264B, 196: 0x264C, 197: 0x264D,
    198: 0x264E, 199: 0x264F, 200: 0x2650, 201: 0x2651, 202: 0x2652, 203: 0x2653,
    208: 0x2609, 209: 0x263D, 210: 0x263F, 211: 0x2640, 212: 0x2642, 213: 0x2643,
    214: 0x2644, 215: 0x2645, 216: 0x2646, 217: 0x2647, 187: 0x260A, 189: 0x260B,
    190: 0x2297, 221: 0x26B7, 220: 0x26B3, 227: 0x26B4, 224: 0x26B5, 229: 0x26B6,
    173: 0x00B0, 174: 0x2032, 204: 0x211E,
}


class Shape:
    """An outline as recorded pen calls, in units of a 1000-unit em."""

    def __init__(self, ops=None):
        self.ops = list(ops or [])

    def __add__(self, other):
        return Shape(self.ops + other.ops)

    def transformed(self, matrix):
        pen = RecordingPen()
        target = TransformPen(pen, matrix)
        a, b, c, d = matrix[:4]
        # A mirroring transform reverses every contour; turn them back so outer contours
        # stay clockwise and counters stay counter-clockwise.
        if a * d - b * c < 0:
            target = ReverseContourPen(target)
        self.replay(target)
        return Shape(pen.value)

    def moved(self, dx, dy):
        return self.transformed((1, 0, 0, 1, dx, dy))

    def scaled(self, sx, sy=None, cx=0, cy=0):
        sy = sx if sy is None else sy
        return self.transformed((sx, 0, 0, sy, cx - sx * cx, cy - sy * cy))

    def replay(self, pen):
        for op, args in self.ops:
            getattr(pen, op)(*args)

    def bounds(self):
        pen = BoundsPen(None)
        self.replay(pen)
        return pen.bounds


def without_spurs(ops):
    """The outline without the tiny loops a few Noto glyphs carry at their terminals (Ceres has a
    wedge and a barb that show as specks at large sizes): a short detour that comes back to the
    point it left, and a contour too small to see."""
    contours, current = [], []
    for op, args in ops:
        current.append((op, args))
        if op in ("closePath", "endPath"):
            contours.append(current)
            current = []
    kept = []
    for contour in contours:
        segments = contour[1:-1]
        ends = [contour[0][1][-1]] + [args[-1] for _, args in segments]
        i = 0
        while i < len(ends):
            for j in range(min(len(ends) - 1, i + 4), i + 1, -1):
                # A contour that ends where it began is closed, not a detour.
                if ends[j] == ends[i] and not (i == 0 and j == len(ends) - 1):
                    del segments[i:j]
                    del ends[i + 1:j + 1]
                    break
            i += 1
        points = [contour[0][1][-1]] + [p for _, args in segments for p in args]
        area = abs(sum(points[k][0] * points[k - 1][1] - points[k - 1][0] * points[k][1]
                       for k in range(len(points)))) / 2
        if area >= 400:
            kept += [contour[0]] + segments + [contour[-1]]
    return kept


class Sources:
    def __init__(self):
        for name in SOURCES.values():
            if not os.path.exists(NOTO + name):
                raise SystemExit(f"{NOTO + name} is missing: install fonts-noto-core")
        self.fonts = {key: TTFont(NOTO + name, lazy=True) for key, name in SOURCES.items()}
        self.cmaps = {key: font.getBestCmap() for key, font in self.fonts.items()}
        self.sets = {key: font.getGlyphSet() for key, font in self.fonts.items()}

    def shape(self, key, char):
        cmap = self.cmaps[key]
        if ord(char) not in cmap:
            raise SystemExit(f"{SOURCES[key]} has no U+{ord(char):04X}")
        glyph_set = self.sets[key]
        pen = DecomposingRecordingPen(glyph_set)
        glyph_set[cmap[ord(char)]].draw(pen)
        return Shape(without_spurs(pen.value))

    def advance(self, key, char):
        return self.sets[key][self.cmaps[key][ord(char)]].width


# Strokes and rings, drawn clockwise (outer) so that the winding matches TrueType's rule.

def polygon(points):
    pen = RecordingPen()
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()
    return Shape(pen.value)


def stroke(x0, y0, x1, y1, width):
    """A straight stroke of the given width from (x0, y0) to (x1, y1)."""
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
    pts = [(x0 - nx, y0 - ny), (x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny)]
    # Keep the contour clockwise whichever way the stroke runs.
    area = sum(pts[i][0] * pts[(i + 1) % 4][1] - pts[(i + 1) % 4][0] * pts[i][1] for i in range(4))
    if area > 0:
        pts.reverse()
    return polygon([(round(x), round(y)) for x, y in pts])


def circle_contour(pen, cx, cy, r, clockwise):
    steps = 16
    off = r / math.cos(math.pi / steps)
    sign = -1 if clockwise else 1
    angle = lambda k: sign * 2 * math.pi * k / steps
    pen.moveTo((round(cx + r), round(cy)))
    for k in range(steps):
        a_mid = (angle(k) + angle(k + 1)) / 2
        ctrl = (round(cx + off * math.cos(a_mid)), round(cy + off * math.sin(a_mid)))
        end = (round(cx + r * math.cos(angle(k + 1))), round(cy + r * math.sin(angle(k + 1))))
        pen.qCurveTo(ctrl, end)
    pen.closePath()


def ring(cx, cy, r, width):
    pen = RecordingPen()
    circle_contour(pen, cx, cy, r, True)
    circle_contour(pen, cx, cy, r - width, False)
    return Shape(pen.value)


def disc(cx, cy, r):
    pen = RecordingPen()
    circle_contour(pen, cx, cy, r, True)
    return Shape(pen.value)


# The lots share one ring, of the size and weight of Noto Sans Math's circled times (Fortune).
LOT_CX, LOT_CY, LOT_R, LOT_W = 370, 280, 330, 48


def lot_ring():
    return ring(LOT_CX, LOT_CY, LOT_R, LOT_W)


def lot_of_spirit():
    # A ring crossed by one upright stroke.
    inner = LOT_R - LOT_W
    return lot_ring() + stroke(LOT_CX, LOT_CY - inner, LOT_CX, LOT_CY + inner, LOT_W)


def lot_of_exaltation():
    # A ring round an upward arrow: the exalted rises.
    inner = LOT_R - LOT_W
    top = LOT_CY + inner
    shaft = stroke(LOT_CX, LOT_CY - inner, LOT_CX, top - 10, LOT_W)
    head_y = top - 150
    left = stroke(LOT_CX - 130, head_y, LOT_CX + 12, top - 20, LOT_W)
    right = stroke(LOT_CX - 12, top - 20, LOT_CX + 130, head_y, LOT_W)
    return lot_ring() + shaft + left + right


def lot_of_basis():
    # A ring round an upturned T: the ground the chart stands on.
    inner = LOT_R - LOT_W
    base_y = LOT_CY - 110
    half = math.sqrt(inner * inner - (base_y - LOT_CY - LOT_W / 2) ** 2)
    bar = stroke(LOT_CX - half, base_y, LOT_CX + half, base_y, LOT_W)
    stem = stroke(LOT_CX, base_y, LOT_CX, LOT_CY + inner, LOT_W)
    return lot_ring() + bar + stem


def letters(src, text, gap=-20):
    """Noto Sans letters set side by side, as one shape."""
    shape, x = Shape(), 0
    for ch in text:
        shape = shape + src.shape("sans", ch).moved(x, 0)
        x += src.advance("sans", ch) + gap
    return shape


def arc(cx, cy, rx, ry, start, end, steps=24):
    """Points of an elliptic arc from angle start to end (degrees, counter-clockwise when end > start)."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * k / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * k / steps))) for k in range(steps + 1)]


def pen_line(points, width):
    """A stroke of the given width along a polyline of closely spaced points, as one contour."""
    left, right = [], []
    for i, (x, y) in enumerate(points):
        x0, y0 = points[max(i - 1, 0)]
        x1, y1 = points[min(i + 1, len(points) - 1)]
        length = math.hypot(x1 - x0, y1 - y0)
        nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
        left.append((x + nx, y + ny))
        right.append((x - nx, y - ny))
    pts = left + right[::-1]
    area = sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
               for i in range(len(pts)))
    if area > 0:
        pts.reverse()
    return polygon([(round(x), round(y)) for x, y in pts])


SIGN_W = 56  # the stroke weight of Noto Sans Symbols's zodiac


def capricorn_second_form():
    # The other common form of Capricorn, a V with an S hanging from its right arm ("VS"),
    # at the zodiac's stroke weight; the S runs on below the line like the other form's tail.
    w = SIGN_W
    v_left = stroke(70, 715, 250, 40, w)
    v_right = stroke(250, 40, 420, 715, w)
    upper = arc(445, 270, 110, 125, 15, 270, 30)    # over the top and down the left
    lower = arc(445, -5, 115, 150, 90, -155, 36)[1:]  # round the right and back under the line
    return v_left + v_right + pen_line(upper + lower, w)


def planet_sized(shape):
    """Noto Sans Symbols 2 draws the hypothetical points taller than the planets and deep below
    the line; bring them to the planets' height and middle so that they sit among them."""
    _, y_min, _, y_max = shape.bounds()
    height, middle = 800, 365
    scale = min(1.0, height / (y_max - y_min))
    return shape.scaled(scale).moved(0, middle - scale * (y_min + y_max) / 2)


def sign_sized(shape):
    """Noto Sans Symbols draws the zodiac nearly a full em high, some signs deep below the line;
    a wheel's sign band is a little wider than the sign font's pixel size, so bring each sign
    within a smaller square and put its middle on the middle of the line (350, halfway between
    ascent and descent): a sign centred on its place in the band then fits inside it."""
    x_min, y_min, x_max, y_max = shape.bounds()
    side, middle = 680, 350
    scale = min(1.0, side / max(x_max - x_min, y_max - y_min))
    return shape.scaled(scale).moved(0, middle - scale * (y_min + y_max) / 2)


def build_glyphs(src):
    """(code, shape) of every glyph of the code table."""
    sym = lambda ch: src.shape("sym", ch)
    sym2 = lambda ch: src.shape("sym2", ch)
    glyphs = []
    signs = "\u2648\u2649\u264a\u264b\u264c\u264d\u264e\u264f\u2650\u2651\u2652\u2653"
    for i, ch in enumerate(signs):
        glyphs.append((192 + i, sign_sized(sym(ch))))
    glyphs.append((143, sign_sized(capricorn_second_form())))
    planets = [(208, sym2("\u2609")), (209, sym("\u263d")), (210, sym("\u263f")), (211, sym("\u2640")),
               (212, sym("\u2642")), (213, sym("\u2643")), (214, sym("\u2644")), (215, sym("\u2645")),
               (216, sym("\u2646")), (217, sym("\u2647"))]
    glyphs += planets
    glyphs += [(187, sym("\u260a")), (189, sym("\u260b"))]
    glyphs += [(190, src.shape("math", "\u2297")), (182, lot_of_spirit()), (184, lot_of_exaltation()),
               (183, lot_of_basis())]
    glyphs += [(221, sym("\u26b7")), (220, sym("\u26b3")), (227, sym("\u26b4")), (224, sym("\u26b5")),
               (229, sym("\u26b6"))]
    uranian = {222: "\u2be0", 223: "\u2be1", 231: "\u2be2", 225: "\u2be3", 219: "\u2be4",
               218: "\u2be5", 230: "\u2be6", 228: "\u2be7", 185: "\u2bd7"}
    for code, ch in uranian.items():
        glyphs.append((code, planet_sized(sym2(ch))))
    # The angles as their usual abbreviations, a little smaller than text so that they sit
    # among the planets.
    glyphs.append((175, letters(src, "As").scaled(0.8)))
    glyphs.append((176, letters(src, "Mc").scaled(0.8)))
    glyphs += [(173, src.shape("sans", "\u00b0")), (174, src.shape("sans", "\u2032")),
               (204, src.shape("sans", "\u211e"))]
    return glyphs


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: build_glyph_font.py OUT.ttf")
    src = Sources()
    order = [".notdef", "space"]
    outlines = {".notdef": Shape(), "space": Shape()}
    metrics = {".notdef": (500, 0), "space": (src.advance("sans", " "), 0)}
    cmap = {0x20: "space", PUA + 0x20: "space"}
    # Digits and the number punctuation keep their ASCII places and Noto Sans's outlines.
    for ch in "0123456789-.:":
        name = f"ascii{ord(ch):02X}"
        order.append(name)
        outlines[name] = src.shape("sans", ch)
        metrics[name] = (src.advance("sans", ch), outlines[name].bounds()[0])
        cmap[ord(ch)] = cmap[PUA + ord(ch)] = name
    for code, shape in build_glyphs(src):
        x_min, _, x_max, _ = shape.bounds()
        placed = shape.moved(BEARING - x_min, 0)
        name = f"code{code:03d}"
        order.append(name)
        outlines[name] = placed
        metrics[name] = (round(x_max - x_min) + 2 * BEARING, BEARING)
        cmap[PUA + code] = name
    # Each standard character draws a glyph of its own that only refers to the code's outline:
    # the hinter takes a glyph's manner from the characters that map to it (the degree sign
    # would be hinted as a Latin letter), so the code's own glyph keeps the one character it had
    # and draws as it did.
    components = {}
    for code, char in sorted(STANDARD.items()):
        name = f"uni{char:04X}"
        order.append(name)
        components[name] = f"code{code:03d}"
        metrics[name] = metrics[f"code{code:03d}"]
        cmap[char] = name

    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    glyf = {}
    for name in order:
        pen = TTGlyphPen(glyf)
        if name in components:
            pen.addComponent(components[name], (1, 0, 0, 1, 0, 0))
        else:
            outlines[name].replay(pen)
        glyf[name] = pen.glyph()
    fb.setupGlyf(glyf)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=1000, descent=-300)
    fb.setupNameTable({
        "copyright": "Copyright 2010, 2012-2020 Google Inc.; 2015-2020 Google LLC (Noto fonts)",
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": f"Horion;{PS_NAME}",
        "fullName": f"{FAMILY} Regular",
        "version": "Version 1.000",
        "psName": PS_NAME,
        "licenseDescription": "This Font Software is licensed under the SIL Open Font License, Version 1.1.",
        "licenseInfoURL": "https://openfontlicense.org",
    })
    fb.setupOS2(sTypoAscender=1000, sTypoDescender=-300, sTypoLineGap=0, usWinAscent=1000,
                usWinDescent=300, usWeightClass=400, fsSelection=0x40, achVendID="HRIO",
                # Basic Latin, Latin-1 (the degree sign), General Punctuation (the prime),
                # Letterlike Symbols, Mathematical Operators, Miscellaneous Symbols, Private Use.
                ulUnicodeRange1=1 | 1 << 1 | 1 << 31,
                ulUnicodeRange2=1 << 5 | 1 << 6 | 1 << 14 | 1 << 28, ulCodePageRange1=1)
    fb.setupPost()
    head = fb.font["head"]
    head.fontRevision = 1.0
    # The same sources give the same bytes, so that the program's copy is only rewritten when
    # the font really changes.
    head.created = head.modified = 3_850_070_400  # 2026-01-01, in seconds since 1904
    fb.font.recalcTimestamp = False
    # Written whole, so that a failed build leaves no half font for the next one to take.
    out = sys.argv[1]
    fb.save(out + ".tmp")
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
