"""Store art: the six shop offers, the offer plate, the pack and month card pieces and the video gift.
Uses the shared art kit (tools/artgen/oakart.py) and the coin and gem drawings of tools/artgen/ui.py,
so the shop's coins and gems are the same ones the rest of the game shows.

  python3 assets/art/store/store_art.py     # rewrites assets/art/store/**/*.svg
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "artgen"))

from oakart import (INK, OUTLINE_LARGE, OUTLINE_SMALL, PALETTE as P, Svg, darker, ellipse, f, lighter,  # noqa: E402
                    poly, rect, rounded_star, smooth, write)
from ui import GEM, GOLD, _coin, _gem  # noqa: E402

FOLDER = "store"
OFFER = 180  # offer pictures are 180 x 180 px


# --- Shared pieces ---------------------------------------------------------------------------------------
def _rays(s, cx, cy, r, color, n=12, alpha=0.35):
    """A soft sunburst behind a prize: the light of something worth having."""
    d = ""
    for i in range(n):
        a0 = math.radians(i * 360 / n - 7)
        a1 = math.radians(i * 360 / n + 7)
        d += poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                   (cx + r * math.cos(a1), cy + r * math.sin(a1))])
    glow = s.radial_gradient([(0, color, alpha * 1.6), (0.6, color, alpha), (1, color, 0)])
    s.fill(d, glow)


def _sparkle(s, x, y, r, color="#fff4d6"):
    s.fill(rounded_star(x, y, r, r * 0.28, points=4, rotation=0, round_=0.12), color)


def _chest(s, cx, base, w, h, wood="#8a5a2b"):
    """An open wooden chest with gold bands; returns the y of its rim (where treasure heaps)."""
    x = cx - w / 2
    rim = base - h
    s.shape(rect(x, rim, w, h, 8), wood, ow=OUTLINE_LARGE, k=6, hl=3)
    for bx in (x + w * 0.2, x + w * 0.8):
        s.shape(rect(bx - 6, rim, 12, h, 2), GOLD, ow=OUTLINE_SMALL - 0.5, k=2, hl=1)
    s.shape(rect(cx - 11, rim + h * 0.3, 22, 22, 5), GOLD, ow=OUTLINE_SMALL, k=3, hl=1.5)
    s.fill(ellipse(cx, rim + h * 0.3 + 12, 3.5, 4.5), INK)
    s.shape(rect(x - 6, rim - 10, w + 12, 18, 6), lighter(wood, 0.2), ow=OUTLINE_SMALL + 0.5, k=3, hl=2)
    return rim - 6


# --- Offer pictures -----------------------------------------------------------------------------------------
def coin_offer(key, tier):
    """25coin: a stack; 128coinen: a pouch spilling coins; 328coinen: a chest heaped with gold."""
    s = Svg(key, OFFER, OFFER)
    c = OFFER / 2
    _rays(s, c, c, 88, "#ffd44a")
    if tier == 1:
        for i in range(5):
            _coin(s, 70, 140 - i * 13, 34, tilt=0.4)
        for i in range(3):
            _coin(s, 118, 146 - i * 13, 30, tilt=0.4)
        _coin(s, 104, 72, 30)
    elif tier == 2:
        bag = smooth([(90, 42), (128, 60), (146, 108), (132, 152), (48, 152), (34, 108), (52, 60)])
        s.shape(bag, "#9c6430", ow=OUTLINE_LARGE, k=8, hl=4)
        s.shape(smooth([(58, 34), (90, 48), (122, 34), (112, 56), (68, 56)]), "#b57a3e", ow=OUTLINE_SMALL + 0.5)
        s.line("M64 54C78 62 102 62 116 54", "#e5c070", 4)
        _coin(s, 90, 104, 26)
        for x, y, r in ((40, 150, 22), (80, 158, 20), (120, 156, 22), (152, 146, 18)):
            _coin(s, x, y, r, tilt=0.55)
    else:
        rim = _chest(s, c, 170, 136, 62)
        heap = smooth([(24, rim + 4), (50, rim - 30), (90, rim - 46), (130, rim - 30), (156, rim + 4)])
        s.shape(heap, GOLD, ow=OUTLINE_SMALL + 0.5, k=6, hl=3)
        for x, y, r in ((54, rim - 14, 17), (90, rim - 30, 20), (124, rim - 12, 17), (72, rim - 2, 15),
                        (108, rim - 2, 15), (90, rim - 58, 19)):
            _coin(s, x, y, r, tilt=0.75)
        _coin(s, 160, 160, 16, tilt=0.5)
        _coin(s, 22, 164, 14, tilt=0.5)
    _sparkle(s, 34, 38, 11)
    _sparkle(s, 150, 30, 8)
    return s


def diamond_offer(key, tier):
    """25diamond: a few gems; 128diamonden: a heap; 328diamonden: a chest brimming with gems."""
    s = Svg(key, OFFER, OFFER)
    c = OFFER / 2
    _rays(s, c, c, 88, "#7fe0ff")
    if tier == 1:
        _gem(s, 58, 118, 30, color="#7fe0ff")
        _gem(s, 124, 120, 30, color="#2fa8e0")
        _gem(s, 90, 80, 40)
    elif tier == 2:
        for x, y, r, col in ((40, 140, 26, "#2fa8e0"), (140, 140, 26, "#7fe0ff"), (70, 120, 30, GEM),
                             (112, 118, 30, "#2fa8e0"), (90, 72, 40, GEM)):
            _gem(s, x, y, r, color=col)
    else:
        rim = _chest(s, c, 170, 136, 62, wood="#7a4a24")
        heap = smooth([(26, rim + 4), (52, rim - 26), (90, rim - 38), (128, rim - 26), (154, rim + 4)])
        s.shape(heap, "#2fa8e0", ow=OUTLINE_SMALL + 0.5, k=6, hl=3)
        for x, y, r, col in ((52, rim - 10, 18, "#7fe0ff"), (128, rim - 10, 18, "#7fe0ff"), (72, rim - 22, 20, GEM),
                             (110, rim - 22, 20, "#2fa8e0"), (90, rim - 44, 28, GEM)):
            _gem(s, x, y, r, color=col)
    _sparkle(s, 34, 36, 11)
    _sparkle(s, 152, 44, 8)
    return s


def offer_plate(w=200, h=260):
    """storeOffer: the parchment card behind each shop offer, gold trim and a ribbon for the amount."""
    s = Svg("storeOffer", w, h)
    ow = OUTLINE_LARGE
    m = ow / 2
    s.shape(rect(m, m, w - 2 * m, h - 2 * m, 18), P["wood"], ow=ow, light=P["wood_light"], shade=P["wood_dark"],
            k=6, hl=3)
    page = s.linear_gradient([(0, "#fbf0d4"), (1, "#ead19c")])
    d = rect(12, 12, w - 24, h - 24, 10)
    s.fill(d, page)
    s.stroke(rect(18, 18, w - 36, h - 36, 7), "#d8bd86", 2)
    s.stroke(d, INK, 2.5)
    # The ribbon the amount is written on, low on the card.
    y = h - 74
    band = poly([(4, y), (w - 4, y), (w - 16, y + 19), (w - 4, y + 38), (4, y + 38), (16, y + 19)])
    s.shape(band, P["red"], ow=OUTLINE_SMALL + 0.5, k=4, hl=2)
    for x, y0 in ((14, 14), (w - 14, 14)):
        s.shape(ellipse(x, y0, 5), GOLD, ow=2.5, k=2, hl=1)
    return s


# --- Packs -----------------------------------------------------------------------------------------------
def pack_glow(size=300):
    """packGlow: the golden burst behind the hero card of a pack."""
    s = Svg("packGlow", size, size)
    c = size / 2
    _rays(s, c, c, c, "#ffd44a", n=16, alpha=0.45)
    for x, y, r in ((40, 60, 12), (260, 80, 9), (60, 240, 8), (250, 230, 12), (150, 24, 8)):
        _sparkle(s, x, y, r)
    return s


def pack_ribbon(w=420, h=84):
    """packRibbon: the banner across a pack's card, for its title."""
    s = Svg("packRibbon", w, h)
    tail = 40
    for sx in (1, -1):
        x0 = 0 if sx == 1 else w
        s.shape(poly([(x0, 26), (x0 + sx * (tail + 20), 26), (x0 + sx * (tail + 20), h - 6), (x0, h - 6),
                       (x0 + sx * 16, (26 + h - 6) / 2)]), P["red_dark"], ow=OUTLINE_SMALL + 0.5, k=3, hl=1.5)
    s.shape(rect(tail, 6, w - 2 * tail, h - 24, 6), P["red"], ow=OUTLINE_LARGE, k=5, hl=3)
    s.stroke(f"M{tail + 12} 16H{w - tail - 12}", lighter(P["red"], 0.45), 2.5)
    return s


