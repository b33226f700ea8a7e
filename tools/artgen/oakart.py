"""Oakwarden art kit: palette, outline and shading rules, and shape helpers shared by every generator.

Style in one paragraph (docs/art.md has the reasons): flat vector shapes, one bold warm-dark outline
(INK), light from the top left -- every filled shape gets a lighter crescent on its upper-left edge
and a darker one on its lower-right edge -- and a warm fantasy-forest palette. 100 px = 1 world unit.
"""
import math
import os

# --- Palette -----------------------------------------------------------------------------------
INK = "#2a1a12"          # every outline; a warm near-black, never pure black
LIGHT_TINT = "#fff4d6"   # highlights lean warm (sunlight through leaves)
SHADE_TINT = "#3b2140"   # shadows lean cool violet, so colours stay rich instead of muddy

PALETTE = {
    "wood": "#b8783f", "wood_dark": "#7a4a24", "wood_light": "#dba46a",
    "parchment": "#f4e4c1", "parchment_dark": "#dcc393",
    "leaf": "#6cae3c", "leaf_dark": "#3e7a22", "leaf_light": "#b5dc74",
    "gold": "#f5b72c", "gold_light": "#ffe38a", "gold_dark": "#b8740f",
    "ember": "#ee7d2b", "ember_dark": "#b0491a",
    "red": "#d9483b", "red_dark": "#962a24",
    "sky": "#4aa8e0", "sky_dark": "#2a6aa8", "sky_light": "#a9dcf5",
    "purple": "#9a62d3", "purple_dark": "#5a3490", "purple_light": "#cfa9f0",
    "stone": "#aaa49a", "stone_dark": "#6e6962", "stone_light": "#d6d1c7",
    "night": "#27324f", "cream": "#fff7e0", "white": "#ffffff",
}

# Quality bands, 1 (lowest) to 5 (highest): stone, leaf, sky, mystic, sun.
BANDS = {
    1: {"name": "stone", "base": "#a8a39b", "dark": "#6b665f", "light": "#dcd7cd", "gem": "#d6d1c7"},
    2: {"name": "leaf", "base": "#63ad3a", "dark": "#2f6e1d", "light": "#b4e07a", "gem": "#9be05a"},
    3: {"name": "sky", "base": "#3f9ede", "dark": "#1f5c9e", "light": "#9fd8f7", "gem": "#7fd0ff"},
    4: {"name": "mystic", "base": "#9558d0", "dark": "#54298c", "light": "#d2acf3", "gem": "#e08cff"},
    5: {"name": "sun", "base": "#f4ae22", "dark": "#b0660c", "light": "#ffe68c", "gem": "#ff5a3c"},
}

# Outline widths in pixels of the final sprite.
OUTLINE_LARGE = 4.0   # panels, buttons, frames, hero cards
OUTLINE_SMALL = 3.0   # icons up to about half a unit


def mix(a, b, t):
    """Blend two #rrggbb colours; t = 0 gives a, 1 gives b."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def lighter(c, t=0.38):
    return mix(c, LIGHT_TINT, t)


def darker(c, t=0.3):
    return mix(c, SHADE_TINT, t)


def f(v):
    """Compact number for SVG text."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# --- Paths ---------------------------------------------------------------------------------------
def rect(x, y, w, h, r=0):
    r = min(r, w / 2, h / 2)
    if r <= 0:
        return f"M{f(x)} {f(y)}H{f(x + w)}V{f(y + h)}H{f(x)}Z"
    return (f"M{f(x + r)} {f(y)}H{f(x + w - r)}A{f(r)} {f(r)} 0 0 1 {f(x + w)} {f(y + r)}"
            f"V{f(y + h - r)}A{f(r)} {f(r)} 0 0 1 {f(x + w - r)} {f(y + h)}H{f(x + r)}"
            f"A{f(r)} {f(r)} 0 0 1 {f(x)} {f(y + h - r)}V{f(y + r)}A{f(r)} {f(r)} 0 0 1 {f(x + r)} {f(y)}Z")


