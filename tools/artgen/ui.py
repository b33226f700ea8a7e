"""Interface families: buttons, quality frames, stars, item backgrounds, toggles, currencies, bars."""
import math

from oakart import (BANDS, INK, OUTLINE_LARGE, OUTLINE_SMALL, PALETTE as P, Svg, darker, ellipse, f,
                    lettering, lettering_width, lighter, mix, poly, rect, rounded_star, smooth, write)

FOLDER = "ui"


# --- Buttons ----------------------------------------------------------------------------------------
BUTTONS = {
    # key: (face colour, what it means)
    "anniu": ("#f0a032", "the normal action button"),
    "summonbut": ("#5fb23a", "a reward ready to claim"),
    "yilingbut": ("#a39e96", "done or not available yet"),
}


def button(key, face, w=160, h=60):
    """A raised pill: a darker lip under the face, a soft gloss on the upper half.
    The middle stays calm for the engine's label."""
    s = Svg(key, w, h)
    ow = OUTLINE_LARGE
    m = ow / 2
    lip = 7
    r = (h - lip) / 2 - 2
    s.shape(rect(m, m + lip, w - 2 * m, h - 2 * m - lip, r), darker(face, 0.45), ow=ow, flat=True)
    s.shape(rect(m, m, w - 2 * m, h - 2 * m - lip, r), face, ow=ow, k=5, hl=3)
    gloss = rect(m + 14, m + 5, w - 2 * m - 28, (h - lip) * 0.28, (h - lip) * 0.14)
    s.fill(gloss, "#ffffff", ' fill-opacity="0.35"')
    return s


# --- Quality frames -----------------------------------------------------------------------------------
def _studs(s, band, points, r):
    b = BANDS[band]
    for x, y in points:
        if band >= 4:
            s.shape(poly([(x, y - r * 1.25), (x + r, y), (x, y + r * 1.25), (x - r, y)]), b["gem"],
                    ow=OUTLINE_SMALL - 0.5, k=2, hl=1.2)
        else:
            s.shape(ellipse(x, y, r), lighter(b["base"], 0.45) if band > 1 else P["stone_light"],
                    ow=OUTLINE_SMALL - 0.5, k=2, hl=1.2)


def _crown(s, cx, top, band, width=34):
    """The ornament on top of the sun band: three rounded points and a red gem."""
    b = BANDS[band]
    w = width
    pts = [(cx - w / 2, top + 14), (cx - w / 2 + 2, top + 3), (cx - w / 4, top + 9), (cx, top),
           (cx + w / 4, top + 9), (cx + w / 2 - 2, top + 3), (cx + w / 2, top + 14)]
    s.shape(poly(pts), b["light"], ow=OUTLINE_SMALL, k=3, hl=2)
    s.shape(ellipse(cx, top + 9, 3.4), b["gem"], ow=2, k=1.5, hl=1)


def hero_plate(band, size=120):
    """Herosbg: the plate behind a hero head (the head sprite is drawn on top, 100 x 100)."""
    b = BANDS[band]
    s = Svg(f"Herosbg{band}", size, size)
    ow = OUTLINE_LARGE
    m = ow / 2
    s.shape(rect(m, m, size - 2 * m, size - 2 * m, 18), b["base"], ow=ow, light=b["light"], shade=b["dark"], k=6, hl=3)
    inner = 10
    glow = s.radial_gradient([(0, lighter(b["base"], 0.55), 1), (0.7, b["base"], 1), (1, darker(b["dark"], 0.2), 1)],
                             cx=0.4, cy=0.35, r=0.75)
    d = rect(inner, inner, size - 2 * inner, size - 2 * inner, 11)
    s.fill(d, glow)
    s.stroke(d, INK, 2.5)
    c = 8
    if band >= 2:
        _studs(s, band, [(c, c), (size - c, c), (c, size - c), (size - c, size - c)], 4.2)
    if band >= 3:
        # Leaves at the top and bottom centre: the oak of Oakwarden.
        for y, flip in ((c - 2, 1), (size - c + 2, -1)):
            leaf = smooth([(60 - 14, y), (60, y - 6 * flip), (60 + 14, y), (60, y + 6 * flip)])
            s.shape(leaf, P["leaf"] if band < 5 else b["light"], ow=2.5, k=2, hl=1.2)
    if band == 5:
        _crown(s, size / 2, 1, band, 30)
    return s


