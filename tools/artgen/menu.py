"""The start menu: the dawn backdrop, the Oakwarden logo, the start prompt, the login buttons and
badges, the close button and the spinner of the login dialog (folder assets/art/menu/).

Words on these sprites are drawn with the round stroke alphabet below (a wider set than the one in
oakart.py, with lower case), so nothing needs a font at cook time.
"""
import math
import random
import re

from oakart import (INK, OUTLINE_LARGE, OUTLINE_SMALL, PALETTE as P, Svg, darker, ellipse, f, lighter, mix, poly,
                    rect, smooth, star, write)

FOLDER = "menu"

# --- Lettering ----------------------------------------------------------------------------------------
# Round strokes on a cell 14 units tall: capitals and ascenders run from y 1 to 13 (the baseline),
# the x-height starts at y 5, descenders reach y 17. Each entry: (advance, strokes).
LETTERS = {
    " ": (4.5, []),
    "A": (10, ["M1 13L5 1L9 13", "M2.7 9H7.3"]),
    "L": (7.5, ["M1 1V13H6.8"]),
    "O": (11, ["M5.5 1C-0.2 1 -0.2 13 5.5 13C11.2 13 11.2 1 5.5 1Z"]),
    "P": (8.5, ["M1 13V1H4.6C8.8 1 8.8 7.6 4.6 7.6H1"]),
    "R": (9, ["M1 13V1H4.6C8.8 1 8.8 7.6 4.6 7.6H1", "M4.6 7.6L8.2 13"]),
    "S": (8.6, ["M7.4 3C6.4 0.4 1.2 0.5 1.2 3.9C1.2 7.3 7.6 6.3 7.6 10.1C7.6 13.9 1.9 14 0.9 10.9"]),
    "T": (9, ["M0.6 1H8.4", "M4.5 1V13"]),
    "a": (8.4, ["M7 9C7 3.8 1.1 3.8 1.1 9C1.1 14.2 7 14.2 7 9", "M7 5V13"]),
    "d": (8.4, ["M7 9C7 3.8 1.1 3.8 1.1 9C1.1 14.2 7 14.2 7 9", "M7 1V13"]),
    "e": (8.2, ["M1.3 9.1H7C7 3.9 1.1 3.9 1.1 9C1.1 14 5.3 14.3 6.9 11.9"]),
    "g": (8.4, ["M7 9C7 3.8 1.1 3.8 1.1 9C1.1 14.2 7 14.2 7 9", "M7 5V14C7 18.6 1.9 18.6 1.2 16"]),
    "i": (2.6, ["M1.3 5.6V13", "M1.3 1.6V1.7"]),
    "k": (7.8, ["M1 1V13", "M6.6 5.2L1.2 10", "M3.4 8L7 13"]),
    "n": (7.8, ["M1 13V5", "M1 9C1 3.6 6.8 3.6 6.8 9V13"]),
    "o": (8.4, ["M4.2 5C-0.2 5 -0.2 13 4.2 13C8.6 13 8.6 5 4.2 5Z"]),
    "r": (5.8, ["M1 13V5", "M1 9.2C1.4 5.9 3.3 4.8 5.6 5.2"]),
    "w": (11.2, ["M0.6 5L3 13L5.6 6.6L8.2 13L10.6 5"]),
}


def place(d, dx, dy, s):
    """A glyph stroke (absolute M L H V C Q Z only) scaled by s and moved to (dx, dy), in sprite pixels,
    so strokes keep their real width and gradients in sprite space apply across a whole word."""
    out, cmd, nums = [], None, []

    def flush():
        if cmd is None:
            return
        if cmd == "H":
            vals = [n * s + dx for n in nums]
        elif cmd == "V":
            vals = [n * s + dy for n in nums]
        else:
            vals = [n * s + (dx if i % 2 == 0 else dy) for i, n in enumerate(nums)]
        out.append(cmd + " ".join(f(v) for v in vals))

    for tok in re.findall(r"[MLHVCQZ]|-?\d*\.?\d+", d):
        if tok.isalpha():
            flush()
            cmd, nums = tok, []
        else:
            nums.append(float(tok))
    flush()
    return "".join(out)


def word_paths(text, x, y, height, spacing=1.2, lift=None):
    """The strokes of text as sprite-space paths; x, y is the top-left of the cell (cap height cell =
    height px). lift(i, centre_x) may raise letter i by some pixels (for an arched word)."""
    s = height / 14.0
    gx, out = x, []
    for i, ch in enumerate(text):
        adv, strokes = LETTERS[ch]
        dy = lift(i, gx + adv * s / 2) if lift else 0.0
        out += [place(d, gx, y - dy, s) for d in strokes]
        gx += (adv + spacing) * s
    return out


def word_width(text, height, spacing=1.2):
    s = height / 14.0
    return sum((LETTERS[ch][0] + spacing) * s for ch in text) - spacing * s


