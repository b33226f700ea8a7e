"""The eleven heroes: one drawing per hero in a shared 200 x 280 "character space", framed twice --
as a head icon (100 x 100, "...Head") and as a card portrait with its backdrop (160 x 220, "...Card").

Character space: the face is centred at (100, 95), 80 wide and 92 tall (big heads, friendly
proportions); shoulders start near y = 140 and the bust runs off the bottom at y = 265.
"""
import math

from oakart import INK, Svg, darker, ellipse, f, lighter, mix, poly, rect, smooth, star, write

FOLDER = "heroes"
CX, CY = 100, 95      # face centre
FW, FH = 40, 46       # face half width / half height
OW = 4.6              # outline in character units (3.3 px on heads, 3.7 px on cards)


# --- Face parts --------------------------------------------------------------------------------------
def face_shape(w=FW, h=FH, jaw=0.6, chin=1.0, cx=CX, cy=CY):
    right = [(cx + w * 0.8, cy - h * 0.76), (cx + w, cy - h * 0.12), (cx + w * 0.93, cy + h * 0.34),
             (cx + w * jaw, cy + h * 0.8)]
    left = [(2 * cx - x, y) for x, y in reversed(right)]
    return smooth([(cx, cy - h)] + right + [(cx, cy + h * chin)] + left)


def face(s, skin, **kw):
    s.shape(face_shape(**kw), skin, ow=OW, k=7, hl=3)


def eyes(s, iris, y=CY + 6, gap=17, rx=8.5, ry=9.5, look=1.2, mood=0.0, skin=None, glow=False):
    """Big round eyes with a glint. mood > 0 lowers the inner lids (fierce), < 0 the outer (gentle)."""
    for side in (-1, 1):
        ex = CX + side * gap
        s.shape(ellipse(ex, y, rx, ry), "#ffffff" if not glow else lighter(iris, 0.6), ow=OW * 0.55, flat=True)
        if not glow:
            s.fill(ellipse(ex + look, y + 1, rx * 0.7, ry * 0.76), iris)
            s.fill(ellipse(ex + look, y + 1.5, rx * 0.34, ry * 0.4), INK)
            s.fill(ellipse(ex + look - rx * 0.28, y - ry * 0.3, rx * 0.26, ry * 0.24), "#ffffff")
        else:
            s.fill(ellipse(ex, y, rx * 0.55, ry * 0.55), "#fffbe0")
        if mood and skin:
            inner = ex - side * rx * 1.1
            outer = ex + side * rx * 1.1
            if mood > 0:
                lid = poly([(inner, y - ry * 1.3), (inner, y - ry * (1 - 1.2 * mood)), (outer, y - ry * 0.95),
                            (outer, y - ry * 1.3)])
            else:
                lid = poly([(outer, y - ry * 1.3), (outer, y - ry * (1 + 1.2 * mood)), (inner, y - ry * 0.95),
                            (inner, y - ry * 1.3)])
            s.fill(lid, skin)
            a = (inner, y - ry * (1 - 1.2 * mood)) if mood > 0 else (inner, y - ry * 0.95)
            b = (outer, y - ry * 0.95) if mood > 0 else (outer, y - ry * (1 + 1.2 * mood))
            s.stroke(f"M{f(a[0])} {f(a[1])}L{f(b[0])} {f(b[1])}", INK, OW * 0.9)
        else:
            s.stroke(f"M{f(ex - rx)} {f(y - 1)}A{f(rx)} {f(ry)} 0 0 1 {f(ex + rx)} {f(y - 1)}", INK, OW * 0.9)


def brows(s, color, y=CY - 9, gap=17, tilt=0.0, width=12, thick=None):
    """tilt > 0: angry (inner ends down); < 0: worried or kind."""
    thick = OW * 1.15 if thick is None else thick
    for side in (-1, 1):
        x0 = CX + side * (gap - width / 2)
        x1 = CX + side * (gap + width / 2)
        y0 = y + tilt * 4
        y1 = y - tilt * 2
        s.stroke(f"M{f(x0)} {f(y0)}Q{f((x0 + x1) / 2)} {f(min(y0, y1) - 3)} {f(x1)} {f(y1)}", color, thick)


def nose(s, y=CY + 18, color=None):
    s.stroke(f"M{f(CX + 1)} {f(y - 5)}Q{f(CX + 4)} {f(y)} {f(CX - 1)} {f(y + 1)}", color or INK, OW * 0.6)


def mouth(s, y=CY + 29, kind="smile", w=8):
    if kind == "smile":
        s.stroke(f"M{f(CX - w)} {f(y - 1)}Q{f(CX)} {f(y + 6)} {f(CX + w)} {f(y - 1)}", INK, OW * 0.7)
    elif kind == "grin":
        d = f"M{f(CX - w)} {f(y - 2)}Q{f(CX)} {f(y + 10)} {f(CX + w)} {f(y - 2)}Z"
        s.shape(d, "#7a2a26", ow=OW * 0.6, flat=True)
        s.fill(f"M{f(CX - w + 2)} {f(y - 1)}H{f(CX + w - 2)}L{f(CX + w - 3)} {f(y + 1.5)}H{f(CX - w + 3)}Z", "#ffffff")
    elif kind == "flat":
        s.stroke(f"M{f(CX - w)} {f(y)}Q{f(CX)} {f(y + 2)} {f(CX + w)} {f(y - 1)}", INK, OW * 0.7)
    elif kind == "smirk":
        s.stroke(f"M{f(CX - w)} {f(y + 1)}Q{f(CX + 2)} {f(y + 4)} {f(CX + w + 2)} {f(y - 3)}", INK, OW * 0.7)
    elif kind == "open":
        d = f"M{f(CX - w)} {f(y - 2)}Q{f(CX)} {f(y + 12)} {f(CX + w)} {f(y - 2)}Q{f(CX)} {f(y + 1)} {f(CX - w)} {f(y - 2)}Z"
        s.shape(d, "#7a2a26", ow=OW * 0.6, flat=True)