# --- Month cards -----------------------------------------------------------------------------------------------
def month_card(key, face, trim, gem, w=240, h=150):
    """monthCardNormal / monthCardFantastic: a card with a calendar page and a gem; silver-blue for
    the normal card, violet and gold for the fantastic one."""
    s = Svg(key, w, h)
    ow = OUTLINE_LARGE
    m = ow / 2
    s.shape(rect(m, m, w - 2 * m, h - 2 * m, 16), face, ow=ow, k=7, hl=3)
    s.stroke(rect(10, 10, w - 20, h - 20, 10), trim, 3)
    for x, y in ((16, 16), (w - 16, 16), (16, h - 16), (w - 16, h - 16)):
        s.shape(ellipse(x, y, 5), trim, ow=2.5, k=2, hl=1)
    # The calendar page with its rings and a tick for each claimed day.
    px, py, pw, ph = 26, 30, 86, 92
    s.shape(rect(px, py, pw, ph, 8), P["cream"], ow=OUTLINE_SMALL, k=3, hl=1.5)
    s.shape(rect(px, py, pw, 22, 6), P["red"], ow=OUTLINE_SMALL, k=2, hl=1)
    for rx in (px + 20, px + pw - 20):
        s.shape(rect(rx - 4, py - 8, 8, 16, 4), P["stone_light"], ow=2.5, k=1.5, hl=1)
    for i in range(3):
        for j in range(3):
            cx, cy = px + 18 + j * 25, py + 38 + i * 18
            if i * 3 + j < 5:
                s.line(f"M{f(cx - 6)} {f(cy)}L{f(cx - 1)} {f(cy + 5)}L{f(cx + 7)} {f(cy - 5)}", P["leaf"], 3, outline=1.5)
            else:
                s.fill(ellipse(cx, cy, 3), P["stone"])
    _gem(s, 172, 74, 38, color=gem)
    _sparkle(s, 206, 34, 9)
    return s