def _strokes(svg, paths, color, width, dx=0.0, dy=0.0, extra=""):
    t = f' transform="translate({f(dx)} {f(dy)})"' if dx or dy else ""
    d = "".join(paths)
    svg.add(f'<path d="{d}"{t} fill="none" stroke="{color}" stroke-width="{f(width)}" stroke-linecap="round" '
            f'stroke-linejoin="round"{extra}/>')


def letters(svg, text, x, y, height, fill="#ffffff", weight=None, ow=OUTLINE_SMALL, spacing=1.2, lip=0.0,
            lip_color=None, gloss=0.0, lift=None, halo=None):
    """Outlined round lettering; x, y is the top-left of the cell. lip > 0 adds a darker extruded
    underside (px), gloss > 0 a soft highlight along the upper strokes, halo a light ring outside the
    outline (colour, width) that lifts the word off any backdrop."""
    weight = height * 0.2 if weight is None else weight
    paths = word_paths(text, x, y, height, spacing, lift)
    steps = max(1, int(math.ceil(lip / 2.0))) if lip else 0
    offsets = [lip * i / max(steps, 1) for i in range(steps, -1, -1)]
    if halo:
        color, hw = halo
        for o in offsets:
            _strokes(svg, paths, INK, weight + 2 * ow + 2 * hw + 2 * ow * 0.7, dy=o)
        for o in offsets:
            _strokes(svg, paths, color, weight + 2 * ow + 2 * hw, dy=o)
    for o in offsets:
        _strokes(svg, paths, INK, weight + 2 * ow, dy=o)
    if lip:
        lc = lip_color or darker(fill, 0.45)
        for o in offsets[:-1]:
            _strokes(svg, paths, lc, weight, dy=o)
        _strokes(svg, paths, INK, weight + ow * 0.9)
    _strokes(svg, paths, fill, weight)
    if gloss:
        _strokes(svg, paths, "#ffffff", weight * 0.28, dx=-weight * 0.16, dy=-weight * 0.17,
                 extra=f' stroke-opacity="{f(gloss)}"')
    return word_width(text, height, spacing)


# --- Shared pieces --------------------------------------------------------------------------------------
def blob(s, d, base, ow=OUTLINE_LARGE, k=None, hl=None, light=None, shade=None, ink=INK):
    """A union of overlapping shapes (one path of same-direction sub-paths) with one outer outline."""
    if ow:
        s.stroke(d, ink, 2 * ow)
    s.shape(d, base, ow=ow or 2, outline=False, k=k, hl=hl, light=light, shade=shade)


def puffs(circles):
    return "".join(ellipse(x, y, r) for x, y, r in circles)


def oak_leaf(cx, cy, length, angle=0.0, lobes=3):
    """An oak leaf from its stem (cx, cy) pointing at angle degrees (0 = up): rounded lobes each side."""
    pts = []
    n = lobes
    for i in range(n + 1):
        t = i / n
        w = length * (0.16 + 0.2 * math.sin(math.pi * (0.15 + 0.8 * t)))
        pts.append((w, -length * (0.12 + 0.8 * t)))
        if i < n:
            pts.append((w * 0.55, -length * (0.12 + 0.8 * (t + 0.5 / n))))
    right = pts
    outline = [(0, 0)] + right + [(0, -length)] + [(-x, y) for x, y in reversed(right)]
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    return smooth([(cx + x * ca - y * sa, cy + x * sa + y * ca) for x, y in outline], tension=0.8)


def leaf_vein(s, cx, cy, length, angle, color, width):
    a = math.radians(angle)
    ex, ey = cx + length * 0.85 * math.sin(a), cy - length * 0.85 * math.cos(a)
    s.stroke(f"M{f(cx)} {f(cy)}L{f(ex)} {f(ey)}", color, width)


def acorn(s, cx, cy, r, ow=OUTLINE_SMALL):
    s.shape(smooth([(cx - r, cy), (cx, cy + r * 1.5), (cx + r, cy), (cx, cy - r * 0.2)], tension=0.9), "#c98a3e",
            ow=ow, k=r * 0.3, hl=r * 0.15)
    s.shape(smooth([(cx - r * 1.1, cy + r * 0.1), (cx - r * 0.8, cy - r * 0.7), (cx + r * 0.8, cy - r * 0.7),
                    (cx + r * 1.1, cy + r * 0.1)]), "#7a4a24", ow=ow, k=r * 0.25, hl=r * 0.12)
    s.line(f"M{f(cx)} {f(cy - r * 0.7)}Q{f(cx + r * 0.1)} {f(cy - r * 1.2)} {f(cx + r * 0.5)} {f(cy - r * 1.3)}",
           "#7a4a24", r * 0.22, outline=ow * 0.6)