def blush(s, color="#ff8a7a", y=CY + 20, gap=26):
    for side in (-1, 1):
        s.fill(ellipse(CX + side * gap, y, 7, 4), color, ' fill-opacity="0.45"')


def human_ears(s, skin, y=CY + 4):
    for side in (-1, 1):
        x = CX + side * (FW + 1)
        s.shape(ellipse(x, y, 8, 11), skin, ow=OW, k=3, hl=1.5)
        s.stroke(f"M{f(x - side * 1)} {f(y - 5)}Q{f(x + side * 4)} {f(y)} {f(x - side * 1)} {f(y + 5)}",
                 darker(skin, 0.3), OW * 0.5)


def elf_ears(s, skin, y=CY + 2, length=30, lift=22):
    for side in (-1, 1):
        x = CX + side * (FW - 4)
        pts = [(x, y - 9), (x + side * length, y - lift), (x + side * 9, y + 12), (x, y + 9)]
        s.shape(smooth(pts, tension=0.7), skin, ow=OW, k=3, hl=1.5)
        s.stroke(f"M{f(x + side * 5)} {f(y - 4)}L{f(x + side * (length - 10))} {f(y - lift + 6)}",
                 darker(skin, 0.3), OW * 0.5)


def neck(s, skin, w=17, top=CY + 30, bottom=CY + 62):
    s.shape(rect(CX - w, top, 2 * w, bottom - top, 4), darker(skin, 0.12), ow=OW, flat=True)


def torso(s, color, top=150, shoulder=78, base=95, bottom=285, neck_w=24, light=None, shade=None):
    pts = [(CX - neck_w, top - 8), (CX + neck_w, top - 8), (CX + shoulder, top + 18), (CX + base, top + 70),
           (CX + base + 4, bottom), (CX - base - 4, bottom), (CX - base, top + 70), (CX - shoulder, top + 18)]
    s.shape(smooth(pts, tension=0.8), color, ow=OW, light=light, shade=shade, k=9, hl=4)


