"""Painters of the enemies' body parts, in the house style (flat shapes, ink outline, light from the
top left). Every part is drawn around its joint, in sprite pixels (100 px = 1 unit), y down:

  head    the neck (bottom centre)      torso   the hip (bottom centre), drawn upwards
  arm     the shoulder, hanging down    leg     the hip joint, the sole at (0, L)
  weapon  the grip; blades run down from it (along the arm), staffs too, bows lie across it
  shield  its centre

Enemies face left (towards smaller x): faces, toes and noses point to -x.
"""
import math

from oakart import INK, Svg, darker, ellipse, f, lighter, mix, poly, rect, smooth, star

OW = 2.2   # outline of the small parts
OWB = 2.8  # outline of big parts (dragons, ogres)


class Part(Svg):
    """A sprite whose joint is at (jx, jy) of a w x h canvas; drawing is done around (0, 0)."""

    def __init__(self, key, w, h, jx, jy):
        super().__init__(key, int(math.ceil(w)), int(math.ceil(h)), (jx / w, (h - jy) / h))
        self.begin(f"translate({f(jx)} {f(jy)})")
        self._closed = False

    def text(self):
        if not self._closed:
            self.end()
            self._closed = True
        return super().text()

    def paint(self, d, base, ow=OW, **kw):
        return self.shape(d, base, ow=ow, k=kw.pop("k", 2.6), hl=kw.pop("hl", 1.4), **kw)


def capsule(x0, y0, x1, y1, r0, r1=None):
    """A rounded limb from (x0, y0) to (x1, y1), radius r0 at the start and r1 at the end."""
    r1 = r0 if r1 is None else r1
    a = math.atan2(y1 - y0, x1 - x0)
    nx, ny = -math.sin(a), math.cos(a)
    pts = [(x0 + nx * r0, y0 + ny * r0), (x1 + nx * r1, y1 + ny * r1)]
    d = f"M{f(pts[0][0])} {f(pts[0][1])}L{f(pts[1][0])} {f(pts[1][1])}"
    d += f"A{f(r1)} {f(r1)} 0 0 0 {f(x1 - nx * r1)} {f(y1 - ny * r1)}"
    d += f"L{f(x0 - nx * r0)} {f(y0 - ny * r0)}A{f(r0)} {f(r0)} 0 0 0 {f(pts[0][0])} {f(pts[0][1])}Z"
    return d


# --- Faces -----------------------------------------------------------------------------------------
def eye(s, x, y, r, iris="#2a1a12", white="#fff6dc", angry=0.6, skin=None, glow=None):
    """A side-view eye looking left; `angry` lowers a brow over its front."""
    if glow:
        s.fill(ellipse(x, y, r * 1.5), glow, ' fill-opacity="0.35"')
        s.shape(ellipse(x, y, r, r * 0.8), glow, ow=1.4, flat=True)
        s.fill(ellipse(x - r * 0.2, y - r * 0.15, r * 0.35), "#ffffff")
        return
    s.shape(ellipse(x, y, r, r * 0.9), white, ow=1.4, flat=True)
    s.fill(ellipse(x - r * 0.35, y + r * 0.05, r * 0.55), iris)
    s.fill(ellipse(x - r * 0.55, y - r * 0.25, r * 0.22), "#ffffff")
    if angry and skin:
        s.shape(poly([(x - r * 1.3, y - r * (0.5 + angry * 0.5)), (x + r * 1.2, y - r * 1.25),
                      (x + r * 1.3, y - r * 0.9), (x - r * 1.2, y - r * 0.25 + angry * 0.2)]),
                darker(skin, 0.35), ow=1.4, flat=True)


def mouth(s, x0, y, x1, teeth=0, tusk=0, skin="#888888"):
    s.stroke(f"M{f(x0)} {f(y)}Q{f((x0 + x1) / 2)} {f(y + 2)} {f(x1)} {f(y - 1)}", INK, 1.6)
    for i in range(teeth):
        tx = x0 + (i + 0.5) * (x1 - x0) / max(teeth, 1)
        s.shape(poly([(tx - 1.6, y), (tx + 1.6, y), (tx, y + 3.2)]), "#fff6dc", ow=1, flat=True)
    if tusk:
        tx = x0 + 2
        s.shape(smooth([(tx - 1.5, y + 1), (tx - 3, y - tusk * 0.6), (tx - 1, y - tusk), (tx + 2, y + 1)]),
                "#f4ead0", ow=1.3, k=1.2, hl=0.6)