def raised_pill(s, x, y, w, h, face, ow=OUTLINE_LARGE, lip=7, gloss=True):
    r = (h - lip) / 2 - 1
    s.shape(rect(x, y + lip, w, h - lip, r), darker(face, 0.45), ow=ow, flat=True)
    s.shape(rect(x, y, w, h - lip, r), face, ow=ow, k=5, hl=3)
    if gloss:
        s.fill(rect(x + r * 0.7, y + 5, w - r * 1.4, (h - lip) * 0.26, (h - lip) * 0.13), "#ffffff",
               ' fill-opacity="0.32"')


def raised_disc(s, cx, cy, r, face, ow=OUTLINE_LARGE, lip=4):
    s.shape(ellipse(cx, cy + lip, r), darker(face, 0.45), ow=ow, flat=True)
    s.shape(ellipse(cx, cy, r), face, ow=ow, k=r * 0.14, hl=r * 0.08)
    s.fill(ellipse(cx - r * 0.22, cy - r * 0.5, r * 0.45, r * 0.18), "#ffffff", ' fill-opacity="0.3"')


# --- Backdrop -------------------------------------------------------------------------------------------
W, H = 1280, 720


def _tree_row(s, base_y, xs, color, r0, ink=None, ow=0, seed=1):
    """A row of round oak canopies on a hill line; far rows are flat silhouettes. Sizes and gaps vary
    with a fixed seed, so the row is irregular but the same on every run."""
    rnd = random.Random(seed)
    d = ""
    for x in xs:
        if rnd.random() < 0.25:
            continue
        x += rnd.uniform(-0.3, 0.3) * r0
        r = r0 * rnd.uniform(0.7, 1.25)
        d += ellipse(x, base_y - r * 0.6, r) + ellipse(x + r * 0.7, base_y - r * 0.2, r * 0.7)
        d += ellipse(x - r * 0.7, base_y - r * 0.1, r * 0.65)
    if ow and ink:
        s.stroke(d, ink, 2 * ow)
    s.fill(d, color)


def _oak(s, x, ground, scale, leaf, trunk="#7a4a24", ow=OUTLINE_LARGE):
    """A friendly oak: a thick trunk with two limbs and a canopy of puffs, lit from the top left."""
    k = scale
    s.shape(poly([(x - 14 * k, ground), (x - 9 * k, ground - 60 * k), (x - 24 * k, ground - 96 * k),
                  (x - 10 * k, ground - 100 * k), (x, ground - 76 * k), (x + 12 * k, ground - 104 * k),
                  (x + 24 * k, ground - 98 * k), (x + 10 * k, ground - 60 * k), (x + 16 * k, ground)]),
            trunk, ow=ow, k=5, hl=2.5)
    crown = puffs([(x - 46 * k, ground - 118 * k, 38 * k), (x + 44 * k, ground - 122 * k, 40 * k),
                   (x - 8 * k, ground - 160 * k, 50 * k), (x + 30 * k, ground - 170 * k, 36 * k),
                   (x - 40 * k, ground - 160 * k, 32 * k), (x + 4 * k, ground - 114 * k, 36 * k)])
    blob(s, crown, leaf, ow=ow, k=10 * k, hl=6 * k)
    for px, py, r in ((-22, -178, 12), (22, -150, 9), (-54, -132, 8)):
        s.fill(ellipse(x + px * k, ground + py * k, r * k, r * 0.7 * k), lighter(leaf, 0.45), ' fill-opacity="0.8"')