def card_frame(band, w=180, h=240):
    """cardframe: a border with a transparent window, drawn over a hero card portrait (160 x 220)."""
    b = BANDS[band]
    s = Svg(f"cardframe{band}", w, h)
    ow = OUTLINE_LARGE
    m = ow / 2
    win = 16
    ring = rect(m, m, w - 2 * m, h - 2 * m, 16) + rect(win, win, w - 2 * win, h - 2 * win, 8)
    s.shape(ring, b["base"], ow=ow, light=b["light"], shade=b["dark"], k=6, hl=3, evenodd=True)
    # A thin inner bevel line makes the frame read as a carved moulding.
    s.stroke(rect(win - 5, win - 5, w - 2 * (win - 5), h - 2 * (win - 5), 11), darker(b["base"], 0.25), 2)
    c = 9
    if band >= 2:
        _studs(s, band, [(c, c), (w - c, c), (c, h - c), (w - c, h - c)], 4.6)
    if band >= 3:
        for y, flip in ((c - 1, 1), (h - c + 1, -1)):
            leaf = smooth([(w / 2 - 18, y), (w / 2, y - 7 * flip), (w / 2 + 18, y), (w / 2, y + 7 * flip)])
            s.shape(leaf, P["leaf"] if band < 5 else b["light"], ow=2.5, k=2, hl=1.2)
    if band >= 4:
        for y in (h * 0.5,):
            for x in (c, w - c):
                s.shape(poly([(x, y - 9), (x + 5, y), (x, y + 9), (x - 5, y)]), b["gem"], ow=2.5, k=2, hl=1)
    if band == 5:
        _crown(s, w / 2, 1, band, 40)
    return s


# --- Stars --------------------------------------------------------------------------------------------
def star_icon(key, size, fill, ow, empty=False):
    s = Svg(key, size, size)
    c = size / 2
    r = size / 2 - ow / 2 - 0.5
    d = rounded_star(c, c + size * 0.03, r, r * 0.5, round_=0.16)
    if empty:
        s.shape(d, fill, ow=ow, light=lighter(fill, 0.2), shade=darker(fill, 0.35), k=size * 0.06, hl=size * 0.03)
    else:
        s.shape(d, fill, ow=ow, k=size * 0.08, hl=size * 0.045)
        # A sparkle of light near the top-left point.
        s.fill(ellipse(c - r * 0.28, c - r * 0.12, r * 0.1, r * 0.16), "#ffffff", ' fill-opacity="0.8"')
    return s


ESTAR = {1: BANDS[2]["base"], 2: BANDS[3]["base"], 3: BANDS[4]["base"], 4: BANDS[5]["base"]}


# --- Item backgrounds -----------------------------------------------------------------------------------
EQUIPMENT_BANDS = {1: 5, 2: 2, 3: 3, 4: 4}  # equipmentbg1 is the special (slot 1) band: sun gold


def equipment_bg(n, size=100):
    band = EQUIPMENT_BANDS[n]
    b = BANDS[band]
    s = Svg(f"equipmentbg{n}", size, size)
    ow = OUTLINE_LARGE
    m = ow / 2
    s.shape(rect(m, m, size - 2 * m, size - 2 * m, 16), b["base"], ow=ow, light=b["light"], shade=b["dark"], k=5, hl=3)
    glow = s.radial_gradient([(0, lighter(b["base"], 0.6), 1), (0.65, b["base"], 1), (1, b["dark"], 1)],
                             cx=0.45, cy=0.42, r=0.7)
    d = rect(9, 9, size - 18, size - 18, 10)
    s.fill(d, glow)
    s.stroke(d, darker(b["dark"], 0.3), 2)
    if n == 1:
        for x, y in ((9, 9), (size - 9, 9), (9, size - 9), (size - 9, size - 9)):
            s.shape(poly([(x, y - 6), (x + 4.5, y), (x, y + 6), (x - 4.5, y)]), b["gem"], ow=2, k=1.5, hl=1)
    return s