# --- Heads (neck at 0, 0; the head sits above, the face looks left) --------------------------------------
def head_goblin(s, skin, size, gear=None, gear_col=None):
    r = size / 2
    cy = -r * 0.95
    # the ear sweeps back and up
    s.paint(smooth([(r * 0.2, cy - r * 0.15), (r * 1.55, cy - r * 0.75), (r * 1.2, cy - r * 0.05),
                   (r * 0.45, cy + r * 0.35)]), skin)
    s.fill(smooth([(r * 0.5, cy - r * 0.05), (r * 1.25, cy - r * 0.5), (r * 1.05, cy - r * 0.05)]), darker(skin, 0.35))
    s.paint(ellipse(0, cy, r, r * 0.88), skin)
    s.paint(smooth([(-r * 0.7, cy - r * 0.1), (-r * 1.45, cy + r * 0.2), (-r * 0.75, cy + r * 0.42)]), skin)
    eye(s, -r * 0.42, cy - r * 0.12, r * 0.3, iris="#d9483b", skin=skin)
    mouth(s, -r * 0.75, cy + r * 0.55, -r * 0.05, teeth=2, skin=skin)
    _head_gear(s, gear, gear_col, r, cy)


def head_orc(s, skin, size, gear=None, gear_col=None):
    r = size / 2
    cy = -r * 0.92
    s.paint(smooth([(r * 0.45, cy - r * 0.2), (r * 1.15, cy - r * 0.55), (r * 0.95, cy + r * 0.05)]), skin)
    s.paint(smooth([(-r * 0.2, cy - r), (r * 0.75, cy - r * 0.8), (r * 0.95, cy + r * 0.1), (r * 0.55, cy + r * 0.85),
                   (-r * 0.55, cy + r * 0.95), (-r * 1.05, cy + r * 0.5), (-r * 0.95, cy - r * 0.35)]), skin)
    s.shape(poly([(-r * 1.05, cy - r * 0.38), (-r * 0.1, cy - r * 0.55), (-r * 0.05, cy - r * 0.3),
                  (-r * 0.95, cy - r * 0.12)]), darker(skin, 0.4), ow=1.4, flat=True)
    eye(s, -r * 0.55, cy - r * 0.05, r * 0.2, iris="#f5b72c", white="#fff0a8", angry=0, skin=skin)
    s.paint(ellipse(-r * 0.98, cy + r * 0.15, r * 0.22, r * 0.2), darker(skin, 0.15))
    mouth(s, -r * 0.95, cy + r * 0.55, -r * 0.2, tusk=r * 0.5, skin=skin)
    _head_gear(s, gear, gear_col, r, cy)


def head_troll(s, skin, size, gear=None, gear_col=None):
    r = size / 2
    cy = -r * 0.9
    s.paint(smooth([(r * 0.3, cy - r * 0.1), (r * 1.9, cy - r * 0.2), (r * 0.7, cy + r * 0.3)]), skin)
    s.paint(ellipse(0, cy, r * 0.95, r), skin)
    s.paint(smooth([(-r * 0.6, cy - r * 0.15), (-r * 1.5, cy + r * 0.45), (-r * 1.2, cy + r * 0.75),
                   (-r * 0.6, cy + r * 0.35)]), skin)
    eye(s, -r * 0.4, cy - r * 0.25, r * 0.22, iris="#d9483b", skin=skin)
    mouth(s, -r * 0.9, cy + r * 0.65, -r * 0.1, tusk=r * 0.45, skin=skin)
    if gear != "hood":
        s.paint(smooth([(-r * 0.3, cy - r * 0.9), (r * 0.1, cy - r * 1.55), (r * 0.4, cy - r * 1.0),
                       (r * 0.8, cy - r * 1.35), (r * 0.75, cy - r * 0.6)]), gear_col or "#d9483b")
    _head_gear(s, gear, gear_col, r, cy)