def _castle(s):
    """The castle on the left hill: stone walls, three towers with red cone roofs, oak banners."""
    stone, stone_l, stone_d = "#cfc4b0", "#ebe3d2", "#8f8474"
    roof, roof_d = "#d9483b", "#962a24"
    ow = OUTLINE_LARGE

    def battlements(x0, x1, y, n, h=14):
        w = (x1 - x0) / (2 * n - 1)
        for i in range(n):
            s.shape(rect(x0 + 2 * i * w, y - h, w, h + 4, 2), stone, ow=3, light=stone_l, shade=stone_d, k=3, hl=1.5)

    def tower(x, top, w, bottom, apex, flag=None):
        battlements(x - 4, x + w + 4, top + 2, 3, 12)
        s.shape(rect(x - 4, top - 2, w + 8, 16, 3), stone, ow=ow, light=stone_l, shade=stone_d, k=4, hl=2)
        s.shape(rect(x, top + 12, w, bottom - top - 12), stone, ow=ow, light=stone_l, shade=stone_d, k=6, hl=3)
        for yy in range(int(top) + 40, int(bottom) - 10, 34):
            s.stroke(f"M{f(x + 8)} {yy}H{f(x + w * 0.45)}M{f(x + w * 0.6)} {yy + 17}H{f(x + w - 8)}", stone_d, 2)
        cone = poly([(x - 12, top - 2), (x + w / 2, apex), (x + w + 12, top - 2)])
        s.shape(cone, roof, ow=ow, light="#f0806a", shade=roof_d, k=7, hl=3)
        s.stroke(f"M{f(x + w / 2)} {f(apex + 12)}L{f(x + w / 2 - 8)} {f(top - 4)}", lighter(roof, 0.5), 3)
        # A lit arrow slit: dawn, and someone is already awake.
        s.shape(rect(x + w / 2 - 6, top + 34, 12, 26, 6), "#ffd46a", ow=3, light="#fff2b0", shade="#e09a30", k=3, hl=1.5)
        if flag:
            s.line(f"M{f(x + w / 2)} {f(apex)}V{f(apex - 42)}", "#7a4a24", 3, outline=1.8)
            s.shape(smooth([(x + w / 2 + 1, apex - 42), (x + w / 2 + 26, apex - 38), (x + w / 2 + 44, apex - 33),
                            (x + w / 2 + 28, apex - 28), (x + w / 2 + 1, apex - 24)], tension=0.6), flag, ow=3,
                    k=3, hl=1.5)

    # Back wall between the towers.
    s.shape(rect(50, 262, 250, 150), stone, ow=ow, light=stone_l, shade=stone_d, k=6, hl=3)
    battlements(50, 300, 264, 7, 14)
    for yy, off in ((296, 0), (330, 18), (364, 0)):
        for xx in range(70 + off, 290, 46):
            s.stroke(f"M{xx} {yy}h26", stone_d, 2)
    tower(22, 196, 74, 420, 110, flag="#6cae3c")
    tower(130, 156, 96, 330, 62, flag="#f5b72c")
    tower(250, 214, 66, 420, 136)
    # The keep's banner: green cloth with a gold oak leaf.
    s.shape(poly([(156, 196), (200, 196), (200, 262), (178, 250), (156, 262)]), "#3e7a22", ow=3, k=3, hl=1.5)
    s.shape(oak_leaf(178, 246, 40, 0, 2), "#f5b72c", ow=2.2, k=2, hl=1)
    # The gate, open for the morning road.
    s.shape(smooth([(128, 414), (128, 356), (160, 330), (192, 356), (192, 414)], tension=0.5), "#5e3a1c", ow=ow,
            k=4, hl=2)
    s.shape(smooth([(138, 414), (138, 362), (160, 344), (182, 362), (182, 414)], tension=0.5), "#3a2418", ow=3,
            flat=True)
    s.stroke("M140 372H180M140 392H180", "#7a4a24", 2.5)


