"""Icons: the 33 hero skills (assets/art/skills/), the six totems (assets/art/totems/) and the generic
interface marks (assets/art/icons/).

Skill icons share one plate: a rounded square whose trim tells the kind -- gold for skill 1 (the card
skill), silver with a green rising badge for skill 2 (the passive), copper for skill 3 (the second
attack) -- round a window lit in the colour of the skill's element. The motif shows what the skill
does: falling stars, thunder, a hammer's quake, stun stars circling, ice, healing light, push-back wind.
"""
import math

from oakart import INK, OUTLINE_SMALL, PALETTE as P, Svg, darker, ellipse, f, lighter, mix, poly, rect, \
    rounded_star, smooth, star, write

OW = OUTLINE_SMALL      # outline of motifs on a 120 px icon
YELLOW = "#fff27a"      # lightning and stun stars
STEEL = "#d6dde4"


# --- Geometry helpers -------------------------------------------------------------------------------------
def rot(points, angle, cx=0.0, cy=0.0, dx=0.0, dy=0.0, sx=1.0, sy=None):
    """Scale points about the origin, turn them by angle degrees (clockwise on screen), then move them
    to (cx + dx, cy + dy). Turning the points, not the drawing, keeps the light at the top left."""
    sy = sx if sy is None else sy
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + dx + x * sx * ca - y * sy * sa, cy + dy + x * sx * sa + y * sy * ca) for x, y in points]


def arc_path(cx, cy, r, a0, a1, ry=None):
    ry = r if ry is None else ry
    p0 = (cx + r * math.cos(math.radians(a0)), cy + ry * math.sin(math.radians(a0)))
    p1 = (cx + r * math.cos(math.radians(a1)), cy + ry * math.sin(math.radians(a1)))
    large = 1 if abs(a1 - a0) > 180 else 0
    sweep = 1 if a1 > a0 else 0
    return f"M{f(p0[0])} {f(p0[1])}A{f(r)} {f(ry)} 0 {large} {sweep} {f(p1[0])} {f(p1[1])}"


def puffs(circles):
    return "".join(ellipse(x, y, r) for x, y, r in circles)


def blob(s, d, base, ow=OW, k=None, hl=None, light=None, shade=None):
    """A union of same-direction sub-paths with a single outer outline."""
    s.stroke(d, INK, 2 * ow)
    s.shape(d, base, ow=ow, outline=False, k=k, hl=hl, light=light, shade=shade)


# --- Motif pieces -----------------------------------------------------------------------------------------
def bolt(s, cx, cy, size=1.0, angle=0.0, color=YELLOW, ow=OW):
    pts = [(5, -32), (-13, 2), (-2, 2), (-9, 32), (15, -7), (3, -7), (12, -32)]
    s.shape(poly(rot(pts, angle, cx, cy, sx=size)), color, ow=ow, light="#ffffff", shade="#f0b43a", k=3, hl=1.5)


def stun_stars(s, cx, cy, rx=22, ry=7, n=3, r=7, phase=20):
    s.stroke(ellipse(cx, cy, rx, ry), YELLOW, 2.2, ' stroke-opacity="0.7"')
    for i in range(n):
        a = math.radians(phase + i * 360 / n)
        x, y = cx + rx * math.cos(a), cy + ry * math.sin(a)
        s.shape(rounded_star(x, y, r, r * 0.45), "#ffd83a", ow=2, light="#fff6b0", shade="#e09a20", k=2, hl=1)


def streaks(s, lines, width=4.0, color="#ffffff", opacity=0.85):
    """Wind and speed lines: plain round strokes without an outline, so they read as air."""
    for d in lines:
        s.stroke(d, color, width, f' stroke-opacity="{f(opacity)}"')


def impact(s, cx, cy, r, color="#fff1a0", n=8, rotation=-90, ow=OW):
    s.shape(star(cx, cy, r, r * 0.5, points=n, rotation=rotation), color, ow=ow, light="#ffffff",
            shade=darker(color, 0.25), k=3, hl=1.5)


def sparkle(s, x, y, r, color="#fff6c0", ow=2.0):
    s.shape(star(x, y, r, r * 0.3, points=4, rotation=0), color, ow=ow, flat=True)