def head_ogre(s, skin, size, gear=None, gear_col=None):
    r = size / 2
    cy = -r * 0.85
    s.paint(smooth([(-r * 0.4, cy - r * 0.85), (r * 0.7, cy - r * 0.8), (r, cy + r * 0.2), (r * 0.7, cy + r),
                   (-r * 0.8, cy + r * 1.05), (-r * 1.15, cy + r * 0.4), (-r * 0.9, cy - r * 0.4)]), skin)
    s.paint(ellipse(r * 0.72, cy - r * 0.1, r * 0.22, r * 0.3), darker(skin, 0.1))
    eye(s, -r * 0.5, cy - r * 0.2, r * 0.16, iris="#2a1a12", skin=skin, angry=0.9)
    s.paint(smooth([(-r * 0.85, cy - r * 0.1), (-r * 1.3, cy + r * 0.2), (-r * 0.85, cy + r * 0.35)]), darker(skin, 0.1))
    mouth(s, -r * 1.0, cy + r * 0.7, -r * 0.2, teeth=3, skin=skin)
    _head_gear(s, gear, gear_col, r, cy)


def head_fair(s, skin, size, hair, gear=None, gear_col=None, long_hair=False, nose=0.0):
    """Elves, witches and people: a rounder face, a pointed ear for elves (gear 'elf')."""
    r = size / 2
    cy = -r * 0.95
    if long_hair:
        s.paint(smooth([(r * 0.2, cy - r * 0.9), (r * 1.05, cy - r * 0.2), (r * 1.1, cy + r * 1.3),
                       (r * 0.55, cy + r * 1.55), (r * 0.3, cy + r * 0.4)]), hair)
    s.paint(ellipse(0, cy, r * 0.9, r), skin)
    if nose:
        s.paint(smooth([(-r * 0.65, cy - r * 0.15), (-r * (0.9 + nose), cy + r * 0.35), (-r * 0.6, cy + r * 0.3)]), skin)
    if gear in ("elf", "elfhood"):
        s.paint(smooth([(r * 0.2, cy), (r * 1.45, cy - r * 0.75), (r * 0.55, cy + r * 0.3)]), skin)
    eye(s, -r * 0.42, cy - r * 0.05, r * 0.24, iris="#3f9ede" if gear in ("elf", "elfhood") else "#2a1a12",
        skin=skin, angry=0.5)
    mouth(s, -r * 0.65, cy + r * 0.55, -r * 0.2, skin=skin)
    # hair on top and back
    s.paint(smooth([(-r * 0.85, cy - r * 0.25), (-r * 0.6, cy - r * 1.05), (r * 0.4, cy - r * 1.15), (r * 0.95, cy - r * 0.4),
                   (r * 0.85, cy + r * 0.3), (r * 0.35, cy - r * 0.15), (-r * 0.2, cy - r * 0.6)]), hair)
    _head_gear(s, gear, gear_col, r, cy)