def menu_background():
    """Dawn over the oak forest: the castle on its hill at the left, the road winding away to the right.
    The middle stays soft and low in contrast so the logo and the prompt read on top."""
    s = Svg("MenuBackground", W, H)
    sky = s.linear_gradient([(0, "#4d5a9c"), (0.3, "#8c7fbf"), (0.52, "#e7a7a6"), (0.64, "#f8c68e"),
                             (0.72, "#ffe2a6")])
    s.fill(rect(0, 0, W, H), sky)
    # The sun just up behind the far hills, left of centre (light comes from the upper left).
    sx, sy = 470, 430
    glow = s.radial_gradient([(0, "#fff6d0", 0.95), (0.35, "#ffe6a0", 0.55), (1, "#ffd08a", 0)])
    s.fill(ellipse(sx, sy, 420, 260), glow)
    s.fill(ellipse(sx, sy, 62), "#fff4cc")
    s.fill(ellipse(sx, sy, 48), "#fffbe8")
    for a in range(-70, 80, 22):
        r = math.radians(a - 90)
        x1, y1 = sx + 900 * math.cos(r - 0.03), sy + 900 * math.sin(r - 0.03)
        x2, y2 = sx + 900 * math.cos(r + 0.03), sy + 900 * math.sin(r + 0.03)
        s.fill(poly([(sx, sy), (x1, y1), (x2, y2)]), "#fff4d0", ' fill-opacity="0.07"')
    # Soft clouds lit from the upper left; no outlines, so they stay in the distance.
    for cx, cy, sc in ((1010, 120, 1.1), (760, 60, 0.7), (150, 66, 0.8), (1190, 262, 0.7), (640, 236, 0.55)):
        body = puffs([(cx - 60 * sc, cy + 8 * sc, 34 * sc), (cx, cy - 10 * sc, 46 * sc), (cx + 60 * sc, cy + 6 * sc, 36 * sc),
                      (cx + 110 * sc, cy + 16 * sc, 24 * sc), (cx - 104 * sc, cy + 18 * sc, 22 * sc)])
        body += ellipse(cx + 2 * sc, cy + 26 * sc, 110 * sc, 16 * sc)
        s.add('<g opacity="0.88">')
        s.shape(body, "#f4d0d4", ow=0, outline=False, light="#fff3e8", shade="#d9a9c0", k=12 * sc, hl=7 * sc)
        s.end()
    # Far hills in haze, with a row of tiny oaks.
    far = smooth([(-20, 440), (120, 410), (300, 436), (520, 420), (700, 398), (880, 420), (1060, 396),
                  (1300, 424), (1300, 720), (-20, 720)])
    s.fill(far, "#b7a0c4")
    _tree_row(s, 428, range(600, 1280, 30), "#a894bc", 14, seed=3)
    # Middle hills: blue-green, a darker row of oaks along the crest.
    mid = smooth([(-20, 470), (200, 452), (420, 478), (640, 456), (860, 476), (1080, 448), (1300, 466),
                  (1300, 720), (-20, 720)])
    s.fill(mid, "#8aa592")
    _tree_row(s, 472, list(range(520, 900, 36)) + list(range(980, 1300, 38)), "#7a9a86", 20, seed=5)
    s.defs.append(f'<linearGradient id="{s.key}-haze" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
                  'stop-color="#ffe6c0" stop-opacity="0"/><stop offset="0.5" stop-color="#ffe6c0" stop-opacity="0.35"/>'
                  '<stop offset="1" stop-color="#ffe6c0" stop-opacity="0"/></linearGradient>')
    s.fill(rect(0, 430, W, 90), f"url(#{s.key}-haze)")
    # Near right hill with the far end of the road climbing into the haze towards the sun.
    near_r = smooth([(380, 560), (600, 520), (820, 500), (1000, 480), (1160, 486), (1300, 470), (1300, 720),
                     (380, 720)])
    s.shape(near_r, "#86b65a", ow=0, outline=False, light="#a6cf78", shade="#6d9c48", k=10, hl=4)
    _tree_row(s, 496, (1040, 1092, 1146), "#5f9444", 22, ink="#4a6e3c", ow=2)
    _tree_row(s, 532, (760, 806), "#6a9e4a", 18, ink="#4a6e3c", ow=2)
    # The castle's hill on the left, drawn nearer than the valley.
    hill = smooth([(-20, 384), (80, 394), (220, 396), (330, 420), (440, 470), (560, 560), (660, 720), (-20, 720)],
                  tension=0.8)
    s.shape(hill, "#78ab4c", ow=OUTLINE_LARGE, light="#a2cf70", shade="#5a8a3a", k=14, hl=6)
    _castle(s)
    # The road: narrow at the gate, widest in front, narrowing again into the distance at the right.
    road_edge_a = [(150, 414), (180, 440), (260, 490), (420, 560), (600, 640), (700, 690), (840, 640), (900, 590),
                   (930, 560), (962, 516), (984, 490)]
    road_edge_b = [(998, 489), (978, 524), (956, 552), (948, 600), (960, 680), (990, 740), (520, 740),
                   (430, 640), (300, 540), (220, 470), (172, 414)]
    road = smooth(road_edge_a + road_edge_b, tension=0.7)
    s.shape(road, "#e6cc98", ow=3, light="#f6e4bc", shade="#c8a56a", k=6, hl=3, ink="#6b4a2e")
    for x, y, r in ((470, 620, 5), (560, 660, 4), (760, 690, 6), (900, 640, 4), (330, 520, 3.5), (930, 560, 3)):
        s.fill(ellipse(x, y, r * 1.6, r), "#c8a56a")
    # Foreground: a darker grass bank across the bottom, bushes and the framing oaks at both edges.
    bank = smooth([(-20, 660), (120, 640), (300, 672), (460, 700), (520, 740), (-20, 740)], tension=0.8)
    s.shape(bank, "#5f9a3e", ow=OUTLINE_LARGE, light="#80b858", shade="#467a2e", k=10, hl=4)
    bank_r = smooth([(900, 740), (960, 690), (1080, 650), (1200, 640), (1300, 630), (1300, 740)], tension=0.8)
    s.shape(bank_r, "#5f9a3e", ow=OUTLINE_LARGE, light="#80b858", shade="#467a2e", k=10, hl=4)
    _oak(s, 1210, 660, 1.55, "#5f9a3e")
    _oak(s, 1075, 684, 0.85, "#6cae3c")
    blob(s, puffs([(40, 676, 40), (96, 686, 30), (150, 700, 26)]), "#4e8a34", ow=OUTLINE_LARGE, k=8, hl=4)
    blob(s, puffs([(420, 470, 22), (452, 478, 16)]), "#5f9a3e", ow=3, k=5, hl=3)
    # A few flowers along the bank.
    for x, y, c in ((210, 668, "#fff4d6"), (250, 676, "#f5b72c"), (980, 684, "#fff4d6"), (1010, 676, "#e8583a"),
                    (300, 684, "#e8583a"), (1120, 668, "#f5b72c")):
        s.shape(star(x, y, 7, 3.5, points=5), c, ow=2, k=2, hl=1)
    return s


# --- Logo -----------------------------------------------------------------------------------------------
def _shield_path(cx, top, w, h):
    return smooth([(cx, top + 6), (cx + w * 0.3, top), (cx + w * 0.5, top + h * 0.08), (cx + w * 0.47, top + h * 0.45),
                   (cx + w * 0.28, top + h * 0.8), (cx, top + h), (cx - w * 0.28, top + h * 0.8),
                   (cx - w * 0.47, top + h * 0.45), (cx - w * 0.5, top + h * 0.08), (cx - w * 0.3, top)], tension=0.7)