# --- Props --------------------------------------------------------------------------------------------
def blade(s, x0, y0, x1, y1, width=10, steel="#dfe6ec", hilt="#7a4a24", guard="#f5b72c", curve=0.0):
    """A sword from the hilt end (x0, y0) to the tip (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    px, py = -uy, ux
    gx, gy = x0 + ux * 24, y0 + uy * 24
    mid = (gx + (x1 - gx) * 0.5 + px * curve, gy + (y1 - gy) * 0.5 + py * curve)
    body = smooth([(gx + px * width / 2, gy + py * width / 2), (mid[0] + px * width * 0.45, mid[1] + py * width * 0.45),
                   (x1, y1), (mid[0] - px * width * 0.45, mid[1] - py * width * 0.45),
                   (gx - px * width / 2, gy - py * width / 2)], tension=0.6)
    s.shape(body, steel, ow=OW, k=3, hl=2)
    s.line(f"M{f(x0)} {f(y0)}L{f(gx)} {f(gy)}", hilt, 7, outline=OW / 2)
    s.line(f"M{f(gx + px * 14)} {f(gy + py * 14)}L{f(gx - px * 14)} {f(gy - py * 14)}", guard, 6, outline=OW / 2)


def gem(s, x, y, r, color):
    s.shape(poly([(x, y - r * 1.3), (x + r, y), (x, y + r * 1.3), (x - r, y)]), color, ow=OW * 0.7, k=2, hl=1.2)
    s.fill(ellipse(x - r * 0.3, y - r * 0.4, r * 0.25, r * 0.3), "#ffffff", ' fill-opacity="0.85"')


def sparkle(s, x, y, r, color="#fff6c0"):
    s.shape(star(x, y, r, r * 0.3, points=4, rotation=0), color, ow=OW * 0.5, flat=True)


# --- Backdrops (cards only) -----------------------------------------------------------------------------
def sky(s, top, bottom):
    g = s.linear_gradient([(0, top), (1, bottom)])
    s.fill(rect(-10, -25, 220, 300), g)


def forest_hills(s, far, near):
    s.fill(smooth([(-10, 170), (30, 150), (70, 162), (120, 140), (170, 158), (210, 146), (210, 280), (-10, 280)]), far)
    for x, h in ((12, 60), (48, 44), (160, 56), (192, 40)):
        s.fill(poly([(x - 16, 190), (x, 190 - h), (x + 16, 190)]), far)
    s.fill(smooth([(-10, 205), (40, 190), (100, 200), (150, 186), (210, 198), (210, 280), (-10, 280)]), near)


def light_rays(s, color="#ffffff", opacity=0.12):
    for a in (-30, -12, 8, 26):
        x = 100 + a * 4
        s.fill(poly([(x - 6, -25), (x + 10, -25), (x + 60, 280), (x + 20, 280)]), color, f' fill-opacity="{opacity}"')


# --- The heroes ----------------------------------------------------------------------------------------
def sylwyn(s, card):
    """Elf archer (hero 1): golden hair, leaf circlet, long ears, bow and quiver; "her" arrows."""
    skin, hair = "#f8dcc0", "#f4c95a"
    if card:
        sky(s, "#9fd6a0", "#e9f3c4")
        light_rays(s)
        forest_hills(s, "#7fb46a", "#5f9a4c")
    # Quiver and bow behind the shoulders.
    for x in (156, 164, 172):
        s.line(f"M{x} 130L{x + 6} 84", "#e8e0c8", 2.6, outline=1.8)
        s.shape(poly([(x + 6, 76), (x + 13, 92), (x + 1, 92)]), "#e04a3a", ow=2.4)
    s.begin("rotate(12 165 140)").shape(rect(152, 104, 26, 76, 7), "#9c6430", ow=OW).end()
    s.begin("rotate(12 165 140)").shape(rect(150, 102, 30, 10, 4), "#f5b72c", ow=OW * 0.7).end()
    s.line("M40 60C-8 120 -6 200 40 252", "#8a5a2b", 7, outline=OW / 2)
    s.stroke("M40 60L40 252", "#f4ecd8", 1.6)
    # Back hair.
    s.shape(smooth([(52, 70), (100, 36), (150, 70), (156, 150), (140, 196), (60, 196), (44, 150)]), hair, ow=OW,
            light="#ffeaa0", shade="#c8952e", k=7, hl=3)
    torso(s, "#4f9a3a")
    s.shape(smooth([(70, 142), (100, 170), (130, 142), (122, 136), (100, 152), (78, 136)]), "#8bcf5a", ow=OW)
    neck(s, skin)
    elf_ears(s, skin)
    face(s, skin, jaw=0.55)
    blush(s)
    eyes(s, "#3fa34d")
    brows(s, "#b88422", tilt=-0.2)
    nose(s)
    mouth(s, kind="smile")
    # Fringe sweeping to one side, then the leaf circlet.
    s.shape(smooth([(56, 92), (62, 58), (100, 44), (142, 58), (146, 92), (128, 70), (96, 80), (78, 66), (66, 82)]),
            hair, ow=OW, light="#ffeaa0", shade="#c8952e", k=5, hl=3)
    s.stroke("M60 68C80 56 120 56 142 68", "#3e7a22", 4)
    for x, y, r in ((72, 60, -30), (100, 52, 0), (128, 60, 30)):
        leaf = smooth([(x - 8, y + 2), (x, y - 8), (x + 8, y + 2), (x, y + 6)])
        s.begin(f"rotate({r} {x} {y})").shape(leaf, "#6cae3c", ow=3).end()


def brontel(s, card):
    """Dwarf (hero 2): winged steel helm, huge braided red beard, thunder hammer."""
    skin, beard = "#f2b48c", "#d8602e"
    if card:
        sky(s, "#5a6f9e", "#b9c4de")
        s.fill(poly([(150, -25), (132, 40), (146, 40), (124, 110), (160, 30), (146, 30), (166, -25)]), "#fff27a",
               ' fill-opacity="0.85"')
        s.fill(smooth([(-10, 190), (40, 150), (90, 176), (140, 140), (210, 170), (210, 280), (-10, 280)]), "#5b5e6e")
    torso(s, "#7a8794", shoulder=86, base=100)
    s.shape(smooth([(40, 178), (70, 150), (60, 200)]), "#9aa3ad", ow=OW)
    s.shape(smooth([(160, 178), (130, 150), (140, 200)]), "#9aa3ad", ow=OW)
    # The thunder hammer, head up by the right shoulder.
    s.line("M172 280L166 150", "#7a4a24", 10, outline=OW / 2)
    s.shape(rect(138, 112, 58, 42, 7), "#9aa3ad", ow=OW, light="#d6dde4", shade="#5a6470", k=5, hl=2)
    s.shape(rect(133, 118, 9, 30, 2), "#f5b72c", ow=OW * 0.7)
    s.shape(rect(192, 118, 9, 30, 2), "#f5b72c", ow=OW * 0.7)
    s.shape(poly([(170, 114), (158, 134), (167, 134), (160, 152), (180, 128), (171, 128), (178, 114)]), "#fff27a",
            ow=OW * 0.5)
    human_ears(s, skin, y=CY + 8)
    face(s, skin, w=43, jaw=0.7, chin=0.95)
    # Beard: a big shape with two braids, drawn over the chin.
    s.shape(smooth([(58, 104), (78, 124), (100, 120), (122, 124), (142, 104), (150, 150), (126, 196), (100, 204),
                    (74, 196), (50, 150)]), beard, ow=OW, light="#f48a4e", shade="#9c3a1a", k=7, hl=3)
    for x in (84, 116):
        for i in range(3):
            s.shape(ellipse(x, 200 + i * 14, 8, 8), beard, ow=OW * 0.8, light="#f48a4e", shade="#9c3a1a", k=3, hl=1.5)
        s.shape(rect(x - 7, 238, 14, 7, 2), "#f5b72c", ow=OW * 0.7)
    s.shape(smooth([(66, 126), (100, 116), (134, 126), (120, 134), (100, 128), (80, 134)]), "#e8703a", ow=OW * 0.8)
    mouth(s, y=CY + 35, kind="flat", w=6)
    blush(s, y=CY + 16, gap=28)
    eyes(s, "#4a88c8", y=CY + 4, gap=18, rx=7.5, ry=8.5, mood=0.35, skin=skin)
    s.shape(ellipse(CX, CY + 17, 9.5, 8), "#f09a78", ow=OW * 0.8, k=3, hl=1.5)
    # Helm with wings.
    for side in (-1, 1):
        x = CX + side * 44
        wing = smooth([(x, 70), (x + side * 26, 30), (x + side * 36, 16), (x + side * 30, 52), (x + side * 12, 82)])
        s.shape(wing, "#f4f1ea", ow=OW, k=4, hl=2)
    s.shape(smooth([(52, 84), (58, 48), (100, 30), (142, 48), (148, 84), (100, 76)]), "#9aa3ad", ow=OW,
            light="#d6dde4", shade="#626c78", k=6, hl=3)
    s.shape(rect(50, 76, 100, 14, 6), "#f5b72c", ow=OW, k=3, hl=1.5)
    brows(s, "#d8602e", y=CY - 6, gap=18, tilt=0.5, width=14, thick=OW * 1.6)
    gem(s, CX, 83, 5, "#45c6ee")


def korvak(s, card):
    """Hunter (hero 3): wears a bear's head as a hood, stubble and a scar; calls his bear."""
    skin, fur = "#d89c6c", "#7a4e2e"
    if card:
        sky(s, "#e8b26a", "#f6e2b0")
        forest_hills(s, "#6f8a4a", "#4f6b36")
    # The bear pelt falls over the shoulders.
    s.shape(smooth([(40, 110), (100, 60), (160, 110), (176, 200), (150, 280), (50, 280), (24, 200)]), fur, ow=OW,
            light="#a8744a", shade="#4e2f1a", k=8, hl=4)
    torso(s, "#4e6b36", shoulder=66, base=80)
    s.line("M64 160L136 230", "#6b4020", 8, outline=OW / 2)
    s.line("M26 280L44 150", "#6b4020", 8, outline=OW / 2)
    s.shape(smooth([(38, 156), (40, 126), (50, 100), (56, 128), (52, 158)], tension=0.6), "#d6dde4", ow=OW, k=3, hl=1.5)
    s.line("M36 160L56 163", "#e8703a", 5, outline=OW / 2)
    human_ears(s, skin)
    face(s, skin, jaw=0.68)
    s.fill(smooth([(66, 118), (100, 136), (134, 118), (128, 132), (100, 144), (72, 132)]), "#5a3a22", ' fill-opacity="0.35"')
    eyes(s, "#7a4a24", rx=7.5, ry=8, mood=0.4, skin=skin)
    brows(s, "#4e2f1a", tilt=0.6, thick=OW * 1.4)
    s.stroke(f"M{CX + 22} {CY - 14}L{CX + 14} {CY + 16}", "#b0604a", OW * 0.6)
    nose(s)
    mouth(s, kind="smirk")
    # Bear head on top: muzzle forward over the brow, ears, teeth.
    s.shape(smooth([(50, 80), (56, 44), (100, 26), (144, 44), (150, 80), (126, 70), (100, 74), (74, 70)]), fur, ow=OW,
            light="#a8744a", shade="#4e2f1a", k=6, hl=3)
    for x in (60, 140):
        s.shape(ellipse(x, 36, 13), fur, ow=OW, light="#a8744a", shade="#4e2f1a", k=4, hl=2)
        s.fill(ellipse(x, 37, 6), "#c48a6a")
    s.shape(smooth([(80, 60), (100, 50), (120, 60), (116, 78), (100, 84), (84, 78)]), "#b78a5e", ow=OW)
    s.shape(ellipse(100, 60, 8, 5.5), INK, ow=0, flat=True)
    for x in (84, 94, 106, 116):
        s.shape(poly([(x - 3, 76), (x + 3, 76), (x, 86)]), "#f4ecd8", ow=2)
    for x in (76, 124):
        s.fill(ellipse(x, 48, 3.6), "#ffd24a")