def _head_gear(s, gear, col, r, cy):
    if not gear:
        return
    col = col or "#7a4a24"
    if gear == "helmet":
        s.paint(smooth([(-r * 1.05, cy - r * 0.05), (-r * 0.8, cy - r * 0.95), (r * 0.2, cy - r * 1.2), (r * 0.95, cy - r * 0.6),
                       (r * 1.0, cy + r * 0.05)]), col)
        s.paint(rect(-r * 1.12, cy - r * 0.12, r * 2.2, r * 0.28, r * 0.1), darker(col, 0.2))
        s.paint(poly([(-r * 0.1, cy - r * 1.15), (r * 0.1, cy - r * 1.7), (r * 0.35, cy - r * 1.1)]), "#e6e2d8")
    elif gear == "hornhelm":
        s.paint(smooth([(-r * 1.0, cy - r * 0.1), (-r * 0.75, cy - r * 0.95), (r * 0.3, cy - r * 1.15), (r * 0.95, cy - r * 0.5),
                       (r * 0.95, cy)]), col)
        s.paint(smooth([(r * 0.3, cy - r * 0.85), (r * 1.3, cy - r * 1.6), (r * 1.0, cy - r * 0.6)]), "#f4ead0")
    elif gear == "hood":
        s.paint(smooth([(-r * 1.0, cy + r * 0.2), (-r * 0.95, cy - r * 0.8), (r * 0.1, cy - r * 1.3), (r * 1.3, cy - r * 0.2),
                       (r * 1.2, cy + r * 0.9), (r * 0.5, cy + r * 0.2), (-r * 0.55, cy - r * 0.55)]), col)
    elif gear == "feathers":
        for i, c in enumerate(("#d9483b", "#f5b72c", "#4aa8e0")):
            a = math.radians(-70 + i * 25)
            x0, y0 = r * 0.2, cy - r * 0.8
            s.paint(capsule(x0, y0, x0 + math.cos(a) * r * 1.2, y0 + math.sin(a) * r * 1.2, r * 0.12, r * 0.2), c)
        s.paint(rect(-r * 0.9, cy - r * 0.85, r * 1.8, r * 0.3, r * 0.12), col)
    elif gear == "mask":
        s.paint(smooth([(-r * 1.15, cy - r * 0.5), (-r * 0.2, cy - r * 1.0), (r * 0.35, cy - r * 0.3), (-r * 0.2, cy + r * 0.35),
                       (-r * 1.1, cy + r * 0.25)]), "#f4ead0")
        eye(s, -r * 0.55, cy - r * 0.2, r * 0.2, glow=col)
    elif gear == "mohawk":
        for i in range(4):
            x = -r * 0.5 + i * r * 0.42
            s.paint(poly([(x - r * 0.2, cy - r * 0.8), (x + r * 0.05, cy - r * 1.55), (x + r * 0.25, cy - r * 0.78)]), col)
    elif gear == "bandana":
        s.paint(smooth([(-r * 0.95, cy - r * 0.35), (-r * 0.6, cy - r * 0.95), (r * 0.5, cy - r * 0.95), (r * 0.95, cy - r * 0.3)]), col)
        s.paint(smooth([(r * 0.8, cy - r * 0.45), (r * 1.55, cy - r * 0.1), (r * 1.35, cy + r * 0.3), (r * 0.8, cy - r * 0.1)]), col)
    elif gear == "goggles":
        s.paint(smooth([(-r * 1.05, cy - r * 0.1), (-r * 0.8, cy - r * 0.95), (r * 0.2, cy - r * 1.15), (r * 0.95, cy - r * 0.5),
                       (r * 0.95, cy + r * 0.05)]), col)
        s.shape(ellipse(-r * 0.5, cy - r * 0.5, r * 0.32), "#8a96a4", ow=1.6, k=1.2, hl=0.6)
        s.fill(ellipse(-r * 0.5, cy - r * 0.5, r * 0.2), "#a9dcf5")
    elif gear == "witchhat":
        s.paint(smooth([(-r * 1.5, cy - r * 0.55), (r * 1.5, cy - r * 0.75), (r * 1.2, cy - r * 0.45), (-r * 1.2, cy - r * 0.25)]), col)
        s.paint(smooth([(-r * 0.75, cy - r * 0.55), (-r * 0.2, cy - r * 1.9), (r * 0.6, cy - r * 2.6), (r * 0.45, cy - r * 1.7),
                       (r * 0.8, cy - r * 0.7)]), col)
        s.paint(rect(-r * 0.78, cy - r * 0.95, r * 1.56, r * 0.28, r * 0.1), "#b5dc74")
    elif gear == "fin":
        s.paint(smooth([(-r * 0.4, cy - r * 0.85), (r * 0.4, cy - r * 1.7), (r * 1.0, cy - r * 1.1), (r * 0.8, cy - r * 0.5)]), col)
    elif gear == "elfhood":
        s.paint(rect(-r * 0.9, cy - r * 0.62, r * 1.8, r * 0.2, r * 0.1), "#d6dde4")
        s.paint(ellipse(-r * 0.75, cy - r * 0.52, r * 0.16), "#7fd0ff")
    elif gear == "crown":
        s.paint(poly([(-r * 0.75, cy - r * 0.7), (-r * 0.8, cy - r * 1.35), (-r * 0.4, cy - r * 1.0), (0, cy - r * 1.5),
                     (r * 0.4, cy - r * 1.0), (r * 0.8, cy - r * 1.35), (r * 0.75, cy - r * 0.7)]), "#f5b72c")


HEADS = {"goblin": head_goblin, "orc": head_orc, "troll": head_troll, "ogre": head_ogre}