def arrow(s, x0, y0, x1, y1, shaft="#9c6430", head=STEEL, fletch="#e8583a", width=6.0, head_len=22, head_w=13):
    """An arrow from its tail (x0, y0) to its tip (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    px, py = -uy, ux
    bx, by = x1 - ux * head_len, y1 - uy * head_len
    for i in (0, 1):
        t0 = 2 + i * 9
        fx, fy = x0 + ux * t0, y0 + uy * t0
        for side in (-1, 1):
            s.shape(poly([(fx + ux * 10, fy + uy * 10), (fx + px * side * 9 - ux * 2, fy + py * side * 9 - uy * 2),
                           (fx + px * side * 7 + ux * 10, fy + py * side * 7 + uy * 10)]), fletch, ow=2.2, k=2, hl=1)
    s.line(f"M{f(x0)} {f(y0)}L{f(bx + ux * 4)} {f(by + uy * 4)}", shaft, width, outline=2.4)
    s.shape(poly([(x1, y1), (bx + px * head_w / 2, by + py * head_w / 2), (bx + ux * 5, by + uy * 5),
                  (bx - px * head_w / 2, by - py * head_w / 2)]), head, ow=OW, k=2.5, hl=1.5)


def cloud(s, cx, cy, k=1.0, color="#5d6485"):
    d = puffs([(cx - 22 * k, cy + 4 * k, 15 * k), (cx, cy - 6 * k, 20 * k), (cx + 22 * k, cy + 3 * k, 15 * k),
               (cx - 6 * k, cy + 8 * k, 16 * k), (cx + 10 * k, cy + 9 * k, 14 * k)])
    blob(s, d, color, k=5 * k, hl=3 * k)


def flame(s, cx, base, w, h, outer="#f06a2a", mid="#ffae3a", core="#fff1a0", lean=0.0, ow=OW):
    def tongue(ww, hh, yb):
        return smooth([(cx - ww, yb - hh * 0.25), (cx - ww * 0.55, yb - hh * 0.7), (cx + lean * hh * 0.5, yb - hh),
                       (cx + ww * 0.45, yb - hh * 0.62), (cx + ww, yb - hh * 0.3), (cx + ww * 0.6, yb),
                       (cx - ww * 0.6, yb)], tension=0.9)
    s.shape(tongue(w, h, base), outer, ow=ow, light="#ffb070", shade="#c03a1e", k=4, hl=2)
    s.shape(tongue(w * 0.62, h * 0.68, base - h * 0.04), mid, ow=0, outline=False, k=3, hl=1.5)
    s.fill(tongue(w * 0.32, h * 0.38, base - h * 0.06), core)


def snowflake(s, cx, cy, r, color="#f4fbff", width=5.0, ow=2.2):
    d = ""
    for i in range(6):
        a = math.radians(i * 60 - 90)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        d += f"M{f(cx)} {f(cy)}L{f(x)} {f(y)}"
        for t, bl in ((0.55, 0.32), (0.8, 0.22)):
            bx, by = cx + r * t * math.cos(a), cy + r * t * math.sin(a)
            for side in (-1, 1):
                b = a + side * math.radians(55)
                d += f"M{f(bx)} {f(by)}L{f(bx + r * bl * math.cos(b))} {f(by + r * bl * math.sin(b))}"
    s.line(d, color, width, outline=ow)
    s.shape(ellipse(cx, cy, width * 0.9), color, ow=ow, flat=True)


def crystal(s, cx, base, w, h, angle=0.0, color="#a9e6ff"):
    pts = rot([(-w / 2, 0), (-w / 2, -h * 0.72), (0, -h), (w / 2, -h * 0.72), (w / 2, 0)], angle, cx, base)
    s.shape(poly(pts), color, ow=OW, light="#ffffff", shade="#5aa8dc", k=3, hl=1.5)
    mid = rot([(0, -h * 0.95), (0, -h * 0.05)], angle, cx, base)
    s.stroke(f"M{f(mid[0][0])} {f(mid[0][1])}L{f(mid[1][0])} {f(mid[1][1])}", "#ffffff", 2, ' stroke-opacity="0.7"')


def drop(s, cx, cy, r, color, ow=OW):
    d = smooth([(cx, cy - r * 1.9), (cx + r * 0.75, cy - r * 0.6), (cx + r, cy + r * 0.25), (cx, cy + r),
                (cx - r, cy + r * 0.25), (cx - r * 0.75, cy - r * 0.6)], tension=0.9)
    s.shape(d, color, ow=ow, k=r * 0.25, hl=r * 0.12)
    s.fill(ellipse(cx - r * 0.4, cy - r * 0.1, r * 0.18, r * 0.32), "#ffffff", ' fill-opacity="0.8"')


def crescent(s, cx, cy, r, color="#fff3c4", cut=(0.45, -0.3)):
    d = ellipse(cx, cy, r) + ellipse(cx + r * cut[0], cy + r * cut[1], r * 0.85)
    s.shape(d, color, ow=OW, evenodd=True, light="#ffffff", shade="#e0c070", k=3, hl=1.5)


def heater_shield(s, cx, top, w, h, color, rim=None):
    d = smooth([(cx, top + 4), (cx + w * 0.5, top), (cx + w * 0.48, top + h * 0.5), (cx, top + h),
                (cx - w * 0.48, top + h * 0.5), (cx - w * 0.5, top)], tension=0.7)
    s.shape(d, rim or color, ow=OW, k=4, hl=2)
    if rim:
        inner = smooth([(cx, top + 9), (cx + w * 0.38, top + 6), (cx + w * 0.36, top + h * 0.5), (cx, top + h - 9),
                        (cx - w * 0.36, top + h * 0.5), (cx - w * 0.38, top + 6)], tension=0.7)
        s.shape(inner, color, ow=2, k=4, hl=2)


def oak_leaf(cx, cy, length, angle=0.0):
    right = []
    for i in range(4):
        t = i / 3
        w = length * (0.16 + 0.2 * math.sin(math.pi * (0.15 + 0.8 * t)))
        right.append((w, -length * (0.12 + 0.8 * t)))
        if i < 3:
            right.append((w * 0.55, -length * (0.12 + 0.8 * (t + 0.5 / 3))))
    pts = [(0, 0)] + right + [(0, -length)] + [(-x, y) for x, y in reversed(right)]
    return smooth(rot(pts, angle, cx, cy), tension=0.8)


def blade(s, x0, y0, x1, y1, width=10, steel=STEEL, hilt="#7a4a24", guard=P["gold"], curve=0.0, grip=18):
    """A sword or knife from the end of its grip (x0, y0) to its tip (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    px, py = -uy, ux
    gx, gy = x0 + ux * grip, y0 + uy * grip
    mid = (gx + (x1 - gx) * 0.5 + px * curve, gy + (y1 - gy) * 0.5 + py * curve)
    body = smooth([(gx + px * width / 2, gy + py * width / 2), (mid[0] + px * width * 0.5, mid[1] + py * width * 0.5),
                   (x1, y1), (mid[0] - px * width * 0.4, mid[1] - py * width * 0.4),
                   (gx - px * width / 2, gy - py * width / 2)], tension=0.6)
    s.shape(body, steel, ow=OW, light="#ffffff", shade="#8a96a4", k=3, hl=1.5)
    s.line(f"M{f(x0)} {f(y0)}L{f(gx)} {f(gy)}", hilt, 6, outline=2.2)
    s.line(f"M{f(gx + px * 11)} {f(gy + py * 11)}L{f(gx - px * 11)} {f(gy - py * 11)}", guard, 5.5, outline=2.2)


def castle_tower(s, cx, base, w=40, h=44, stone="#cfc4b0"):
    s.shape(rect(cx - w / 2, base - h, w, h), stone, ow=OW, light="#ebe3d2", shade="#8f8474", k=4, hl=2)
    bw = w / 5
    for i in (0, 2, 4):
        s.shape(rect(cx - w / 2 - 2 + i * bw, base - h - 9, bw + 1.6, 11, 1.5), stone, ow=2.5, light="#ebe3d2",
                shade="#8f8474", k=2, hl=1)
    s.shape(smooth([(cx - 7, base), (cx - 7, base - 12), (cx, base - 19), (cx + 7, base - 12), (cx + 7, base)],
                   tension=0.5), "#5e3a1c", ow=2.5, flat=True)
    s.stroke(f"M{f(cx - w / 2 + 5)} {f(base - h + 14)}h10M{f(cx + 4)} {f(base - h + 24)}h10", "#8f8474", 2)


def bear_face(s, cx, cy, k=1.0, roar=False):
    fur, muzzle = "#8a5a32", "#c89a6a"
    for side in (-1, 1):
        s.shape(ellipse(cx + side * 24 * k, cy - 22 * k, 10 * k), fur, ow=OW, k=3, hl=1.5)
        s.fill(ellipse(cx + side * 24 * k, cy - 21 * k, 5 * k), "#d8a27a")
    s.shape(smooth([(cx - 32 * k, cy), (cx - 24 * k, cy - 24 * k), (cx, cy - 30 * k), (cx + 24 * k, cy - 24 * k),
                    (cx + 32 * k, cy), (cx + 22 * k, cy + 24 * k), (cx, cy + 30 * k), (cx - 22 * k, cy + 24 * k)]),
            fur, ow=OW, light="#b07a4a", shade="#5a3a20", k=5, hl=2.5)
    for side in (-1, 1):
        ex, ey = cx + side * 12 * k, cy - 9 * k
        eye = [(ex + side * x * k, ey + y * k) for x, y in ((-6, -2), (6, -4), (5, 3), (-5, 3))]
        s.fill(poly(eye), "#ffd24a", f' stroke="{INK}" stroke-width="2" stroke-linejoin="round"')
        s.stroke(f"M{f(ex - side * 8 * k)} {f(ey - 7 * k)}L{f(ex + side * 7 * k)} {f(ey - 3 * k)}", INK, 3.2)
    s.shape(ellipse(cx, cy + 10 * k, 15 * k, 12 * k), muzzle, ow=OW, k=3, hl=1.5)
    s.shape(ellipse(cx, cy + 3 * k, 6 * k, 4 * k), INK, ow=0, flat=True)
    if roar:
        mouth = smooth([(cx - 10 * k, cy + 11 * k), (cx, cy + 9 * k), (cx + 10 * k, cy + 11 * k), (cx + 6 * k, cy + 22 * k),
                        (cx, cy + 24 * k), (cx - 6 * k, cy + 22 * k)])
        s.shape(mouth, "#7a2a26", ow=2.5, flat=True)
        for side in (-1, 1):
            s.shape(poly([(cx + side * 7 * k, cy + 11 * k), (cx + side * 3 * k, cy + 11 * k), (cx + side * 5 * k, cy + 17 * k)]),
                    "#ffffff", ow=1.6, flat=True)
    else:
        s.stroke(f"M{f(cx)} {f(cy + 7 * k)}V{f(cy + 13 * k)}M{f(cx - 7 * k)} {f(cy + 15 * k)}Q{f(cx)} {f(cy + 19 * k)} "
                 f"{f(cx + 7 * k)} {f(cy + 15 * k)}", INK, 2.5)


def paw(s, cx, cy, k=1.0, color="#8a5a32"):
    s.shape(smooth([(cx - 20 * k, cy + 4 * k), (cx - 14 * k, cy - 10 * k), (cx, cy - 14 * k), (cx + 14 * k, cy - 10 * k),
                    (cx + 20 * k, cy + 4 * k), (cx + 10 * k, cy + 16 * k), (cx - 10 * k, cy + 16 * k)]), color, ow=OW,
            light="#b07a4a", shade="#5a3a20", k=4, hl=2)
    s.shape(ellipse(cx, cy + 4 * k, 10 * k, 8 * k), "#d8a27a", ow=2.5, k=2, hl=1)
    for i, (tx, ty) in enumerate(((-18, -18), (-7, -25), (7, -25), (18, -18))):
        x, y = cx + tx * k, cy + ty * k
        s.shape(ellipse(x, y, 6 * k, 7 * k), color, ow=2.5, light="#b07a4a", shade="#5a3a20", k=2, hl=1)
        s.shape(poly([(x - 3 * k, y - 5 * k), (x + tx * 0.12 * k, y - 14 * k), (x + 3 * k, y - 5 * k)]), "#f4ecd8", ow=2,
                k=1.5, hl=0.8)


def tusk_mask(s, cx, cy, k=1.0, eyes="#ff5a3c"):
    """A carved tribal mask: green face, tusks, war paint and burning eyes (Kenshar's totem)."""
    s.shape(smooth([(cx - 24 * k, cy - 26 * k), (cx + 24 * k, cy - 26 * k), (cx + 28 * k, cy + 4 * k), (cx + 16 * k, cy + 30 * k),
                    (cx - 16 * k, cy + 30 * k), (cx - 28 * k, cy + 4 * k)], tension=0.6), "#8fb35a", ow=OW,
            light="#b8d884", shade="#5a7a34", k=5, hl=2.5)
    s.shape(rect(cx - 30 * k, cy - 34 * k, 60 * k, 12 * k, 4 * k), "#b8783f", ow=OW, k=3, hl=1.5)
    for side in (-1, 1):
        s.fill(poly([(cx + side * 20 * k, cy - 16 * k), (cx + side * 4 * k, cy - 10 * k), (cx + side * 18 * k, cy - 4 * k)]), eyes,
               f' stroke="{INK}" stroke-width="2.4" stroke-linejoin="round"')
        s.stroke(f"M{f(cx + side * 10 * k)} {f(cy)}L{f(cx + side * 20 * k)} {f(cy + 10 * k)}", "#d9483b", 3.5)
        s.shape(smooth([(cx + side * 9 * k, cy + 18 * k), (cx + side * 14 * k, cy + 2 * k), (cx + side * 16 * k, cy + 18 * k)],
                       tension=0.7), "#f4ecd8", ow=2.4, k=1.5, hl=1)
    s.stroke(f"M{f(cx - 10 * k)} {f(cy + 20 * k)}H{f(cx + 10 * k)}", INK, 3)


def pistol(s, x, y, k=1.0):
    """A flintlock pointing right; (x, y) is the back of the grip."""
    s.shape(smooth([(x, y), (x + 6 * k, y - 22 * k), (x + 22 * k, y - 26 * k), (x + 22 * k, y - 16 * k), (x + 12 * k, y - 12 * k),
                    (x + 12 * k, y + 2 * k)], tension=0.6), "#8a5a2b", ow=OW, k=3, hl=1.5)
    s.shape(rect(x + 16 * k, y - 32 * k, 48 * k, 10 * k, 4 * k), "#9aa3ad", ow=OW, light=STEEL, shade="#5a6470", k=3, hl=1.5)
    s.shape(rect(x + 16 * k, y - 24 * k, 24 * k, 6 * k, 2 * k), "#7a4a24", ow=2.5, k=2, hl=1)
    s.shape(rect(x + 60 * k, y - 34 * k, 7 * k, 14 * k, 2 * k), P["gold"], ow=2.5, k=2, hl=1)
    s.stroke(f"M{f(x + 18 * k)} {f(y - 20 * k)}q4 8 10 2", INK, 2.4)


def ball(s, cx, cy, r, color="#4a4f5a"):
    s.shape(ellipse(cx, cy, r), color, ow=2.5, light="#8a909e", shade="#2c3038", k=r * 0.35, hl=r * 0.15)


def vine(s, d, width=6.0):
    s.line(d, "#5a9a34", width, outline=2.4)


def leaf(s, x, y, length, angle, color=P["leaf"]):
    pts = rot([(0, 0), (length * 0.35, -length * 0.45), (0, -length), (-length * 0.35, -length * 0.45)], angle, x, y)
    s.shape(smooth(pts, tension=0.8), color, ow=2.2, k=2, hl=1)


# --- The plate --------------------------------------------------------------------------------------------
SIZE = 120
WIN = (10, 10, 100, 100)
TRIM = {
    1: ("#f5b72c", "#ffe38a", "#b8740f"),   # card skill: gold
    2: ("#c7ccd6", "#f0f2f6", "#7c8494"),   # passive: silver
    3: ("#d7783e", "#f4ae7a", "#8e3e1c"),   # second attack: copper
}


def skill_icon(key, kind, bg, motif):
    """bg: (light centre, dark edge) of the window's glow; motif(s) draws inside the window."""
    s = Svg(key, SIZE, SIZE)
    base, light, dark = TRIM[kind]
    m = 2
    s.shape(rect(m, m, SIZE - 2 * m, SIZE - 2 * m, 20), base, ow=4, light=light, shade=dark, k=6, hl=3)
    x, y, w, h = WIN
    glow = s.radial_gradient([(0, bg[0], 1), (0.62, mix(bg[0], bg[1], 0.55), 1), (1, bg[1], 1)], cx=0.42, cy=0.38,
                             r=0.78)
    win = rect(x, y, w, h, 13)
    s.fill(win, glow)
    s.begin_clip(win)
    motif(s)
    s.end()
    s.stroke(win, INK, 3)
    s.stroke(rect(x - 4, y - 4, w + 8, h + 8, 16), darker(base, 0.2), 1.6, ' stroke-opacity="0.8"')
    if kind == 2:
        cx, cy = SIZE - 19, SIZE - 19
        s.shape(ellipse(cx, cy, 14), "#5fb23a", ow=3, k=3, hl=1.5)
        s.shape(poly([(cx, cy - 9), (cx + 8, cy + 1), (cx + 3, cy + 1), (cx + 3, cy + 8), (cx - 3, cy + 8), (cx - 3, cy + 1),
                      (cx - 8, cy + 1)]), "#ffffff", ow=2, flat=True)
    return s


# --- The skills, hero by hero -----------------------------------------------------------------------------
def gale_arrow(s):
    streaks(s, ["M14 44C34 36 50 40 60 48", "M12 66H50", "M18 84C34 90 48 86 58 78", "M24 56H44"], width=4.5)
    s.stroke("M30 62C40 50 56 50 60 60C62 68 52 72 46 66", "#ffffff", 3.5, ' stroke-opacity="0.75"')
    arrow(s, 18, 70, 100, 50, width=6.5, head_len=24, head_w=16, fletch="#6cae3c")
    streaks(s, ["M96 34L104 28", "M102 62L110 66"], width=3.5)


def elven_fury(s):
    s.fill(ellipse(60, 58, 40), s.radial_gradient([(0, "#fff6c0", 0.9), (1, "#fff6c0", 0)]))
    s.line("M40 16C72 34 72 86 40 104", "#8a5a2b", 7.5, outline=2.4)
    s.shape(ellipse(40, 16, 4.5), P["gold"], ow=2.2, flat=True)
    s.shape(ellipse(40, 104, 4.5), P["gold"], ow=2.2, flat=True)
    s.stroke("M40 16L28 60L40 104", "#f4ecd8", 2)
    arrow(s, 24, 72, 92, 38, width=5, head_len=18, head_w=13, fletch="#6cae3c")
    for x, y, a in ((82, 84, 30), (92, 70, 60)):
        leaf(s, x, y, 18, a)


def sylvan_strike(s):
    s.stroke("M12 16L82 72", "#eaffd0", 18, ' stroke-opacity="0.35"')
    s.stroke("M12 16L82 72", "#ffffff", 6, ' stroke-opacity="0.5"')
    impact(s, 86, 76, 26, "#fff1a0", n=9)
    arrow(s, 22, 24, 94, 82, width=6.5, head_len=24, head_w=17, fletch=P["leaf"])
    streaks(s, ["M104 50C110 62 110 76 104 90", "M70 102C82 108 94 108 104 102"], width=4, color="#eaffd0")
    sparkle(s, 100, 26, 7)


def thunder_call(s):
    cloud(s, 58, 28, 1.15, "#565c7e")
    bolt(s, 60, 70, 1.15, 8)
    for x, y in ((30, 96), (90, 96)):
        impact(s, x, y, 8, YELLOW, n=6)
    s.stroke("M18 104H102", "#ffffff", 3, ' stroke-opacity="0.4"')


def rune_breaker(s):
    s.shape(ellipse(58, 60, 36), "#8a96a4", ow=OW, light=STEEL, shade="#545e6c", k=5, hl=2.5)
    s.stroke(ellipse(58, 60, 27), "#545e6c", 2.5)
    s.stroke("M50 40L62 50L50 60L64 72L52 82", "#7fe0ff", 6)
    s.stroke("M50 40L62 50L50 60L64 72L52 82", "#ffffff", 2)
    crack = poly([(74, 18), (66, 42), (76, 48), (62, 70), (72, 76), (58, 104), (84, 72), (74, 66), (88, 46), (78, 40),
                   (90, 18)])
    s.shape(crack, YELLOW, ow=2.5, light="#ffffff", shade="#f0b43a", k=2, hl=1)
    for x, y in ((96, 30), (100, 58), (92, 88)):
        s.shape(poly([(x - 4, y - 4), (x + 5, y - 2), (x + 2, y + 5)]), "#8a96a4", ow=2, k=1.5, hl=0.8)


def quake_slam(s):
    s.fill(rect(0, 84, 120, 40), "#8a5a32")
    s.stroke("M0 84H120", INK, 3)
    s.stroke("M58 86L50 96L56 104M58 86L70 98L64 110M58 86L38 90M58 86L84 92", INK, 2.8)
    for x, y, r in ((30, 72, 5), (88, 70, 6), (76, 58, 4)):
        s.shape(poly([(x - r, y + r * 0.4), (x - r * 0.2, y - r), (x + r, y - r * 0.2), (x + r * 0.4, y + r)]), "#a87a4a",
                ow=2.2, k=2, hl=1)
    # The handle runs from the upper right down to the head, which meets the ground square on.
    hx, hy = 50, 68
    s.line(f"M100 16L{hx} {hy}", "#7a4a24", 7, outline=2.4)
    ang = math.degrees(math.atan2(hy - 16, hx - 100))
    head = rot([(-13, -22), (13, -22), (13, 22), (-13, 22)], ang, hx, hy, sx=1)
    s.shape(poly(head), "#9aa3ad", ow=OW, light=STEEL, shade="#5a6470", k=4, hl=2)
    for off in (-16, 16):
        band = rot([(-14, off - 3), (14, off - 3), (14, off + 3), (-14, off + 3)], ang, hx, hy)
        s.shape(poly(band), P["gold"], ow=2.2, k=1.5, hl=0.8)
    streaks(s, ["M22 64C26 56 30 52 36 50", "M96 62C94 54 90 50 84 46"], width=3.5)
    stun_stars(s, 60, 24, 24, 7)


def bear_charge(s):
    streaks(s, ["M12 40H40", "M10 58H34", "M14 76H40", "M20 94H46"], width=5, color="#fff4d6")
    paw(s, 72, 66, 1.25)
    for i, y in enumerate((30, 44, 58)):
        s.stroke(f"M{96 - i * 2} {y}L110 {y + 18}", "#ffffff", 4.5, ' stroke-opacity="0.9"')


def eagle_eye(s):
    s.stroke(ellipse(60, 60, 40), "#ffffff", 3, ' stroke-opacity="0.55"')
    s.stroke("M60 12V28M60 92V108M12 60H28M92 60H108", "#ffffff", 3.5, ' stroke-opacity="0.7"')
    head = smooth([(26, 100), (30, 60), (50, 32), (76, 28), (94, 40), (100, 56), (86, 60), (70, 64), (66, 84), (54, 104)],
                  tension=0.8)
    s.shape(head, "#f6f0e4", ow=OW, light="#ffffff", shade="#c8bca8", k=4, hl=2)
    beak = smooth([(84, 40), (104, 46), (108, 62), (98, 72), (100, 60), (86, 58)], tension=0.7)
    s.shape(beak, P["gold"], ow=OW, k=3, hl=1.5)
    s.shape(ellipse(74, 46, 9, 8), "#ffd24a", ow=2.5, k=2, hl=1)
    s.fill(ellipse(75, 46, 4), INK)
    s.fill(ellipse(72, 43.5, 1.8), "#ffffff")
    s.stroke("M60 38C68 34 80 34 88 40", INK, 3.5)
    s.stroke("M40 80C44 70 50 66 58 66M36 92C40 84 46 80 52 80", "#c8bca8", 2.5)


def wild_roar(s):
    for r, o in ((30, 0.9), (40, 0.6), (50, 0.35)):
        s.stroke(arc_path(60, 64, r, -30, 30), "#ffffff", 5, f' stroke-opacity="{o}"')
        s.stroke(arc_path(60, 64, r, 150, 210), "#ffffff", 5, f' stroke-opacity="{o}"')
    bear_face(s, 60, 68, 1.05, roar=True)
    stun_stars(s, 60, 24, 22, 6, r=6)


def star_fall(s):
    for i in range(14):
        x, y = (i * 37) % 100 + 10, (i * 53) % 90 + 12
        s.fill(ellipse(x, y, 1.3), "#ffffff", ' fill-opacity="0.7"')
    for x, y, r in ((42, 36, 12), (86, 56, 9), (52, 84, 14)):
        s.fill(poly([(x - r * 0.5, y - r * 0.5), (x - r * 3.2, y - r * 3.4), (x - r * 3.6, y - r * 2.8), (x + r * 0.2, y + r * 0.4)]),
               "#ffe38a", ' fill-opacity="0.55"')
        s.shape(rounded_star(x, y, r, r * 0.48, rotation=-70), "#ffd84a", ow=2.6, light="#fff6c0", shade="#e09a20", k=2.5,
                hl=1.2)


def celestial_might(s):
    s.fill(ellipse(60, 62, 42), s.radial_gradient([(0, "#fff6c0", 0.85), (1, "#fff6c0", 0)]))
    s.stroke(ellipse(60, 28, 26, 8), INK, 9)
    s.stroke(ellipse(60, 28, 26, 8), "#ffe38a", 5)
    crescent(s, 56, 70, 30, cut=(0.42, -0.2))
    s.shape(rounded_star(76, 66, 13, 6), "#ffd84a", ow=2.6, light="#fff6c0", shade="#e09a20", k=2.5, hl=1.2)
    for x, y in ((26, 40), (98, 88), (92, 40)):
        sparkle(s, x, y, 6)


def radiant_judgement(s):
    s.fill(poly([(40, 0), (80, 0), (74, 96), (46, 96)]), "#fff6d0", ' fill-opacity="0.7"')
    s.fill(poly([(52, 0), (68, 0), (65, 96), (55, 96)]), "#ffffff")
    s.fill(ellipse(60, 96, 44, 12), "#fff6d0", ' fill-opacity="0.7"')
    impact(s, 60, 92, 20, "#ffe38a", n=10)
    blade(s, 60, 6, 60, 84, width=13, steel="#fff8dc", guard=P["gold"], grip=16)
    stun_stars(s, 60, 56, 30, 8, r=6, phase=0)


def slash(s, cx, cy, r, a0, a1, width=9, color="#c8fff0", glow="#6ad8c0"):
    """A crescent cut: thick in the middle, fine at both ends."""
    pts_out, pts_in = [], []
    n = 8
    for i in range(n + 1):
        t = i / n
        a = math.radians(a0 + (a1 - a0) * t)
        w = width * math.sin(math.pi * t)
        pts_out.append((cx + (r + w / 2) * math.cos(a), cy + (r + w / 2) * math.sin(a)))
        pts_in.append((cx + (r - w / 2) * math.cos(a), cy + (r - w / 2) * math.sin(a)))
    d = poly(pts_out + list(reversed(pts_in)))
    s.stroke(d, glow, 5, ' stroke-opacity="0.5"')
    s.shape(d, color, ow=2.2, light="#ffffff", shade=glow, k=2, hl=1)


def spirit_barrage(s):
    for o in (-20, 0, 20):
        slash(s, 110 + o, 110 + o, 90, 186, 264, 12)
    slash(s, 10, 112, 96, -84, -6, 8, color="#e8fff8")
    for x, y in ((24, 30), (96, 96), (98, 24)):
        sparkle(s, x, y, 6, "#c8fff0")


def totem_rage(s):
    for x, h, lean in ((30, 40, -0.3), (90, 42, 0.3), (60, 54, 0)):
        flame(s, x, 104, 16, h, outer="#e8402a", mid="#ff8a3a", core="#ffd46a", lean=lean)
    tusk_mask(s, 60, 56, 1.05)


def ancestral_wrath(s):
    for x, h in ((36, 56), (84, 58), (60, 74)):
        flame(s, x, 108, 18, h, outer="#2fbf8a", mid="#8ff0c0", core="#e8fff4")
    blade(s, 22, 98, 94, 20, width=11, curve=6)
    blade(s, 98, 98, 26, 20, width=11, curve=-6)
    s.fill(ellipse(60, 56, 7), "#e8fff4")


def bamboo(s, x0, y0, x1, y1, width=11):
    s.line(f"M{f(x0)} {f(y0)}L{f(x1)} {f(y1)}", "#8fcf4a", width, outline=2.6)
    n = 4
    for i in range(1, n):
        t = i / n
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy)
        px, py = -dy / ln * width * 0.6, dx / ln * width * 0.6
        s.stroke(f"M{f(x - px)} {f(y - py)}L{f(x + px)} {f(y + py)}", "#3e7a22", 2.6)
    s.stroke(f"M{f(x0 + 3)} {f(y0 - 2)}L{f(x1 + 3)} {f(y1 - 2)}", "#d4f0a0", 2.2, ' stroke-opacity="0.8"')