def lunara(s, card):
    """Aasimar (hero 4): celestial, moon-silver hair, halo and a star on the brow; calls star fall."""
    skin, hair = "#f6e6dc", "#d8d6f4"
    if card:
        sky(s, "#1f2452", "#5b4f9a")
        for x, y, r in ((20, 20, 4), (170, 34, 5), (150, 150, 3), (34, 130, 3), (186, 96, 3.5), (60, 200, 3)):
            sparkle(s, x, y, r * 1.6)
        s.fill(ellipse(160, 20, 18), "#fff3c4", ' fill-opacity="0.9"')
        s.fill(ellipse(168, 14, 16), "#1f2452")
    s.stroke(ellipse(CX, 52, 46, 12), "#ffe38a", 7, ' stroke-opacity="0.95"')
    s.shape(smooth([(50, 80), (100, 38), (150, 80), (162, 170), (140, 230), (60, 230), (38, 170)]), hair, ow=OW,
            light="#ffffff", shade="#9a94d0", k=7, hl=3)
    torso(s, "#2f3a7a", light="#5568b8", shade="#1b2250")
    for x, y in ((70, 200), (126, 232), (90, 258), (150, 190)):
        sparkle(s, x, y, 6, "#ffe38a")
    s.shape(smooth([(64, 142), (100, 178), (136, 142), (126, 136), (100, 160), (74, 136)]), "#f5b72c", ow=OW)
    neck(s, skin)
    human_ears(s, skin)
    face(s, skin, jaw=0.55)
    blush(s, "#c8a0ff")
    eyes(s, "#f5b72c", mood=-0.15, skin=skin)
    brows(s, "#aaa4dc", tilt=-0.3)
    nose(s)
    mouth(s, kind="smile", w=6)
    s.shape(smooth([(56, 96), (66, 56), (100, 46), (134, 56), (144, 96), (122, 68), (100, 62), (78, 68)]), hair, ow=OW,
            light="#ffffff", shade="#9a94d0", k=5, hl=3)
    s.shape(star(CX, 74, 8, 3.4), "#ffe38a", ow=OW * 0.6)