# --- Torsos (hip at 0, 0; up is negative y) -------------------------------------------------------------
def torso(s, w, h, style, main, trim, skin):
    top = -h
    if style == "robe":
        s.paint(smooth([(-w * 0.42, top + 2), (w * 0.42, top + 2), (w * 0.55, -h * 0.2), (w * 0.72, h * 0.55),
                       (-w * 0.72, h * 0.55), (-w * 0.55, -h * 0.2)], tension=0.6), main)
        s.paint(rect(-w * 0.08, top + 4, w * 0.16, h * 1.5, 2), trim, flat=True)
    else:
        s.paint(smooth([(-w * 0.45, top + 2), (w * 0.45, top + 2), (w * 0.55, -h * 0.45), (w * 0.42, 2),
                       (-w * 0.42, 2), (-w * 0.55, -h * 0.45)], tension=0.6), skin if style == "bare" else main)
    if style == "armor":
        for i in range(3):
            y = top + h * (0.3 + i * 0.22)
            s.stroke(f"M{f(-w * 0.42)} {f(y)}Q0 {f(y + 3)} {f(w * 0.42)} {f(y)}", darker(main, 0.4), 1.6)
        s.paint(ellipse(w * 0.05, top + h * 0.12, w * 0.42, h * 0.2), lighter(main, 0.2))
    elif style == "vest":
        s.paint(poly([(-w * 0.44, top + 4), (-w * 0.05, top + 4), (-w * 0.2, -h * 0.25), (-w * 0.48, -h * 0.3)]), trim, flat=True)
    elif style == "bare":
        for i in range(2):
            y = top + h * (0.3 + i * 0.22)
            s.stroke(f"M{f(-w * 0.4)} {f(y)}L{f(-w * 0.05)} {f(y + 4)}", trim, 2.6)
        s.paint(rect(-w * 0.2, top, w * 0.5, 6, 2), "#7a4a24", flat=True)  # a strap
    elif style == "cloak":
        s.paint(smooth([(w * 0.1, top), (w * 0.7, top + 4), (w * 0.95, h * 0.3), (w * 0.35, h * 0.1)]), trim)
    # belt
    if style != "robe":
        s.paint(rect(-w * 0.5, -h * 0.18, w, h * 0.16, 2), "#5a3a1e")
        s.paint(rect(-w * 0.22, -h * 0.2, w * 0.2, h * 0.2, 1.5), "#f5b72c")


def arm(s, length, width, sleeve, skin, bracer=None):
    s.paint(capsule(0, 0, 0, length - width * 0.4, width * 0.55, width * 0.45), sleeve)
    if bracer:
        s.paint(rect(-width * 0.55, length * 0.55, width * 1.1, length * 0.2, 2), bracer)
    s.paint(ellipse(0, length - width * 0.2, width * 0.62), skin)


def leg(s, length, width, pants, boots):
    s.paint(capsule(0, 0, 0, length - width * 0.6, width * 0.6, width * 0.5), pants)
    s.paint(smooth([(width * 0.55, length - width * 0.9), (width * 0.55, length), (-width * 1.25, length),
                   (-width * 1.2, length - width * 0.45), (-width * 0.55, length - width * 0.95)], tension=0.5), boots)