def menu_title(w=760, h=260):
    """The logo: "Oakwarden" in gold lettering with an extruded underside, over a green oak shield
    flanked by oak sprigs and acorns."""
    s = Svg("MenuTitle", w, h)
    cx = w / 2
    # Oak sprigs fanning out from behind the shield, two leaves and an acorn each side.
    for side in (-1, 1):
        for ang, ln, dx, dy, col in ((62, 86, 82, 96, P["leaf"]), (32, 70, 72, 80, P["leaf_light"])):
            a = side * ang
            s.shape(oak_leaf(cx + side * dx, dy, ln, a, 3), col, ow=3.5, k=5, hl=2.5)
            leaf_vein(s, cx + side * dx, dy, ln, a, darker(col, 0.32), 2.4)
        acorn(s, cx + side * 112, 104, 13)
    # The shield: carved oak rim, green field, a gold oak leaf.
    shield_top, sw, sh = 6, 196, 222
    s.shape(_shield_path(cx, shield_top, sw, sh), P["wood"], ow=OUTLINE_LARGE + 0.5, light=P["wood_light"],
            shade=P["wood_dark"], k=8, hl=4)
    s.shape(_shield_path(cx, shield_top + 13, sw - 30, sh - 30), "#4f9a3a", ow=3, light="#7cc356", shade="#2f6e1d",
            k=9, hl=4)
    s.fill(_shield_path(cx - 14, shield_top + 22, sw - 110, sh - 90), "#ffffff", ' fill-opacity="0.1"')
    s.shape(oak_leaf(cx, 122, 100, 0, 3), P["gold"], ow=3.5, light=P["gold_light"], shade=P["gold_dark"], k=6, hl=3)
    leaf_vein(s, cx, 122, 100, 0, P["gold_dark"], 3)
    for y0, dxx, dyy in ((98, 20, 16), (74, 16, 14), (52, 11, 10)):
        for side in (-1, 1):
            s.stroke(f"M{f(cx)} {f(y0)}L{f(cx + side * dxx)} {f(y0 - dyy)}", P["gold_dark"], 2.2)
    for x, y in ((cx - 64, 24), (cx + 64, 24)):
        s.shape(ellipse(x, y, 6), P["stone_light"], ow=2.5, k=2, hl=1)
    # The word, on a gentle arch, gold from top to bottom.
    text = "Oakwarden"
    ch = 110
    tw = word_width(text, ch, spacing=1.0)
    x0, top = cx - tw / 2, 124
    gid = s.uid("g")
    s.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="{f(top + 10)}" x2="0" '
                  f'y2="{f(top + ch * 0.93)}"><stop offset="0" stop-color="#fff3b0"/>'
                  f'<stop offset="0.42" stop-color="#ffd24e"/><stop offset="1" stop-color="#f0951a"/></linearGradient>')

    def arch(i, mid):
        t = (mid - cx) / (tw / 2)
        return 12 * (1 - t * t)

    letters(s, text, x0, top, ch, fill=f"url(#{gid})", weight=ch * 0.205, ow=6, spacing=1.0, lip=10,
            lip_color="#a85a12", gloss=0.55, lift=arch, halo=("#fff4d6", 4))
    return s


def tap_to_start(w=520, h=70):
    """The start prompt: white lettering on a soft parchment-dark banner (it blinks, so no hard frame)."""
    s = Svg("taptostart", w, h)
    s.defs.append(f'<linearGradient id="{s.key}-fade" x1="0" y1="0" x2="1" y2="0">'
                  '<stop offset="0" stop-color="#2a1a12" stop-opacity="0"/>'
                  '<stop offset="0.18" stop-color="#2a1a12" stop-opacity="0.55"/>'
                  '<stop offset="0.82" stop-color="#2a1a12" stop-opacity="0.55"/>'
                  '<stop offset="1" stop-color="#2a1a12" stop-opacity="0"/></linearGradient>')
    s.fill(rect(4, 8, w - 8, h - 16, (h - 16) / 2), f"url(#{s.key}-fade)")
    s.stroke(f"M{w * 0.16} 9H{w * 0.84}M{w * 0.16} {h - 9}H{w * 0.84}", "#f5b72c", 2, ' stroke-opacity="0.8"')
    text = "TAP TO START"
    ch = 38
    tw = word_width(text, ch, spacing=1.6)
    letters(s, text, (w - tw) / 2, (h - ch * 13 / 14) / 2 - ch / 14 - 1, ch, fill="#ffffff", weight=7.2, ow=3.2,
            spacing=1.6, lip=3, lip_color="#c9b58a", gloss=0)
    for side in (-1, 1):
        x = w / 2 + side * (tw / 2 + 24)
        s.shape(star(x, h / 2, 10, 3.2, points=4, rotation=0), P["gold_light"], ow=2.2, k=2, hl=1)
    return s