def bamboo_smash(s):
    s.fill(rect(0, 92, 120, 30), "#6a8a3a")
    s.stroke("M0 92H120", INK, 3)
    impact(s, 70, 90, 20, "#fff1a0", n=8)
    bamboo(s, 24, 18, 72, 86)
    leaf(s, 30, 30, 16, -80, "#8fcf4a")
    streaks(s, ["M46 22C60 24 72 32 80 44", "M56 14C72 18 84 28 92 40"], width=3.5)
    stun_stars(s, 74, 66, 22, 6, r=6, phase=200)


def iron_belly(s):
    body = smooth([(60, 30), (74, 40), (72, 52), (90, 68), (88, 94), (60, 104), (32, 94), (30, 68), (48, 52), (46, 40)],
                  tension=0.8)
    s.shape(body, "#d9483b", ow=OW, k=5, hl=2.5)
    for y, w in ((52, 24), (76, 58), (94, 48)):
        s.shape(rect(60 - w / 2, y - 4, w, 8, 3), "#9aa3ad", ow=2.5, light=STEEL, shade="#5a6470", k=2, hl=1)
        for x in (60 - w / 2 + 5, 60 + w / 2 - 5):
            s.fill(ellipse(x, y, 1.8), "#5a6470")
    s.shape(rect(52, 20, 16, 12, 3), "#8a5a2b", ow=2.5, k=2, hl=1)
    s.line("M66 30C84 26 92 34 90 44", "#f5b72c", 3, outline=2)
    s.fill(ellipse(46, 66, 4, 7), "#ffffff", ' fill-opacity="0.6"')