def kenshar(s, card):
    """Ukuhu (hero 5): tusked jungle blademaster with a topknot, war paint and twin curved blades."""
    skin, hair = "#8fb35a", "#2e2a2a"
    if card:
        sky(s, "#f0a05a", "#f8dca0")
        s.fill(ellipse(100, 150, 70), "#ffd28a", ' fill-opacity="0.6"')
        s.fill(smooth([(-10, 200), (30, 170), (60, 190), (100, 160), (150, 186), (210, 166), (210, 280), (-10, 280)]),
               "#4f7a3a")
        for x in (10, 190):
            s.fill(smooth([(x, 280), (x - 4, 140), (x + 24 * (1 if x < 100 else -1), 120), (x + 8, 280)]), "#3e6a2e")
    # Twin blades worn across the back: the hilts rise over the shoulders.
    blade(s, 30, 40, 150, 270, width=18, curve=10)
    blade(s, 170, 40, 50, 270, width=18, curve=-10)
    torso(s, "#a8432e", shoulder=84, base=98)
    s.line("M40 170L160 250", "#f5b72c", 6, outline=OW / 2)
    for side in (-1, 1):
        s.shape(ellipse(CX + side * 72, 176, 22, 16), "#6b4020", ow=OW, k=4, hl=2)
    elf_ears(s, skin, y=CY, length=20, lift=8)
    face(s, skin, w=42, jaw=0.74, chin=0.95)
    for side in (-1, 1):
        s.stroke(f"M{CX + side * 32} {CY + 4}L{CX + side * 20} {CY + 22}", "#e0452e", OW * 0.9)
    eyes(s, "#f5b72c", rx=7.5, ry=8, mood=0.55, skin=skin)
    brows(s, hair, tilt=0.8, thick=OW * 1.5)
    nose(s)
    mouth(s, kind="flat", w=10)
    for side in (-1, 1):
        s.shape(poly([(CX + side * 10, CY + 29), (CX + side * 16, CY + 12), (CX + side * 17, CY + 29)]), "#f4ecd8",
                ow=OW * 0.6)
    # Hair shaved at the sides, a tall topknot bound in gold.
    s.shape(smooth([(60, 74), (70, 54), (100, 46), (130, 54), (140, 74), (120, 64), (100, 62), (80, 64)]), hair, ow=OW)
    s.shape(smooth([(88, 52), (86, 30), (100, 6), (114, 30), (112, 52)]), hair, ow=OW, light="#5a5252", shade="#161414")
    s.shape(rect(86, 36, 28, 9, 3), "#f5b72c", ow=OW * 0.8)


def panda(s, card):
    """Panda (hero 6): a panda brawler with a red headband and a gourd of fire."""
    fur, black = "#f7f3ea", "#302a2c"
    if card:
        sky(s, "#f6c47a", "#fbe9c4")
        for x, h in ((16, 200), (44, 160), (170, 190), (192, 150)):
            s.fill(rect(x - 6, 280 - h, 12, h), "#7fb45a")
            for y in range(280 - h + 20, 280, 34):
                s.fill(rect(x - 7, y, 14, 4), "#5f9a3a")
        s.fill(smooth([(-10, 230), (60, 216), (140, 226), (210, 212), (210, 280), (-10, 280)]), "#c89a5a")
    # The gourd hangs behind the shoulder.
    s.shape(smooth([(146, 150), (160, 120), (176, 150), (180, 200), (150, 214), (138, 190)]), "#e0a040", ow=OW)
    s.shape(poly([(152, 122), (168, 122), (164, 104), (156, 104)]), "#7a4a24", ow=OW * 0.8)
    s.fill(smooth([(156, 100), (162, 76), (168, 100)]), "#ff7a2a")
    torso(s, "#e87a2e", shoulder=88, base=104, light="#ffaa5a", shade="#a8481a")
    s.shape(smooth([(60, 140), (100, 196), (140, 140), (150, 150), (100, 214), (50, 150)]), black, ow=OW)
    # Head: round, with black ears and eye patches.
    for side in (-1, 1):
        s.shape(ellipse(CX + side * 38, CY - 36, 16), black, ow=OW, light="#5a5052", shade="#161214")
    s.shape(smooth([(CX, CY - 48), (CX + 44, CY - 30), (CX + 50, CY + 8), (CX + 38, CY + 38), (CX, CY + 50),
                    (CX - 38, CY + 38), (CX - 50, CY + 8), (CX - 44, CY - 30)]), fur, ow=OW, k=7, hl=3)
    for side in (-1, 1):
        patch = smooth([(CX + side * 8, CY - 4), (CX + side * 24, CY - 10), (CX + side * 34, CY + 4),
                        (CX + side * 26, CY + 22), (CX + side * 12, CY + 16)])
        s.fill(patch, black)
    for side in (-1, 1):
        ex = CX + side * 20
        s.fill(ellipse(ex, CY + 5, 5.5, 6), "#ffffff")
        s.fill(ellipse(ex + 1, CY + 6, 3.2, 3.6), black)
        s.fill(ellipse(ex - 0.5, CY + 4, 1.4, 1.5), "#ffffff")
    s.shape(ellipse(CX, CY + 22, 15, 11), "#fffdf6", ow=OW * 0.7, k=2, hl=1)
    s.shape(smooth([(CX - 6, CY + 16), (CX + 6, CY + 16), (CX, CY + 23)]), black, ow=OW * 0.5, flat=True)
    mouth(s, y=CY + 29, kind="grin", w=7)
    blush(s, y=CY + 24, gap=30)
    # Headband with trailing tails.
    s.shape(smooth([(54, CY - 22), (100, CY - 32), (146, CY - 22), (146, CY - 10), (100, CY - 20), (54, CY - 10)]),
            "#d9483b", ow=OW)
    s.shape(smooth([(146, CY - 18), (172, CY - 26), (178, CY - 6), (160, CY - 8)]), "#d9483b", ow=OW)