def ellipse(cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    return (f"M{f(cx - rx)} {f(cy)}A{f(rx)} {f(ry)} 0 1 0 {f(cx + rx)} {f(cy)}"
            f"A{f(rx)} {f(ry)} 0 1 0 {f(cx - rx)} {f(cy)}Z")


def poly(points, closed=True):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points)
    return d + ("Z" if closed else "")


def smooth(points, closed=True, tension=1.0):
    """A Catmull-Rom curve through the points, as cubic Beziers: organic shapes from a few points."""
    n = len(points)
    pts = list(points)
    d = f"M{f(pts[0][0])} {f(pts[0][1])}"
    count = n if closed else n - 1
    for i in range(count):
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d += f"C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}"
    return d + ("Z" if closed else "")


def star(cx, cy, r_out, r_in, points=5, rotation=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def rounded_star(cx, cy, r_out, r_in, points=5, rotation=-90, round_=0.18):
    """A star whose tips are slightly rounded (friendlier, reads better small)."""
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = ""
    n = len(pts)
    for i in range(n):
        p, q, nxt = pts[i - 1], pts[i], pts[(i + 1) % n]
        a = (q[0] + (p[0] - q[0]) * round_, q[1] + (p[1] - q[1]) * round_)
        b = (q[0] + (nxt[0] - q[0]) * round_, q[1] + (nxt[1] - q[1]) * round_)
        d += ("M" if i == 0 else "L") + f"{f(a[0])} {f(a[1])}Q{f(q[0])} {f(q[1])} {f(b[0])} {f(b[1])}"
    return d + "Z"


def translate_path_points(points, dx, dy, sx=1.0, sy=1.0):
    return [(x * sx + dx, y * sy + dy) for x, y in points]


def mirror(points, axis_x):
    """Mirror points about a vertical line (for symmetric faces and helmets)."""
    return [(2 * axis_x - x, y) for x, y in points]


# --- Documents -----------------------------------------------------------------------------------
class Svg:
    """One sprite. Ids are prefixed with the sprite key so sheets can inline many sprites at once."""

    def __init__(self, key, w, h, pivot=None):
        self.key, self.w, self.h, self.pivot = key, w, h, pivot
        self.defs, self.body, self._n = [], [], 0

    def uid(self, kind="s"):
        self._n += 1
        return f"{self.key}-{kind}{self._n}"

    def add(self, markup):
        self.body.append(markup)
        return self

    def fill(self, d, color, extra=""):
        return self.add(f'<path d="{d}" fill="{color}"{extra}/>')

    def stroke(self, d, color=INK, width=OUTLINE_LARGE, extra=""):
        return self.add(f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{f(width)}" '
                        f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')

    def line(self, d, color, width, outline=OUTLINE_SMALL, ink=INK):
        """A stroked line with its own dark outline (strings, hair strands, staffs)."""
        self.stroke(d, ink, width + 2 * outline)
        return self.stroke(d, color, width)

    def shape(self, d, base, ow=OUTLINE_LARGE, light=None, shade=None, k=None, hl=None, ink=INK,
              outline=True, flat=False, evenodd=False):
        """A filled shape in the house style: base colour, a darker lower-right crescent, a lighter
        upper-left crescent, then the outline. k and hl are the crescent widths in pixels."""
        light = lighter(base) if light is None else light
        shade = darker(base) if shade is None else shade
        rule = ' fill-rule="evenodd" clip-rule="evenodd"' if evenodd else ""
        if flat:
            self.fill(d, base, rule)
        else:
            k = ow * 1.6 if k is None else k
            hl = ow * 0.9 if hl is None else hl
            sid, clip, up = self.uid("p"), self.uid("c"), self.uid("u")
            self.defs.append(f'<path id="{sid}" d="{d}"{rule}/>')
            self.defs.append(f'<clipPath id="{clip}"><use href="#{sid}"/></clipPath>')
            self.defs.append(f'<clipPath id="{up}"><use href="#{sid}" transform="translate({f(-k)} {f(-k)})"/></clipPath>')
            self.add(f'<g clip-path="url(#{clip})"><use href="#{sid}" fill="{shade}"/>'
                     f'<g clip-path="url(#{up})"><use href="#{sid}" fill="{light}"/>'
                     f'<use href="#{sid}" fill="{base}" transform="translate({f(hl)} {f(hl)})"/></g></g>')
        if outline and ow > 0:
            self.stroke(d, ink, ow)
        return self

    def group(self, markup, transform=None, extra=""):
        t = f' transform="{transform}"' if transform else ""
        return self.add(f"<g{t}{extra}>{markup}</g>")

    def begin_clip(self, d):
        cid = self.uid("k")
        self.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        self.add(f'<g clip-path="url(#{cid})">')
        return self

    def end(self):
        return self.add("</g>")

    def begin(self, transform):
        return self.add(f'<g transform="{transform}">')

    def linear_gradient(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        s = "".join(f'<stop offset="{f(o)}" stop-color="{c}"/>' for o, c in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">{s}</linearGradient>')
        return f"url(#{gid})"

    def radial_gradient(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("g")
        s = "".join(f'<stop offset="{f(o)}" stop-color="{c}" stop-opacity="{f(a)}"/>' for o, c, a in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}">{s}</radialGradient>')
        return f"url(#{gid})"

    def text(self):
        pivot = f' data-pivot="{f(self.pivot[0])} {f(self.pivot[1])}"' if self.pivot else ""
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        body = "\n".join(self.body)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}"{pivot}>\n'
                f"<!-- Generated by tools/artgen; edit the generator, not this file. -->\n"
                f"{defs}\n{body}\n</svg>\n")

    def inner(self):
        """The sprite's content, for inlining into a preview sheet."""
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return defs + "".join(self.body)


ART_ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art"))


def write(svg, folder):
    path = os.path.join(ART_ROOT, folder, svg.key + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(svg.text())
    return path


# --- Path lettering -------------------------------------------------------------------------------
# A tiny stroke alphabet for the few sprites that are labels themselves ("x1", "x2", "AUTO", "ON",
# "OFF"); no fonts are needed at cook time. Coordinates on a 0..10 wide, 0..14 tall cell.
GLYPHS = {
    "x": (8, ["M1 5L7 13", "M7 5L1 13"]),
    "1": (6, ["M1 4L4 1V13", "M1 13H6"]),
    "2": (9, ["M1 4C1 0 8 0 8 4C8 7 3 9 1 13H8.5"]),
    "A": (10, ["M1 13L5 1L9 13", "M2.6 9H7.4"]),
    "U": (9, ["M1 1V9C1 14 8 14 8 9V1"]),
    "T": (9, ["M0.5 1H8.5", "M4.5 1V13"]),
    "O": (10, ["M5 1C0 1 0 13 5 13C10 13 10 1 5 1Z"]),
    "N": (9, ["M1 13V1L8 13V1"]),
    "F": (8, ["M7 1H1V13", "M1 7H6"]),
}


def lettering(svg, text, x, y, height, fill="#ffffff", ink=INK, weight=None, spacing=1.0):
    """Draws text with the stroke alphabet; x, y is the top-left, height the cap height in px."""
    s = height / 14.0
    weight = height * 0.22 if weight is None else weight
    cx = x
    paths = []
    for ch in text:
        adv, strokes = GLYPHS[ch]
        for d in strokes:
            paths.append((d, f"translate({f(cx)} {f(y)}) scale({f(s)})"))
        cx += (adv + spacing) * s
    for d, t in paths:
        svg.add(f'<path d="{d}" transform="{t}" fill="none" stroke="{ink}" stroke-width="{f((weight + 2 * OUTLINE_SMALL) / s)}" '
                f'stroke-linecap="round" stroke-linejoin="round"/>')
    for d, t in paths:
        svg.add(f'<path d="{d}" transform="{t}" fill="none" stroke="{fill}" stroke-width="{f(weight / s)}" '
                f'stroke-linecap="round" stroke-linejoin="round"/>')
    return cx - x


def lettering_width(text, height, spacing=1.0):
    s = height / 14.0
    return sum((GLYPHS[ch][0] + spacing) * s for ch in text) - spacing * s