# --- Login buttons and badges ------------------------------------------------------------------------------
FB_BLUE = "#3d63b8"
G_RED, G_YELLOW, G_GREEN, G_BLUE = "#e5483a", "#f5b72c", "#3faa4e", "#3d82e8"


def f_mark(s, cx, cy, size, color="#ffffff", ow=OUTLINE_SMALL):
    """Our own lower-case f: a stem with a hooked top and a cross bar, size = height in px."""
    k = size / 14.0
    stem = f"M{f(cx - 1 * k)} {f(cy + 7 * k)}V{f(cy - 2.5 * k)}C{f(cx - 1 * k)} {f(cy - 6.8 * k)} {f(cx + 1.5 * k)} {f(cy - 7.2 * k)} {f(cx + 4 * k)} {f(cy - 6.6 * k)}"
    bar = f"M{f(cx - 4 * k)} {f(cy - 1 * k)}H{f(cx + 3.4 * k)}"
    width = 2.9 * k
    for d in (stem, bar):
        s.stroke(d, INK, width + 2 * ow)
    for d in (stem, bar):
        s.stroke(d, color, width)


def g_mark(s, cx, cy, r, ow=OUTLINE_SMALL):
    """Our own G: a thick ring in four colours, open at the right, with a bar into the middle."""
    t = r * 0.42          # ring thickness
    rm = r - t / 2        # stroke centre radius

    def arc(a0, a1):
        p0 = (cx + rm * math.cos(math.radians(a0)), cy + rm * math.sin(math.radians(a0)))
        p1 = (cx + rm * math.cos(math.radians(a1)), cy + rm * math.sin(math.radians(a1)))
        large = 1 if (a1 - a0) % 360 > 180 else 0
        return f"M{f(p0[0])} {f(p0[1])}A{f(rm)} {f(rm)} 0 {large} 1 {f(p1[0])} {f(p1[1])}"

    bar = f"M{f(cx + rm)} {f(cy)}H{f(cx + r * 0.02)}"
    s.stroke(arc(-2, 320) + bar, INK, t + 2 * ow)
    segs = [(G_BLUE, -2, 40), (G_GREEN, 40, 140), (G_YELLOW, 140, 205), (G_RED, 205, 320)]
    for color, a0, a1 in segs:
        s.add(f'<path d="{arc(a0, a1)}" fill="none" stroke="{color}" stroke-width="{f(t)}"/>')
    s.add(f'<path d="{bar}" fill="none" stroke="{G_BLUE}" stroke-width="{f(t)}"/>')
    s.add(f'<path d="{arc(205, 300)}" fill="none" stroke="#ffffff" stroke-width="{f(t * 0.22)}" '
          f'stroke-opacity="0.35" transform="translate({f(-t * 0.12)} {f(-t * 0.12)})"/>')


def facebook_logo(size=110):
    s = Svg("Facebook_logo", size, size)
    c = size / 2
    raised_disc(s, c, c - 3, c - 7, FB_BLUE, lip=4)
    f_mark(s, c + 2, c - 1, size * 0.52)
    return s


def google_logo(size=110):
    s = Svg("Google_plus2", size, size)
    c = size / 2
    raised_disc(s, c, c - 3, c - 7, "#fbf7ee", lip=4)
    g_mark(s, c, c - 3, size * 0.3)
    return s


def login_fb(w=260, h=84):
    s = Svg("loginFB", w, h)
    m = OUTLINE_LARGE / 2
    raised_pill(s, m, m, w - 2 * m, h - 2 * m, FB_BLUE, lip=8)
    fh = h - 8 - 2 * m
    # The f on a white rounded square at the left.
    bx, by, bs = 18, m + (fh - 48) / 2, 48
    s.shape(rect(bx, by, bs, bs, 11), "#ffffff", ow=3, k=3, hl=1.5)
    f_mark(s, bx + bs / 2 + 3, by + bs / 2 + 4, 34, color=FB_BLUE, ow=0.01)
    ch = 32
    tw = word_width("Login", ch)
    tx = bx + bs + (w - bx - bs - tw) / 2 - 4
    letters(s, "Login", tx, m + (fh - ch) / 2 - 2, ch, fill="#ffffff", weight=6.2, ow=3)
    return s


def login_gg(w=260, h=84):
    s = Svg("loginGG", w, h)
    m = OUTLINE_LARGE / 2
    raised_pill(s, m, m, w - 2 * m, h - 2 * m, "#d9483b", lip=8)
    fh = h - 8 - 2 * m
    cx, cy = 18 + 26, m + fh / 2
    s.shape(ellipse(cx, cy, 26), "#ffffff", ow=3, k=3, hl=1.5)
    g_mark(s, cx, cy, 17, ow=1.8)
    ch = 32
    tw = word_width("Sign in", ch)
    tx = cx + 26 + (w - cx - 26 - tw) / 2 - 4
    letters(s, "Sign in", tx, m + (fh - ch) / 2 - 2, ch, fill="#ffffff", weight=6.2, ow=3)
    return s