# --- Round icon buttons ---------------------------------------------------------------------------------
def round_button(key, face, size=80):
    s = Svg(key, size, size)
    ow = OUTLINE_LARGE
    c = size / 2
    s.shape(ellipse(c, c + 3, c - ow / 2 - 1), darker(face, 0.45), ow=ow, flat=True)
    s.shape(ellipse(c, c - 1, c - ow / 2 - 3), face, ow=ow, k=5, hl=3)
    s.fill(ellipse(c - 8, c - 16, 16, 7), "#ffffff", ' fill-opacity="0.3"')
    return s


def speaker(s, cx, cy, scale, on):
    body = poly([(cx - 15 * scale, cy - 7 * scale), (cx - 6 * scale, cy - 7 * scale), (cx + 5 * scale, cy - 16 * scale),
                 (cx + 5 * scale, cy + 16 * scale), (cx - 6 * scale, cy + 7 * scale), (cx - 15 * scale, cy + 7 * scale)])
    s.shape(body, P["cream"], ow=OUTLINE_SMALL, k=2, hl=1.5)
    if on:
        for i, r in enumerate((9, 16)):
            a = math.radians(42)
            x0, y0 = cx + 6 * scale + r * scale * math.cos(a), cy - r * scale * math.sin(a)
            x1, y1 = x0, cy + r * scale * math.sin(a)
            s.line(f"M{f(x0)} {f(y0)}A{f(r * scale)} {f(r * scale)} 0 0 1 {f(x1)} {f(y1)}", P["cream"], 4.2 * scale)
    else:
        x, y, d = cx + 17 * scale, cy, 7 * scale
        s.line(f"M{f(x - d)} {f(y - d)}L{f(x + d)} {f(y + d)}M{f(x + d)} {f(y - d)}L{f(x - d)} {f(y + d)}",
               "#ff6b57", 4.5 * scale)


def sound_icon(on):
    s = round_button("soundopen" if on else "soundnot", "#4aa8e0" if on else "#9a958d")
    speaker(s, 37, 38, 1.0, on)
    return s


def speed_badge(n):
    face = "#f0a032" if n == 1 else "#e8583a"
    s = round_button(f"X{n}en", face)
    text = f"x{n}"
    h = 28
    w = lettering_width(text, h)
    lettering(s, text, 40 - w / 2, 38 - h / 2 - 1, h, fill="#ffffff", weight=6)
    return s


def auto_toggle(on, w=120, h=56):
    key = "AutoOn" if on else "AutoOff"
    face = "#5fb23a" if on else "#9a958d"
    s = Svg(key, w, h)
    ow = OUTLINE_LARGE
    m = ow / 2
    lip = 6
    r = (h - lip) / 2 - 2
    s.shape(rect(m, m + lip, w - 2 * m, h - 2 * m - lip, r), darker(face, 0.45), ow=ow, flat=True)
    s.shape(rect(m, m, w - 2 * m, h - 2 * m - lip, r), face, ow=ow, k=4, hl=3)
    # The lamp: lit when auto aim is on.
    lamp = "#fff27a" if on else "#5e5953"
    s.shape(ellipse(22, (h - lip) / 2 + 1, 9), lamp, ow=OUTLINE_SMALL, k=2.5, hl=1.5)
    if on:
        s.fill(ellipse(20, (h - lip) / 2 - 2, 3, 2.4), "#ffffff", ' fill-opacity="0.9"')
    th = 20
    tw = lettering_width("AUTO", th)
    lettering(s, "AUTO", 40 + (w - 40 - 10 - tw) / 2, (h - lip) / 2 - th / 2 + 1, th,
              fill="#ffffff" if on else "#e9e5dc", weight=4.2)
    return s