# --- Weapons (grip at 0, 0) ---------------------------------------------------------------------------------
def weapon(s, kind, size, col=None):
    L = size
    if kind == "sword":
        s.paint(rect(-2, -4, 4, 8, 1), "#7a4a24")
        s.paint(rect(-6, 3, 12, 3, 1), col or "#f5b72c")
        s.paint(poly([(-3, 6), (3, 6), (2.5, L), (0, L + 5), (-2.5, L)]), "#d6dde4")
    elif kind == "cutlass":
        s.paint(rect(-2, -4, 4, 8, 1), "#7a4a24")
        s.paint(smooth([(-5, 3), (5, 3), (6, 6), (-5, 6)]), col or "#f5b72c")
        s.paint(smooth([(-3, 6), (3.5, 6), (7, L * 0.7), (1, L + 3), (-2, L * 0.6)]), "#d6dde4")
    elif kind == "dagger":
        s.paint(rect(-2, -3, 4, 6, 1), "#5a3a1e")
        s.paint(poly([(-2.5, 3), (2.5, 3), (0, L)]), "#d6dde4")
    elif kind == "axe":
        s.paint(rect(-2, -6, 4, L + 6, 1.5), "#7a4a24")
        s.paint(smooth([(1, L - 16), (13, L - 20), (16, L - 8), (12, L + 2), (1, L - 4)]), col or "#aaa49a")
    elif kind == "club":
        s.paint(smooth([(-2.5, -4), (2.5, -4), (6, L * 0.7), (5, L + 3), (-5, L + 3), (-6, L * 0.7)], tension=0.7), "#8a5a30")
        for i in range(3):
            s.paint(poly([(4, L * (0.5 + i * 0.17)), (9, L * (0.55 + i * 0.17)), (5, L * (0.6 + i * 0.17))]), "#e6e2d8")
    elif kind == "hammer":
        s.paint(rect(-2, -6, 4, L, 1.5), "#7a4a24")
        s.paint(rect(-10, L - 12, 20, 14, 3), col or "#8a96a4")
    elif kind == "mace":
        s.paint(rect(-2, -4, 4, L - 6, 1.5), "#5a3a1e")
        s.paint(ellipse(0, L - 4, 7), col or "#8a96a4")
        for a in range(0, 360, 60):
            x, y = math.cos(math.radians(a)) * 9, L - 4 + math.sin(math.radians(a)) * 9
            s.fill(ellipse(x, y, 2), INK)
    elif kind == "spear":
        s.paint(rect(-1.8, -10, 3.6, L + 10, 1.5), "#8a5a30")
        s.paint(poly([(-4, L), (4, L), (0, L + 14)]), "#d6dde4")
    elif kind == "trident":
        s.paint(rect(-1.8, -10, 3.6, L + 8, 1.5), "#3f6a7a")
        for x in (-6, 0, 6):
            s.paint(poly([(x - 2, L), (x + 2, L), (x, L + 10)]), col or "#f5b72c")
        s.paint(rect(-8, L - 2, 16, 4, 1.5), col or "#f5b72c")
    elif kind.startswith("staff"):
        s.paint(rect(-1.8, -8, 3.6, L + 6, 1.5), "#7a4a24")
        top = L + 2
        if kind == "staff_skull":
            s.paint(ellipse(0, top + 4, 7, 6.5), "#f4ead0")
            s.fill(ellipse(-2.5, top + 3, 1.8), INK)
            s.fill(ellipse(2.5, top + 3, 1.8), INK)
        elif kind == "staff_totem":
            s.paint(rect(-6, top - 4, 12, 14, 2), col or "#d9483b")
            s.paint(poly([(-9, top - 2), (-6, top + 4), (-9, top + 8)]), "#f5b72c")
        else:
            s.fill(ellipse(0, top + 5, 10), col or "#7fd0ff", ' fill-opacity="0.35"')
            s.shape(ellipse(0, top + 5, 6), col or "#7fd0ff", ow=1.6, k=1.6, hl=0.8)
    elif kind == "bow":
        s.paint(smooth([(-L * 0.5, -2), (0, L * 0.3), (L * 0.5, -2), (L * 0.45, -6), (0, L * 0.2), (-L * 0.45, -6)], tension=0.9),
               col or "#8a5a30")
        s.stroke(f"M{f(-L * 0.47)} {f(-4)}L{f(L * 0.47)} {f(-4)}", "#f4ead0", 1.2)
    elif kind == "sling":
        s.stroke(f"M0 0Q-4 {f(L * 0.5)} 0 {f(L)}", "#7a4a24", 2)
        s.paint(ellipse(0, L, 4), "#aaa49a")
    elif kind == "bomb":
        s.paint(ellipse(0, L * 0.6, L * 0.45), "#3a3a44")
        s.stroke(f"M{f(L * 0.2)} {f(L * 0.2)}Q{f(L * 0.4)} 0 {f(L * 0.3)} {f(-L * 0.2)}", "#7a4a24", 2)
        s.fill(star(L * 0.3, -L * 0.25, 4, 2, 6), "#ffe38a")


def shield(s, kind, r, col, trim):
    if kind == "round":
        s.paint(ellipse(0, 0, r), col)
        s.paint(ellipse(0, 0, r * 0.6), lighter(col, 0.15))
        s.paint(ellipse(0, 0, r * 0.22), trim)
    elif kind == "kite":
        s.paint(smooth([(-r * 0.8, -r), (r * 0.8, -r), (r * 0.75, 0), (0, r * 1.25), (-r * 0.75, 0)], tension=0.6), col)
        s.paint(rect(-r * 0.12, -r * 0.9, r * 0.24, r * 1.9, 1.5), trim, flat=True)
    elif kind == "plank":
        s.paint(rect(-r * 0.8, -r, r * 1.6, r * 2, 3), "#8a5a30")
        for y in (-r * 0.35, r * 0.35):
            s.stroke(f"M{f(-r * 0.8)} {f(y)}H{f(r * 0.8)}", darker("#8a5a30", 0.4), 1.4)
        s.paint(ellipse(0, 0, r * 0.25), trim)