def fire_breath(s):
    """A jet of fire roaring out to the right, widening as it goes."""
    def jet(x0, y0, length, spread, wobble):
        top, bottom = [], []
        for i in range(7):
            t = i / 6
            x = x0 + length * t
            half = spread * (0.12 + 0.88 * t ** 0.8) + (wobble if i % 2 else -wobble) * t
            top.append((x, y0 - half))
            bottom.append((x - 4 * t, y0 + half * 0.9))
        tip = [(x0 + length + spread * 0.3, y0)]
        return smooth([(x0 - 4, y0)] + top[1:] + tip + list(reversed(bottom[1:])), tension=0.8)
    s.shape(jet(12, 66, 86, 40, 6), "#e8402a", ow=OW, light="#ff8a5a", shade="#a8241a", k=4, hl=2)
    s.shape(jet(14, 66, 70, 27, 4), "#ff9a3a", ow=0, outline=False, k=3, hl=1.5)
    s.fill(jet(16, 66, 50, 14, 2), "#fff1a0")
    for x, y, r in ((96, 22, 4), (104, 104, 5), (84, 104, 3)):
        s.shape(ellipse(x, y, r), "#ffd46a", ow=2, k=1.5, hl=0.8)


def tenfold_volley(s):
    mx, my = 66, 62
    for i in range(10):
        a = math.radians(-64 + i * 13)
        r = 22 + (i % 3) * 11
        x, y = mx + r * math.cos(a) + 4, my + r * math.sin(a)
        s.stroke(f"M{f(x - 13 * math.cos(a))} {f(y - 13 * math.sin(a))}L{f(x - 5 * math.cos(a))} {f(y - 5 * math.sin(a))}",
                 "#ffffff", 3, ' stroke-opacity="0.75"')
        ball(s, x, y, 4.5)
    s.shape(star(mx + 4, my - 2, 16, 7, points=7, rotation=-60), "#ffd46a", ow=2.5, light="#fff6c0", shade="#f0a032",
            k=2, hl=1)
    pistol(s, 0, 96, 0.95)