def corsaire(s, card):
    """Destiny (hero 7): a corsair captain -- tricorne with a plume, red hair, flintlock; "her" attack."""
    skin, hair = "#f3c8a6", "#c8342a"
    if card:
        sky(s, "#5fb0d8", "#cdeaf2")
        s.fill(smooth([(-10, 210), (50, 200), (100, 212), (150, 198), (210, 208), (210, 280), (-10, 280)]), "#2f7fb0")
        for x in (20, 90, 160):
            s.stroke(f"M{x} 224q10 -6 20 0", "#cdeaf2", 3)
        s.fill(poly([(150, 110), (150, 196), (190, 196)]), "#f4ecd8")
        s.stroke("M150 100V200", "#6b4020", 4)
    s.shape(smooth([(50, 86), (100, 44), (150, 86), (162, 170), (150, 220), (50, 220), (38, 170)]), hair, ow=OW,
            light="#ee6a4a", shade="#8a1e1a", k=7, hl=3)
    torso(s, "#262a3e", light="#4a5070", shade="#14161f")
    s.shape(smooth([(66, 142), (100, 200), (134, 142), (124, 140), (100, 178), (76, 140)]), "#f4ecd8", ow=OW)
    s.line("M40 200L160 170", "#d9483b", 9, outline=OW / 2)
    # Flintlock raised by the shoulder.
    s.begin("translate(140 236) rotate(-62)")
    s.shape(smooth([(-4, -6), (16, -8), (20, 6), (8, 30), (-6, 30), (2, 8)], tension=0.7), "#7a4a24", ow=OW)
    s.shape(rect(8, -9, 74, 13, 4), "#9aa3ad", ow=OW, light="#d6dde4", shade="#5a6470", k=3, hl=1.5)
    s.shape(rect(78, -11, 8, 17, 2), "#f5b72c", ow=OW * 0.7)
    s.shape(poly([(12, -9), (8, -20), (18, -18), (20, -9)]), "#5a6470", ow=OW * 0.7)
    s.end()
    neck(s, skin)
    human_ears(s, skin)
    s.fill(ellipse(CX + 42, CY + 18, 3.5), "#f5b72c")
    face(s, skin, jaw=0.56)
    blush(s)
    eyes(s, "#3a9a6a", mood=0.15, skin=skin)
    brows(s, "#8a1e1a", tilt=0.25)
    nose(s)
    mouth(s, kind="smirk")
    s.shape(smooth([(56, 96), (62, 62), (100, 54), (140, 62), (144, 92), (124, 74), (96, 84), (74, 74)]), hair, ow=OW,
            light="#ee6a4a", shade="#8a1e1a", k=5, hl=3)
    # Tricorne.
    s.shape(smooth([(34, 62), (100, 44), (166, 62), (150, 76), (100, 66), (50, 76)]), "#262a3e", ow=OW,
            light="#4a5070", shade="#14161f")
    s.shape(smooth([(62, 56), (70, 24), (100, 12), (130, 24), (138, 56), (100, 48)]), "#262a3e", ow=OW,
            light="#4a5070", shade="#14161f")
    s.stroke("M40 64Q100 46 160 64", "#f5b72c", 3.5)
    s.shape(smooth([(120, 30), (150, 0), (176, -6), (160, 14), (136, 40)]), "#f4ecd8", ow=OW)
    s.fill(ellipse(100, 40, 6), "#f4ecd8")


def frostelle(s, card):
    """Eilfyra (hero 8): frost sorceress -- icy skin and hair, crystal crown; slows her foes."""
    skin, hair = "#dcefff", "#f2fbff"
    if card:
        sky(s, "#6fb4e6", "#e6f6ff")
        for x, h in ((10, 110), (40, 70), (166, 120), (196, 80)):
            s.fill(poly([(x - 18, 280), (x, 280 - h - 100), (x + 18, 280)]), "#bfe6fa")
        for x, y in ((30, 40), (170, 60), (60, 120), (150, 24)):
            sparkle(s, x, y, 7, "#ffffff")
    s.shape(smooth([(48, 84), (100, 40), (152, 84), (166, 180), (150, 250), (50, 250), (34, 180)]), hair, ow=OW,
            light="#ffffff", shade="#a8d4ee", k=7, hl=3)
    torso(s, "#3f8fd0", light="#8cc8f2", shade="#245e9e")
    s.shape(smooth([(62, 140), (100, 176), (138, 140), (150, 150), (100, 196), (50, 150)]), "#e6f6ff", ow=OW)
    neck(s, skin)
    elf_ears(s, skin, length=18, lift=12)
    face(s, skin, jaw=0.55)
    blush(s, "#8cc8f2")
    eyes(s, "#45c6ee", mood=-0.1, skin=skin)
    brows(s, "#a8d4ee", tilt=-0.1)
    nose(s, color="#5a7a9a")
    mouth(s, kind="smile", w=6)
    s.shape(smooth([(56, 98), (62, 58), (100, 46), (138, 58), (144, 98), (126, 70), (100, 76), (74, 70)]), hair, ow=OW,
            light="#ffffff", shade="#a8d4ee", k=5, hl=3)
    # Crown of ice shards.
    for x, h, w in ((70, 26, 9), (85, 38, 10), (100, 52, 12), (115, 38, 10), (130, 26, 9)):
        s.shape(poly([(x - w, 60), (x, 60 - h), (x + w, 60)]), "#9fe0ff", ow=OW * 0.8, light="#ffffff",
                shade="#45a8e0", k=3, hl=1.5)
    # A snowflake charm at the collar.
    for a in range(0, 180, 60):
        r = math.radians(a)
        s.line(f"M{f(CX - 10 * math.cos(r))} {f(170 - 10 * math.sin(r))}L{f(CX + 10 * math.cos(r))} "
               f"{f(170 + 10 * math.sin(r))}", "#ffffff", 3, outline=1.6)