def _person(s, cx, cy, k, color):
    s.shape(smooth([(cx - 22 * k, cy + 24 * k), (cx - 20 * k, cy + 8 * k), (cx, cy + 1 * k), (cx + 20 * k, cy + 8 * k),
                    (cx + 22 * k, cy + 24 * k)], tension=0.7) , color, ow=OUTLINE_SMALL, k=3, hl=1.5)
    s.shape(ellipse(cx, cy - 10 * k, 11.5 * k), color, ow=OUTLINE_SMALL, k=3, hl=1.5)


def _sync_cloud(s, cx, cy, k, color, arrow):
    cloud = puffs([(cx - 14 * k, cy + 4 * k, 12 * k), (cx + 2 * k, cy - 6 * k, 16 * k), (cx + 18 * k, cy + 5 * k, 11 * k)])
    cloud += ellipse(cx + 1 * k, cy + 10 * k, 27 * k, 8 * k)
    blob(s, cloud, color, ow=OUTLINE_SMALL, k=3, hl=1.5)
    # An arrow up and an arrow down: the progress goes to the cloud and comes back.
    for ax, up in ((cx - 7 * k, True), (cx + 9 * k, False)):
        y0, y1 = (cy + 13 * k, cy - 3 * k) if up else (cy - 3 * k, cy + 13 * k)
        head = -1 if up else 1
        s.stroke(f"M{f(ax)} {f(y0)}V{f(y1 - head * 4 * k)}", arrow, 3.6 * k)
        s.fill(poly([(ax - 5.5 * k, y1 - head * 5 * k), (ax + 5.5 * k, y1 - head * 5 * k), (ax, y1 + head * 2 * k)]),
               arrow, f' stroke="{arrow}" stroke-width="{f(1.5 * k)}" stroke-linejoin="round"')


def btn_login(w=220, h=80):
    s = Svg("btnLogin", w, h)
    m = OUTLINE_LARGE / 2
    raised_pill(s, m, m, w - 2 * m, h - 2 * m, P["sky"], lip=8)
    fh = h - 8 - 2 * m
    _person(s, 64, m + fh / 2 + 2, 1.05, P["cream"])
    _sync_cloud(s, 146, m + fh / 2 - 4, 1.25, P["cream"], P["sky_dark"])
    return s


def btn_close(size=90):
    s = Svg("btnClose", size, size)
    c = size / 2
    raised_disc(s, c, c - 2, c - 6, "#d9483b", lip=4)
    d = 14
    s.line(f"M{f(c - d)} {f(c - 2 - d)}L{f(c + d)} {f(c - 2 + d)}M{f(c + d)} {f(c - 2 - d)}L{f(c - d)} {f(c - 2 + d)}",
           P["cream"], 9, outline=OUTLINE_SMALL)
    return s


def loading_icon(size=120):
    """A ring spinner: a dim track and one bright arc with a glowing head. Symmetric, so it reads at any
    rotation; the engine turns it clockwise, so the arc brightens towards its clockwise end."""
    s = Svg("loadingIcon", size, size)
    c = size / 2
    r = c - 16
    s.stroke(ellipse(c, c, r), INK, 18, ' stroke-opacity="0.55"')
    s.stroke(ellipse(c, c, r), "#fff4d6", 10, ' stroke-opacity="0.22"')
    n = 14
    for i in range(n):
        a0 = -90 + i * 12
        a1 = a0 + 13
        p0 = (c + r * math.cos(math.radians(a0)), c + r * math.sin(math.radians(a0)))
        p1 = (c + r * math.cos(math.radians(a1)), c + r * math.sin(math.radians(a1)))
        t = i / (n - 1)
        col = mix("#f0a032", "#fff1a8", t)
        s.add(f'<path d="M{f(p0[0])} {f(p0[1])}A{f(r)} {f(r)} 0 0 1 {f(p1[0])} {f(p1[1])}" fill="none" stroke="{col}" '
              f'stroke-width="{f(6 + 4 * t)}" stroke-linecap="round" stroke-opacity="{f(0.35 + 0.65 * t)}"/>')
    a = math.radians(-90 + n * 12)
    hx, hy = c + r * math.cos(a), c + r * math.sin(a)
    s.fill(ellipse(hx, hy, 13), s.radial_gradient([(0, "#fff6c0", 0.9), (1, "#ffd46a", 0)]))
    s.shape(ellipse(hx, hy, 7), "#fffbe8", ow=2.5, k=2, hl=1)
    return s


def build():
    made = [write(menu_background(), FOLDER), write(menu_title(), FOLDER), write(tap_to_start(), FOLDER)]
    for make in (btn_login, login_fb, login_gg, facebook_logo, google_logo, btn_close, loading_icon):
        made.append(write(make(), FOLDER + "/buttons"))
    return made


if __name__ == "__main__":
    for p in build():
        print(p)