def fates_edge(s):
    card = rot([(-18, -26), (18, -26), (18, 26), (-18, 26)], -14, 46, 60)
    s.shape(poly(card), "#fbf3dc", ow=OW, k=3, hl=1.5)
    inner = rot([(-13, -21), (13, -21), (13, 21), (-13, 21)], -14, 46, 60)
    s.stroke(poly(inner), "#b0564a", 2)
    s.shape(rounded_star(46, 60, 11, 5, rotation=-104), "#d9483b", ow=2.2, k=2, hl=1)
    blade(s, 22, 102, 100, 20, width=12, curve=-8)
    for x, y in ((92, 90), (24, 24)):
        sparkle(s, x, y, 7, "#ffe38a")


def fated_storm(s):
    for x, y in ((30, 70), (52, 96), (74, 74), (94, 98), (40, 106), (86, 56), (20, 96)):
        s.stroke(f"M{f(x + 8)} {f(y - 18)}L{f(x + 1)} {f(y - 4)}", "#ffffff", 3, ' stroke-opacity="0.6"')
        ball(s, x, y, 5)
    cloud(s, 60, 28, 1.2, "#4a4f70")
    bolt(s, 92, 50, 0.55, 10)
    stun_stars(s, 60, 86, 30, 7, r=6, phase=30)