def valorim(s, card):
    """Eladrin (hero 9): a fey knight in a winged silver helm with a leaf shield; heals the castle."""
    skin, hair = "#f2cfae", "#a8582e"
    if card:
        sky(s, "#f6d67a", "#fff4d0")
        light_rays(s, "#ffffff", 0.2)
        forest_hills(s, "#9cc46a", "#7aa84e")
    s.shape(smooth([(52, 86), (100, 46), (148, 86), (156, 160), (140, 200), (60, 200), (44, 160)]), hair, ow=OW,
            light="#d8804a", shade="#6e3018", k=7, hl=3)
    torso(s, "#d6dde4", shoulder=86, base=100, light="#ffffff", shade="#8a96a4")
    s.shape(smooth([(60, 150), (100, 180), (140, 150), (140, 240), (100, 262), (60, 240)]), "#f5b72c", ow=OW)
    # Shield with the oak leaf.
    s.shape(smooth([(118, 170), (186, 164), (184, 230), (152, 270), (120, 232)]), "#3e7a22", ow=OW, k=6, hl=3)
    s.stroke(smooth([(124, 176), (180, 171), (178, 228), (152, 262), (126, 228)]), "#f5b72c", 3)
    s.shape(smooth([(152, 186), (166, 210), (152, 244), (138, 210)]), "#b5dc74", ow=OW * 0.7)
    neck(s, skin)
    elf_ears(s, skin, length=16, lift=10)
    face(s, skin, jaw=0.62)
    eyes(s, "#3a7ac8", mood=-0.1, skin=skin)
    brows(s, "#6e3018", tilt=-0.15)
    nose(s)
    mouth(s, kind="smile", w=7)
    # Helm: silver dome, cheek guards, wings and a blue plume.
    s.shape(smooth([(96, 40), (108, 8), (136, -10), (172, -6), (154, 6), (178, 16), (146, 22), (124, 30), (110, 46)]),
            "#45a8e0", ow=OW, light="#a9dcf5", shade="#2a6aa8", k=5, hl=2)
    s.stroke("M112 30Q130 8 162 0", "#a9dcf5", 2.5)
    s.shape(smooth([(54, 92), (56, 52), (100, 30), (144, 52), (146, 92), (134, 96), (130, 70), (100, 62), (70, 70),
                    (66, 96)]), "#d6dde4", ow=OW, light="#ffffff", shade="#7a8694", k=6, hl=3)
    s.stroke("M100 34V62", "#f5b72c", 4)
    for side in (-1, 1):
        x = CX + side * 46
        s.shape(smooth([(x, 66), (x + side * 20, 44), (x + side * 30, 36), (x + side * 24, 62), (x + side * 6, 80)]),
                "#f4f1ea", ow=OW, k=4, hl=2)


def demon_hunter(s, card):
    """Demon (hero 10): red skin, black horns, white hair and burning eyes under a hood; twin glaives."""
    skin, hair = "#c8463a", "#f2ece4"
    if card:
        sky(s, "#3a1622", "#9c3a2a")
        for x, h in ((20, 90), (60, 60), (140, 80), (185, 110)):
            s.fill(smooth([(x - 18, 280), (x - 8, 280 - h), (x, 280 - h - 30), (x + 10, 280 - h), (x + 18, 280)]),
                   "#f08a2a", ' fill-opacity="0.8"')
        s.fill(smooth([(-10, 232), (60, 220), (140, 230), (210, 218), (210, 280), (-10, 280)]), "#2a0e14")
    for side in (-1, 1):
        x = CX + side * 70
        s.shape(smooth([(x, 250), (x + side * 26, 170), (x + side * 8, 100), (x - side * 4, 150), (x + side * 8, 200)]),
                "#dfe6ec", ow=OW, k=4, hl=2)
        s.line(f"M{x} 240L{x + side * 6} 190", "#4a2a2a", 7, outline=OW / 2)
    s.shape(smooth([(40, 100), (100, 34), (160, 100), (178, 200), (160, 280), (40, 280), (22, 200)]), "#2a2030",
            ow=OW, light="#4a3a52", shade="#140e18", k=8, hl=4)
    torso(s, "#3a2a3a", shoulder=70, base=86, light="#5a4a5a", shade="#1c121c")
    s.line("M56 160L146 262", "#6b2a2a", 12, outline=OW / 2)
    s.line("M144 160L54 262", "#6b2a2a", 12, outline=OW / 2)
    s.shape(ellipse(100, 211, 11), "#b8b0a8", ow=OW, k=3, hl=1.5)
    s.fill(ellipse(100, 211, 4.5), "#ffd23a")
    human_ears(s, skin)
    face(s, skin, jaw=0.66)
    for side in (-1, 1):
        s.stroke(f"M{CX + side * 30} {CY + 14}L{CX + side * 24} {CY + 28}", "#7a1e1a", OW * 0.7)
    eyes(s, "#ffd23a", rx=7.5, ry=7, mood=0.7, skin=skin, glow=True)
    brows(s, hair, tilt=0.9, thick=OW * 1.4)
    nose(s)
    mouth(s, kind="smirk")
    s.shape(smooth([(58, 90), (66, 56), (100, 48), (134, 56), (142, 90), (122, 70), (100, 78), (80, 70)]), hair, ow=OW,
            light="#ffffff", shade="#b8b0a8", k=5, hl=3)
    for side in (-1, 1):
        x = CX + side * 26
        horn = smooth([(x - side * 8, 60), (x + side * 14, 22), (x + side * 30, 4), (x + side * 20, 30), (x + side * 10, 64)],
                      tension=0.8)
        s.shape(horn, "#2e2628", ow=OW, light="#6a5a5e", shade="#141012", k=4, hl=2)