# --- Currencies ------------------------------------------------------------------------------------------
GOLD = "#f5b72c"
GEM = "#45c6ee"


def _coin(s, cx, cy, r, ow=OUTLINE_SMALL, tilt=1.0):
    """A gold coin seen slightly from above: rim, face and the oak-leaf mark."""
    s.shape(ellipse(cx, cy + r * 0.16 * tilt, r, r * tilt), "#c98a16", ow=ow, flat=True)
    s.shape(ellipse(cx, cy, r, r * tilt), GOLD, ow=ow, k=r * 0.16, hl=r * 0.08)
    s.stroke(ellipse(cx, cy, r * 0.7, r * 0.7 * tilt), "#c98a16", max(1.5, r * 0.08))
    leaf = smooth([(cx, cy - r * 0.45 * tilt), (cx + r * 0.28, cy), (cx, cy + r * 0.45 * tilt), (cx - r * 0.28, cy)])
    s.shape(leaf, "#ffe38a", ow=max(1.5, r * 0.07), flat=True, ink="#b8740f")


def _gem(s, cx, cy, r, color=GEM, ow=OUTLINE_SMALL):
    """A cut gem: flat top, pointed bottom, facets in lighter and darker tones."""
    top = cy - r * 0.62
    mid = cy - r * 0.18
    pts = [(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r, mid), (cx, cy + r), (cx - r, mid)]
    s.shape(poly(pts), color, ow=ow, flat=True)
    light, dark = lighter(color, 0.55), darker(color, 0.35)
    s.fill(poly([(cx - r * 0.55, top), (cx - r * 0.2, mid), (cx - r, mid)]), light)
    s.fill(poly([(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r * 0.2, mid), (cx - r * 0.2, mid)]), lighter(color, 0.3))
    s.fill(poly([(cx + r * 0.55, top), (cx + r, mid), (cx + r * 0.2, mid)]), color)
    s.fill(poly([(cx - r, mid), (cx - r * 0.2, mid), (cx, cy + r)]), lighter(color, 0.15))
    s.fill(poly([(cx + r * 0.2, mid), (cx + r, mid), (cx, cy + r)]), dark)
    s.stroke(poly([(cx - r, mid), (cx + r, mid)], closed=False), INK, ow * 0.5)
    s.stroke(poly([(cx - r * 0.2, mid), (cx, cy + r), (cx + r * 0.2, mid)], closed=False), INK, ow * 0.4)
    s.stroke(poly(pts), INK, ow)
    s.fill(ellipse(cx - r * 0.45, top + r * 0.2, r * 0.12, r * 0.08), "#ffffff", ' fill-opacity="0.9"')


def coin_icon(n):
    size = {1: 64, 2: 80, 3: 96}[n]
    s = Svg(f"coin{n}", size, size)
    if n == 1:
        _coin(s, 32, 31, 27)
    elif n == 2:
        for i, y in enumerate((62, 53, 44)):
            _coin(s, 32, y, 22, tilt=0.42)
        _coin(s, 56, 50, 20)
    else:
        # A leather pouch spilling coins.
        bag = smooth([(48, 24), (70, 36), (80, 62), (72, 86), (24, 86), (16, 62), (26, 36)])
        s.shape(bag, "#9c6430", ow=OUTLINE_SMALL + 0.5, k=6, hl=3)
        s.shape(smooth([(30, 20), (48, 28), (66, 20), (60, 32), (36, 32)]), "#b57a3e", ow=OUTLINE_SMALL)
        s.line("M34 31C42 36 54 36 62 31", "#e5c070", 3)
        _coin(s, 48, 60, 15)
        _coin(s, 24, 78, 14, tilt=0.6)
        _coin(s, 50, 82, 13, tilt=0.55)
        _coin(s, 74, 78, 14, tilt=0.6)
    return s