def frost_nova(s):
    s.fill(ellipse(60, 60, 46), s.radial_gradient([(0, "#ffffff", 0.7), (1, "#ffffff", 0)]))
    for i in range(8):
        a = i * 45 + 22.5
        pts = rot([(-5, -30), (0, -48), (5, -30)], a, 60, 60)
        s.shape(poly(pts), "#a9e6ff", ow=2.4, light="#ffffff", shade="#5aa8dc", k=2, hl=1)
    snowflake(s, 60, 60, 26, width=6)


def mana_spring(s):
    s.stroke(ellipse(60, 96, 34, 9), "#bff0ff", 4, ' stroke-opacity="0.8"')
    s.stroke(ellipse(60, 96, 20, 5), "#ffffff", 3, ' stroke-opacity="0.8"')
    drop(s, 60, 66, 22, "#3ea6ee")
    for x, y, r in ((28, 60, 6), (92, 50, 7), (86, 82, 4.5)):
        drop(s, x, y, r, "#7fd0ff", ow=2.2)
    sparkle(s, 40, 28, 6)
    sparkle(s, 84, 24, 5)


def winters_grasp(s):
    s.fill(rect(0, 96, 120, 30), "#dff4ff")
    s.stroke("M0 96H120", INK, 3)
    crystal(s, 36, 100, 16, 46, -22)
    crystal(s, 86, 100, 16, 50, 20)
    crystal(s, 60, 102, 22, 74, 0)
    crystal(s, 20, 100, 10, 24, -40)
    crystal(s, 102, 100, 10, 26, 38)
    snowflake(s, 96, 26, 10, width=3.2, ow=1.8)


def healing_light(s):
    for a in (-20, -8, 4, 16):
        x = 60 + a * 1.8
        s.fill(poly([(x - 5, 0), (x + 6, 0), (x + 14, 110), (x - 2, 110)]), "#ffffff", ' fill-opacity="0.22"')
    castle_tower(s, 60, 106, 44, 34)
    cross = poly([(52, 22), (68, 22), (68, 36), (82, 36), (82, 52), (68, 52), (68, 66), (52, 66), (52, 52), (38, 52),
                  (38, 36), (52, 36)])
    s.shape(cross, "#6fd04a", ow=OW, light="#c8f0a0", shade="#3e8a22", k=3, hl=1.5)
    for x, y in ((26, 30), (96, 28), (92, 70)):
        sparkle(s, x, y, 6)


def stone_ward(s):
    s.fill(rect(0, 70, 120, 50), "#b9b1a2")
    for x in range(0, 120, 24):
        s.shape(rect(x + 2, 60, 16, 16, 2), "#cfc4b0", ow=2.5, light="#ebe3d2", shade="#8f8474", k=2, hl=1)
    s.stroke("M0 74H120", INK, 3)
    s.stroke("M12 88h18M44 88h20M80 88h22M26 102h20M64 102h18", "#8f8474", 2)
    heater_shield(s, 60, 20, 64, 80, "#8a96a4", rim="#cfc4b0")
    s.shape(oak_leaf(60, 84, 46), P["leaf"], ow=2.5, k=2, hl=1)
    s.stroke("M60 84L60 46", "#3e7a22", 2)


def moon_thunder(s):
    for i in range(10):
        x, y = (i * 41) % 100 + 10, (i * 29) % 50 + 10
        s.fill(ellipse(x, y, 1.3), "#ffffff", ' fill-opacity="0.7"')
    crescent(s, 48, 36, 22, cut=(0.5, -0.25))
    bolt(s, 72, 70, 1.0, 16)
    stun_stars(s, 66, 98, 28, 7, r=6)


def hellfire_blast(s):
    streaks(s, ["M86 28C98 40 100 56 96 70", "M98 20C112 36 114 62 106 82", "M88 92C96 86 100 80 102 74"], width=4.5,
            color="#fff1c0")
    s.shape(star(54, 64, 42, 24, points=9, rotation=-80), "#d9342a", ow=OW, light="#f0705a", shade="#8e1e18", k=4, hl=2)
    s.shape(star(54, 64, 30, 18, points=9, rotation=-60), "#ff8a3a", ow=0, outline=False, k=3, hl=1.5)
    s.fill(ellipse(54, 64, 14), "#fff1a0")
    for x, y in ((20, 30), (26, 100)):
        s.shape(ellipse(x, y, 4), "#ffd46a", ow=2, k=1.5, hl=0.8)


def blood_frenzy(s):
    """A double glaive spinning so fast it blurs, and a drop of blood: faster attacks."""
    streaks(s, [arc_path(60, 60, 46, 200, 290), arc_path(60, 60, 46, 20, 110)], width=4, color="#ffd0c8")
    for a0 in (0, 180):
        slash(s, 60, 60, 30, a0 + 150, a0 + 300, 16, color=STEEL, glow="#8a96a4")
    s.line("M48 72L72 48", "#3a2418", 7, outline=2.4)
    s.shape(ellipse(60, 60, 7), "#d9283b", ow=2.5, k=2, hl=1)
    for x, y in ((22, 24), (100, 98)):
        s.stroke(f"M{x} {y}l8 0", "#ffd0c8", 3)
    drop(s, 96, 30, 8, "#d9283b", ow=2.5)


def infernal_wave(s):
    wave = smooth([(8, 106), (12, 70), (30, 40), (60, 24), (90, 30), (104, 52), (92, 66), (80, 50), (64, 50), (56, 66),
                   (66, 84), (92, 92), (112, 106)], tension=0.8)
    s.shape(wave, "#f06a2a", ow=OW, light="#ffb070", shade="#b0301a", k=4, hl=2)
    inner = smooth([(18, 104), (24, 74), (40, 52), (60, 44), (58, 60), (48, 74), (58, 96), (90, 104)], tension=0.8)
    s.fill(inner, "#ffae3a")
    s.fill(smooth([(28, 102), (34, 80), (44, 66), (42, 86), (54, 102)], tension=0.8), "#fff1a0")
    streaks(s, ["M100 18L112 14", "M108 34L116 32"], width=3.5, color="#fff1c0")


def storm_lash(s):
    s.stroke("M64 54C86 54 92 36 80 22", YELLOW, 16, ' stroke-opacity="0.45"')
    vine(s, "M14 108C20 70 40 54 64 54C86 54 92 36 80 22", 9)
    for x, y, a in ((24, 80, -40), (46, 58, 20), (70, 54, 80)):
        leaf(s, x, y, 18, a)
    for x, y, a in ((34, 66, -60), (58, 53, -10)):
        s.shape(poly(rot([(-3, 0), (0, -8), (3, 0)], a, x, y)), "#3e7a22", ow=1.8, flat=True)
    bolt(s, 98, 46, 0.75, 24)
    bolt(s, 52, 30, 0.45, -20)
    impact(s, 80, 22, 12, YELLOW, n=7)
    stun_stars(s, 60, 96, 30, 7, r=6, phase=-10)