def drizka(s, card):
    """Dyrr (hero 11): a deer-folk druid -- antlers, soft deer ears, leaves in her hair, vine staff."""
    skin, hair = "#e8ba94", "#8a4a2a"
    if card:
        sky(s, "#7ac08a", "#dff2c8")
        forest_hills(s, "#5a9a4c", "#3e7a36")
        for x, y in ((30, 60), (170, 40), (150, 130), (40, 150)):
            s.fill(ellipse(x, y, 4), "#fff6a0", ' fill-opacity="0.9"')
    s.line("M170 270L150 60", "#6b4020", 8, outline=OW / 2)
    for y, side in ((80, -1), (110, 1), (140, -1)):
        leaf = smooth([(152, y), (152 + side * 18, y - 10), (152 + side * 26, y), (152 + side * 12, y + 6)])
        s.shape(leaf, "#6cae3c", ow=3)
    s.shape(smooth([(50, 86), (100, 44), (150, 86), (160, 170), (146, 230), (54, 230), (40, 170)]), hair, ow=OW,
            light="#b8683a", shade="#5a2a16", k=7, hl=3)
    torso(s, "#4f8a3a", light="#7fbf5a", shade="#2f5e22")
    s.shape(smooth([(56, 146), (100, 186), (144, 146), (150, 176), (100, 206), (50, 176)]), "#7a5a3a", ow=OW)
    neck(s, skin)
    for side in (-1, 1):
        x = CX + side * 38
        ear = smooth([(x, CY - 10), (x + side * 30, CY - 24), (x + side * 36, CY - 16), (x + side * 16, CY + 4)])
        s.shape(ear, "#c8946a", ow=OW, k=3, hl=1.5)
        s.fill(smooth([(x + side * 6, CY - 10), (x + side * 28, CY - 20), (x + side * 16, CY - 4)]), "#f4c8b0")
    face(s, skin, jaw=0.55)
    for x, y in ((CX - 28, CY + 14), (CX - 32, CY + 20), (CX + 28, CY + 14), (CX + 32, CY + 20)):
        s.fill(ellipse(x, y, 1.8), "#fff0d8")
    blush(s)
    eyes(s, "#6a3a1a", ry=10.5)
    brows(s, "#5a2a16", tilt=-0.2)
    nose(s)
    mouth(s, kind="smile", w=6)
    s.shape(smooth([(56, 96), (64, 58), (100, 48), (136, 58), (144, 96), (120, 70), (100, 80), (80, 70)]), hair, ow=OW,
            light="#b8683a", shade="#5a2a16", k=5, hl=3)
    # Antlers.
    for side in (-1, 1):
        x = CX + side * 22
        main = f"M{x} 58C{x + side * 6} 34 {x + side * 24} 26 {x + side * 30} 2"
        s.line(main, "#f0dcb8", 7, outline=OW / 2)
        s.line(f"M{x + side * 10} 36L{x + side * 34} 26", "#f0dcb8", 6, outline=OW / 2)
        s.line(f"M{x + side * 20} 18L{x + side * 10} 2", "#f0dcb8", 5, outline=OW / 2)
    for x, r in ((74, -20), (126, 20)):
        leaf = smooth([(x - 9, 62), (x, 52), (x + 9, 62), (x, 68)])
        s.begin(f"rotate({r} {x} 60)").shape(leaf, "#8fd05a", ow=3).end()


HEROES = [
    # (sprite word, drawing, head view (x, y, size) in character space)
    ("Sylwyn", sylwyn, (30, 30, 140)),
    ("Brontel", brontel, (28, 22, 144)),
    ("Korvak", korvak, (30, 22, 140)),
    ("LunaraNightshade", lunara, (30, 30, 140)),
    ("Kenshar", kenshar, (26, 14, 148)),
    ("Panda", panda, (30, 34, 140)),
    ("Corsaire", corsaire, (26, 14, 148)),
    ("Frostelle", frostelle, (30, 24, 140)),
    ("Valorim", valorim, (26, 14, 148)),
    ("DemonHunter", demon_hunter, (26, 10, 148)),
    ("Drizka", drizka, (24, 4, 152)),
]

HEAD = 100
CARD_W, CARD_H = 160, 220
CARD_VIEW = (0, -15, 200)  # x, y, width of character space shown on a card


def head_sprite(word, draw, view):
    s = Svg(f"{word}Head", HEAD, HEAD)
    x, y, size = view
    k = HEAD / size
    s.begin_clip(rect(0, 0, HEAD, HEAD, 11))
    s.begin(f"scale({f(k)}) translate({f(-x)} {f(-y)})")
    draw(s, False)
    s.end().end()
    return s


def card_sprite(word, draw):
    s = Svg(f"{word}Card", CARD_W, CARD_H)
    x, y, width = CARD_VIEW
    k = CARD_W / width
    s.begin_clip(rect(0, 0, CARD_W, CARD_H, 8))
    s.begin(f"scale({f(k)}) translate({f(-x)} {f(-y)})")
    draw(s, True)
    s.end()
    # A soft vignette ties every card to the same light.
    v = s.radial_gradient([(0.55, "#000000", 0), (1, "#2a1a12", 0.35)], cx=0.45, cy=0.4, r=0.75)
    s.fill(rect(0, 0, CARD_W, CARD_H), v)
    s.end()
    return s


def build():
    made = []
    for word, draw, view in HEROES:
        made.append(write(head_sprite(word, draw, view), FOLDER + "/heads"))
        made.append(write(card_sprite(word, draw), FOLDER + "/cards"))
    return made


if __name__ == "__main__":
    for p in build():
        print(p)