def diamond_icon(key, n, size=None):
    size = size or {0: 56, 1: 64, 2: 80, 3: 96}[n]
    s = Svg(key, size, size)
    if n in (0, 1):
        _gem(s, size / 2, size / 2 + 1, size / 2 - 5)
    elif n == 2:
        _gem(s, 25, 50, 19, color="#7fe0ff")
        _gem(s, 57, 52, 19, color="#2fa8e0")
        _gem(s, 40, 34, 24)
    else:
        # An open casket overflowing with gems.
        s.shape(rect(10, 52, 76, 36, 6), "#8a5a2b", ow=OUTLINE_SMALL + 0.5, k=5, hl=3)
        s.shape(rect(6, 46, 84, 12, 4), "#a86f38", ow=OUTLINE_SMALL)
        s.shape(rect(42, 56, 12, 14, 3), GOLD, ow=OUTLINE_SMALL - 0.5, k=2, hl=1)
        _gem(s, 28, 36, 16, color="#7fe0ff")
        _gem(s, 68, 36, 16, color="#2fa8e0")
        _gem(s, 48, 26, 21)
    return s


# --- Panel, bars, plain shapes ---------------------------------------------------------------------------------
def panel_frame(w=640, h=440):
    """panelframe: a parchment page in a carved oak frame, leaves on the top corners."""
    s = Svg("panelframe", w, h)
    ow = OUTLINE_LARGE
    m = ow / 2
    s.shape(rect(m, m, w - 2 * m, h - 2 * m, 26), P["wood"], ow=ow, light=P["wood_light"], shade=P["wood_dark"],
            k=8, hl=4)
    grain = darker(P["wood"], 0.22)
    for y in (12, h - 12):
        s.stroke(f"M40 {y}H{w - 40}", grain, 2)
    for x in (12, w - 12):
        s.stroke(f"M{x} 44V{h - 44}", grain, 2)
    inner = 24
    page = s.linear_gradient([(0, "#fbf0d4"), (1, "#efd9a9")])
    d = rect(inner, inner, w - 2 * inner, h - 2 * inner, 12)
    s.fill(d, page)
    s.stroke(rect(inner + 8, inner + 8, w - 2 * inner - 16, h - 2 * inner - 16, 8), "#d8bd86", 2.5)
    s.stroke(d, INK, 3)
    for x, y in ((20, 20), (w - 20, 20), (20, h - 20), (w - 20, h - 20)):
        s.shape(ellipse(x, y, 7), "#c9c2b4", ow=2.5, k=2.5, hl=1.5)
    for x, sx in ((26, 1), (w - 26, -1)):
        for a, (lx, ly) in enumerate(((22, -20), (40, -4))):
            cx, cy = x + lx * sx, 20 + ly + 16
            leaf = smooth([(cx - 14 * sx, cy + 6), (cx, cy - 10), (cx + 16 * sx, cy - 2), (cx + 2 * sx, cy + 8)])
            s.shape(leaf, P["leaf"] if a == 0 else P["leaf_light"], ow=2.5, k=2.5, hl=1.5)
    return s


def notice_plate(w=640, h=60):
    """noticeplate: the dark oak strip a notice's red text sits on, a thin gold line inside, so
    the text reads over any panel. Drawn at its own size; the text is boxed to fit it."""
    s = Svg("noticeplate", w, h)
    ow = OUTLINE_LARGE
    m = ow / 2
    r = (h - 2 * m) / 2
    s.shape(rect(m, m, w - 2 * m, h - 2 * m, r), "#3c2619", ow=ow, light="#5a3b26", shade="#24160e", k=4, hl=2)
    s.fill(rect(10, 9, w - 20, h - 18, (h - 18) / 2), "#fbf0d4")
    s.stroke(rect(10, 9, w - 20, h - 18, (h - 18) / 2), P["gold"], 2.5)
    return s