def venom_blades(s):
    blade(s, 24, 100, 86, 22, width=11, steel="#c8e8a0", guard="#6a3a8a", grip=18)
    blade(s, 96, 100, 34, 22, width=11, steel="#c8e8a0", guard="#6a3a8a", grip=18)
    for x, y, r in ((88, 40, 6), (30, 44, 5), (64, 98, 6)):
        drop(s, x, y, r, "#8ad832", ow=2.2)


def binding_mire(s):
    s.fill(ellipse(60, 104, 58, 18), "#6a5a34")
    s.stroke(ellipse(60, 104, 58, 18), INK, 3)
    s.fill(ellipse(60, 104, 44, 11), "#8a7a44")
    for x, y, r in ((32, 100, 4), (86, 98, 3.5), (72, 108, 3)):
        s.stroke(ellipse(x, y, r), "#c8c08a", 2)
    vine(s, "M30 104C20 80 34 64 46 70C56 76 46 90 38 86", 6)
    vine(s, "M88 104C100 78 84 60 72 66C62 72 72 88 80 84", 6)
    vine(s, "M60 106C58 72 60 48 70 30", 7)
    for x, y, a in ((66, 44, 40), (62, 64, -40), (44, 66, -70)):
        leaf(s, x, y, 15, a)
    s.shape(ellipse(60, 70, 5), "#f4c95a", ow=2, k=1.5, hl=0.8)


# Per hero (in hero-index order): the three skills as (motif, window glow (centre, edge)).
SKILLS = [
    ("Sylwyn", [(gale_arrow, ("#c9f4d8", "#2f8a6a")), (elven_fury, ("#e8f4a8", "#4f9a3a")),
                (sylvan_strike, ("#d8f0a0", "#2f6e3a"))]),
    ("Brontel", [(thunder_call, ("#a8b0e8", "#2f3570")), (rune_breaker, ("#c8d8ec", "#3a4e70")),
                 (quake_slam, ("#f4c890", "#9a5a2a"))]),
    ("Korvak", [(bear_charge, ("#ffd49a", "#b0601e")), (eagle_eye, ("#c8ecff", "#2a6aa8")),
                (wild_roar, ("#ffb08a", "#a8301e"))]),
    ("LunaraNightshade", [(star_fall, ("#6a64b8", "#1b1f48")), (celestial_might, ("#f4e0ff", "#6a4aa8")),
                          (radiant_judgement, ("#fff0b0", "#c07a1a"))]),
    ("Kenshar", [(spirit_barrage, ("#8ae0d0", "#1e5a5a")), (totem_rage, ("#ffb08a", "#8e1e18")),
                 (ancestral_wrath, ("#5ab08a", "#123a30"))]),
    ("Panda", [(bamboo_smash, ("#e0f4b0", "#4f8a2a")), (iron_belly, ("#d8e0ea", "#4a5666")),
               (fire_breath, ("#ffd08a", "#a8301e"))]),
    ("Corsaire", [(tenfold_volley, ("#a8dcf5", "#1f5c8a")), (fates_edge, ("#e0c0f4", "#54298c")),
                  (fated_storm, ("#8a94c0", "#1f2440"))]),
    ("Frostelle", [(frost_nova, ("#e8f8ff", "#3a8ac8")), (mana_spring, ("#8ad8ff", "#1a3a8a")),
                   (winters_grasp, ("#e8e4ff", "#5a6ab8"))]),
    ("Valorim", [(healing_light, ("#f4ffd0", "#4f9a3a")), (stone_ward, ("#e4ecf4", "#5a6878")),
                 (moon_thunder, ("#7a70c8", "#1f2452"))]),
    ("DemonHunter", [(hellfire_blast, ("#ffb07a", "#7a1010")), (blood_frenzy, ("#f08080", "#5a0a18")),
                     (infernal_wave, ("#ffd08a", "#8e2a10"))]),
    ("Drizka", [(storm_lash, ("#c8d8a0", "#3a4a6a")), (venom_blades, ("#d4f09a", "#3a5a1a")),
                (binding_mire, ("#c8c890", "#3a3a1e"))]),
]


# --- Totems -----------------------------------------------------------------------------------------------
TOTEMS = [
    # key, glow colour, paint colour of the bands
    ("TotemEnergy", "#45c6ee", "#2a6aa8"),
    ("TotemSpeed", "#fff27a", "#6cae3c"),
    ("TotemGold", "#f5b72c", "#b8740f"),
    ("TotemAttack", "#ff6a4a", "#d9483b"),
    ("TotemArmor", "#bfd8f0", "#6d7a8a"),
    ("TotemPenetration", "#cf8cff", "#7a44b8"),
]


def totem_symbol(s, key, cx, cy):
    if key == "TotemEnergy":
        pts = [(cx, cy - 22), (cx + 13, cy - 4), (cx, cy + 22), (cx - 13, cy - 4)]
        s.shape(poly(pts), "#45c6ee", ow=OW, light="#bff0ff", shade="#1f7ab0", k=3, hl=1.5)
        s.stroke(f"M{f(cx)} {f(cy - 22)}L{f(cx - 3)} {f(cy - 4)}L{f(cx)} {f(cy + 22)}M{f(cx - 13)} {f(cy - 4)}H{f(cx + 13)}",
                 "#1f7ab0", 1.6)
        s.fill(ellipse(cx - 5, cy - 8, 2.5, 4), "#ffffff", ' fill-opacity="0.9"')
    elif key == "TotemSpeed":
        for side in (-1, 1):
            wing = smooth([(cx + side * 4, cy - 2), (cx + side * 18, cy - 18), (cx + side * 24, cy - 14),
                           (cx + side * 22, cy - 4), (cx + side * 16, cy + 6), (cx + side * 6, cy + 8)], tension=0.7)
            s.shape(wing, "#fbf7ee", ow=2.6, k=2, hl=1)
            s.stroke(f"M{f(cx + side * 10)} {f(cy - 4)}L{f(cx + side * 19)} {f(cy - 10)}", "#c8bca8", 1.6)
        bolt(s, cx, cy + 2, 0.55, 10)
    elif key == "TotemGold":
        s.shape(ellipse(cx, cy + 2, 18), "#c98a16", ow=OW, flat=True)
        s.shape(ellipse(cx, cy, 18), P["gold"], ow=OW, k=3, hl=1.5)
        s.stroke(ellipse(cx, cy, 12), "#c98a16", 2)
        leafd = smooth([(cx, cy - 8), (cx + 5, cy), (cx, cy + 8), (cx - 5, cy)])
        s.shape(leafd, P["gold_light"], ow=1.6, flat=True, ink="#b8740f")
    elif key == "TotemAttack":
        blade(s, cx - 16, cy + 18, cx + 16, cy - 20, width=9, grip=10)
    elif key == "TotemArmor":
        heater_shield(s, cx, cy - 18, 34, 38, "#6d9ed0", rim="#d6dde4")
    elif key == "TotemPenetration":
        s.line(f"M{f(cx)} {f(cy + 22)}V{f(cy - 2)}", "#8a5a2b", 5, outline=2.2)
        s.shape(poly([(cx, cy - 24), (cx + 9, cy - 4), (cx, cy + 2), (cx - 9, cy - 4)]), STEEL, ow=OW, light="#ffffff",
                shade="#8a96a4", k=2.5, hl=1.2)
        s.shape(rect(cx - 6, cy + 1, 12, 5, 2), P["gold"], ow=2, k=1.5, hl=0.8)