# --- Video gift ------------------------------------------------------------------------------------------------
def gift_box(size=200):
    """giftBox: a wrapped present with a bow, the video gift's emblem."""
    s = Svg("giftBox", size, size)
    c = size / 2
    _rays(s, c, c + 6, 96, "#ffd44a", alpha=0.3)
    body, lid = P["leaf"], P["leaf_light"]
    s.shape(rect(38, 92, 124, 90, 8), body, ow=OUTLINE_LARGE, k=7, hl=3)
    s.shape(rect(28, 70, 144, 30, 8), lighter(body, 0.15), ow=OUTLINE_LARGE, k=4, hl=2)
    s.shape(rect(88, 70, 24, 112, 3), P["red"], ow=OUTLINE_SMALL, k=3, hl=1.5)
    for sx in (1, -1):
        loop = smooth([(c, 70), (c - sx * 20, 36), (c - sx * 52, 30), (c - sx * 50, 58), (c - sx * 20, 70)])
        s.shape(loop, P["red"], ow=OUTLINE_SMALL + 0.5, k=4, hl=2)
    s.shape(ellipse(c, 66, 13, 11), P["red_dark"], ow=OUTLINE_SMALL, k=3, hl=1.5)
    s.fill(rect(46, 100, 34, 8, 4), lid, ' fill-opacity="0.7"')
    _sparkle(s, 30, 40, 10)
    _sparkle(s, 172, 52, 8)
    return s


def soul_stone(size=90):
    """giftSoul: a hero's soul stone, a violet crystal in a glow, shown beside the hero's head."""
    s = Svg("giftSoul", size, size)
    c = size / 2
    glow = s.radial_gradient([(0, "#e08cff", 0.7), (0.6, "#9a62d3", 0.3), (1, "#9a62d3", 0)])
    s.fill(ellipse(c, c, c - 1), glow)
    pts = [(c, 10), (c + 20, 32), (c + 14, 74), (c - 14, 74), (c - 20, 32)]
    s.shape(poly(pts), P["purple"], ow=OUTLINE_SMALL, k=4, hl=2)
    s.fill(poly([(c, 10), (c - 20, 32), (c - 6, 40)]), P["purple_light"])
    s.fill(poly([(c, 10), (c + 20, 32), (c + 6, 40)]), lighter(P["purple"], 0.2))
    s.fill(poly([(c + 6, 40), (c + 20, 32), (c + 14, 74), (c, 74)]), darker(P["purple"], 0.25))
    s.stroke(poly(pts), INK, OUTLINE_SMALL)
    s.stroke(poly([(c - 20, 32), (c - 6, 40), (c + 6, 40), (c + 20, 32)], closed=False), INK, 1.5)
    s.fill(ellipse(c - 8, 28, 3, 5), "#ffffff", ' fill-opacity="0.85"')
    return s


def build():
    made = []
    for key, tier in (("25coin", 1), ("128coinen", 2), ("328coinen", 3)):
        made.append(write(coin_offer(key, tier), FOLDER + "/offers"))
    for key, tier in (("25diamond", 1), ("128diamonden", 2), ("328diamonden", 3)):
        made.append(write(diamond_offer(key, tier), FOLDER + "/offers"))
    made.append(write(offer_plate(), FOLDER + "/panels"))
    made.append(write(pack_glow(), FOLDER + "/panels"))
    made.append(write(pack_ribbon(), FOLDER + "/panels"))
    made.append(write(month_card("monthCardNormal", "#4aa8e0", "#d6d1c7", "#7fe0ff"), FOLDER + "/panels"))
    made.append(write(month_card("monthCardFantastic", "#9a62d3", GOLD, "#ff7ad0"), FOLDER + "/panels"))
    made.append(write(gift_box(), FOLDER + "/panels"))
    made.append(write(soul_stone(), FOLDER + "/panels"))
    return made


if __name__ == "__main__":
    for p in build():
        print(p)