def bar_bg(w=320, h=40):
    s = Svg("barbg", w, h)
    ow = OUTLINE_LARGE
    m = ow / 2
    s.shape(rect(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2), "#5a3b26", ow=ow, light="#7a5236", shade="#3c2619", k=4, hl=2)
    s.fill(rect(8, 8, w - 16, h - 16, (h - 16) / 2), "#2c1b12")
    return s


def bar_fill(key, color, w=304, h=24):
    """A fill for clipped progress bars; sized to sit 8 px inside barbg. Plain "bar" is near-white
    so it can be tinted to any colour."""
    s = Svg(key, w, h)
    r = h / 2
    s.shape(rect(0, 0, w, h, r), color, ow=0, outline=False, light=lighter(color, 0.5), shade=darker(color, 0.3),
            k=5, hl=0)
    s.fill(rect(r * 0.8, 3.5, w - r * 1.6, h * 0.22, h * 0.11), "#ffffff", ' fill-opacity="0.45"')
    return s


BARS = {"bar": "#f2ede4", "barred": "#e04a3a", "bargreen": "#62c23e", "barblue": "#3ea6ee",
        "bargold": "#f5b72c", "barpurple": "#a56ae0"}


def plain_white():
    s = Svg("white", 16, 16)
    s.fill(rect(0, 0, 16, 16), "#ffffff")
    return s


def plain_dot():
    s = Svg("dot", 32, 32)
    s.fill(ellipse(16, 16, 15.5), "#ffffff")
    return s


def build():
    made = []
    for key, (face, _) in BUTTONS.items():
        made.append(write(button(key, face), FOLDER + "/buttons"))
    for band in range(1, 6):
        made.append(write(hero_plate(band), FOLDER + "/frames"))
        made.append(write(card_frame(band), FOLDER + "/frames"))
    made.append(write(star_icon("starwin", 64, GOLD, OUTLINE_SMALL + 0.5), FOLDER + "/stars"))
    made.append(write(star_icon("starlose", 64, "#6d635a", OUTLINE_SMALL + 0.5, empty=True), FOLDER + "/stars"))
    made.append(write(star_icon("starCard", 32, GOLD, 2.5), FOLDER + "/stars"))
    made.append(write(star_icon("notstar", 32, "#6d635a", 2.5, empty=True), FOLDER + "/stars"))
    for n, color in ESTAR.items():
        made.append(write(star_icon(f"eStar{n}", 24, color, 2.2), FOLDER + "/stars"))
    for n in range(1, 5):
        made.append(write(equipment_bg(n), FOLDER + "/items"))
    made.append(write(sound_icon(True), FOLDER + "/toggles"))
    made.append(write(sound_icon(False), FOLDER + "/toggles"))
    made.append(write(speed_badge(1), FOLDER + "/toggles"))
    made.append(write(speed_badge(2), FOLDER + "/toggles"))
    made.append(write(auto_toggle(True), FOLDER + "/toggles"))
    made.append(write(auto_toggle(False), FOLDER + "/toggles"))
    for n in range(1, 4):
        made.append(write(coin_icon(n), FOLDER + "/currency"))
        made.append(write(diamond_icon(f"diamond{n}", n), FOLDER + "/currency"))
    made.append(write(diamond_icon("diamond", 0), FOLDER + "/currency"))
    made.append(write(panel_frame(), FOLDER + "/panels"))
    made.append(write(notice_plate(), FOLDER + "/panels"))
    made.append(write(bar_bg(), FOLDER + "/bars"))
    for key, color in BARS.items():
        made.append(write(bar_fill(key, color), FOLDER + "/bars"))
    made.append(write(plain_white(), FOLDER + "/plain"))
    made.append(write(plain_dot(), FOLDER + "/plain"))
    return made


if __name__ == "__main__":
    for p in build():
        print(p)