def totem(key, glow, paint, w=140, h=180):
    """A carved oak post on a stone base: a wise face up top, wings of wood, painted bands, and a
    socket in the chest where the totem's symbol glows."""
    s = Svg(key, w, h)
    cx = w / 2
    wood, wl, wd = "#b8783f", "#dba46a", "#7a4a24"
    # Stone base.
    s.shape(rect(22, 158, 96, 18, 6), "#aaa49a", ow=4, light="#d6d1c7", shade="#6e6962", k=4, hl=2)
    s.shape(rect(32, 148, 76, 14, 5), "#bdb7ac", ow=3.5, light="#e0dcd2", shade="#7e786f", k=3, hl=1.5)
    # Carved side wings behind the post.
    for side in (-1, 1):
        wing = smooth([(cx + side * 24, 62), (cx + side * 50, 48), (cx + side * 64, 56), (cx + side * 56, 70),
                       (cx + side * 62, 80), (cx + side * 46, 88), (cx + side * 24, 86)], tension=0.7)
        s.shape(wing, wood, ow=3.5, light=wl, shade=wd, k=4, hl=2)
        s.stroke(f"M{f(cx + side * 30)} {f(68)}L{f(cx + side * 52)} {f(60)}M{f(cx + side * 30)} {f(78)}L{f(cx + side * 50)} {f(78)}",
                 wd, 2.2)
    # The post.
    s.shape(rect(cx - 30, 40, 60, 112, 10), wood, ow=4, light=wl, shade=wd, k=6, hl=3)
    for y in (94, 140):
        s.shape(rect(cx - 31, y, 62, 9, 3), paint, ow=3, k=2.5, hl=1.2)
    s.stroke(f"M{f(cx - 18)} 108V136M{f(cx + 20)} 112V132", wd, 2)
    # The head: a rounded cap with a brow ridge, carved eyes and a calm mouth.
    s.shape(smooth([(cx - 34, 44), (cx - 30, 18), (cx, 8), (cx + 30, 18), (cx + 34, 44), (cx, 50)], tension=0.8), wood,
            ow=4, light=wl, shade=wd, k=6, hl=3)
    s.shape(rect(cx - 36, 36, 72, 12, 5), paint, ow=3.5, k=2.5, hl=1.2)
    for side in (-1, 1):
        s.shape(ellipse(cx + side * 13, 64, 8, 6), "#3a2418", ow=2.5, flat=True)
        s.fill(ellipse(cx + side * 13, 64, 4, 3), glow)
        s.stroke(f"M{f(cx + side * 5)} {f(55)}L{f(cx + side * 22)} {f(53)}", wd, 3.2)
    s.stroke(f"M{f(cx - 9)} 80Q{f(cx)} 85 {f(cx + 9)} 80", "#3a2418", 3)
    s.shape(ellipse(cx, 24, 6), glow, ow=2.5, light="#ffffff", shade=darker(glow, 0.3), k=2, hl=1)
    # The glowing socket and its symbol.
    halo = s.radial_gradient([(0, glow, 0.95), (0.55, glow, 0.45), (1, glow, 0)])
    s.fill(ellipse(cx, 120, 38), halo)
    s.shape(ellipse(cx, 120, 22), "#3a2418", ow=3, flat=True)
    s.fill(ellipse(cx, 120, 20), s.radial_gradient([(0, "#ffffff", 1), (0.5, lighter(glow, 0.4), 1), (1, glow, 1)]))
    totem_symbol(s, key, cx, 120)
    for x, y in ((cx - 40, 104), (cx + 42, 132), (cx + 36, 98)):
        s.shape(star(x, y, 6, 1.8, points=4, rotation=0), lighter(glow, 0.5), ow=1.8, flat=True)
    return s


# --- Generic icons ----------------------------------------------------------------------------------------
def icon_lock():
    s = Svg("iconLock", 80, 80)
    s.stroke("M26 38V28C26 12 54 12 54 28V38", INK, 15)
    s.stroke("M26 38V28C26 12 54 12 54 28V38", "#c7ccd6", 9)
    s.stroke("M28 30C28 20 36 16 42 17", "#ffffff", 3, ' stroke-opacity="0.7"')
    s.shape(rect(14, 34, 52, 40, 9), P["gold"], ow=OW + 0.5, light=P["gold_light"], shade=P["gold_dark"], k=5, hl=2.5)
    s.shape(ellipse(40, 50, 6), "#5a3a10", ow=0, flat=True)
    s.fill(poly([(37, 52), (43, 52), (45, 64), (35, 64)]), "#5a3a10")
    return s


def icon_tick():
    s = Svg("iconTick", 80, 80)
    d = "M14 42L32 60L66 18"
    s.stroke(d, INK, 22)
    s.stroke(d, "#3e8a22", 15, ' transform="translate(0 2)"')
    s.stroke(d, "#6fd04a", 14)
    s.stroke("M16 40L32 56", "#c8f0a0", 4, ' stroke-opacity="0.8"')
    return s


def icon_arrow(key, right):
    s = Svg(key, 80, 80)
    pts = [(10, 40), (42, 12), (42, 28), (70, 28), (70, 52), (42, 52), (42, 68)]
    if right:
        pts = [(80 - x, y) for x, y in pts]
    s.shape(poly(pts), P["ember"], ow=OW + 1, light="#ffc070", shade=P["ember_dark"], k=5, hl=2.5)
    return s


def icon_plus():
    s = Svg("iconPlus", 80, 80)
    pts = [(30, 10), (50, 10), (50, 30), (70, 30), (70, 50), (50, 50), (50, 70), (30, 70), (30, 50), (10, 50), (10, 30),
           (30, 30)]
    s.shape(poly(pts), "#5fb23a", ow=OW + 1, light="#a8e070", shade="#2f6e1d", k=5, hl=2.5)
    return s


def icon_info():
    s = Svg("iconInfo", 80, 80)
    s.shape(ellipse(40, 40, 34), P["sky"], ow=OW + 1, light=P["sky_light"], shade=P["sky_dark"], k=5, hl=2.5)
    s.shape(ellipse(40, 22, 6), P["cream"], ow=2.5, flat=True)
    s.shape(rect(34, 33, 12, 30, 5), P["cream"], ow=2.5, flat=True)
    s.fill(ellipse(28, 24, 8, 5), "#ffffff", ' fill-opacity="0.3"')
    return s


def icon_settings():
    s = Svg("iconSettings", 80, 80)
    pts = []
    teeth, r_out, r_in = 8, 34, 26
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 90 + 360 / teeth / 8)
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((40 + r * math.cos(a), 40 + r * math.sin(a)))
    gear = poly(pts) + ellipse(40, 40, 11)
    s.shape(gear, P["stone"], ow=OW + 0.5, light=P["stone_light"], shade=P["stone_dark"], k=5, hl=2.5, evenodd=True)
    s.stroke(ellipse(40, 40, 19), P["stone_dark"], 2.5)
    return s


def build():
    made = []
    for word, skills in SKILLS:
        for i, (motif, bg) in enumerate(skills):
            made.append(write(skill_icon(f"{word}Skill{i + 1}", i + 1, bg, motif), "skills"))
    for key, glow, paint in TOTEMS:
        made.append(write(totem(key, glow, paint), "totems"))
    made.append(write(icon_lock(), "icons"))
    made.append(write(icon_tick(), "icons"))
    made.append(write(icon_arrow("iconArrowLeft", False), "icons"))
    made.append(write(icon_arrow("iconArrowRight", True), "icons"))
    made.append(write(icon_plus(), "icons"))
    made.append(write(icon_info(), "icons"))
    made.append(write(icon_settings(), "icons"))
    return made


if __name__ == "__main__":
    for p in build():
        print(p)
