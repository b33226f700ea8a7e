"""The world map: stage medallions, the battle marker, the bars, the lower-bar and side buttons, the
landscape pieces of its five regions (folder assets/art/map/), and the battle backdrops of each
region, the goblin mine and Dragon island (folder assets/art/map/battle/).

The landscape is built by the scene from pieces: a sky per region (stretched), a ground band per
region that tiles sideways, far hills per region, and a few props per region placed along the path.
"""
import math
import random

from oakart import (INK, OUTLINE_LARGE, OUTLINE_SMALL, PALETTE as P, Svg, darker, ellipse, f, lighter, mix, poly,
                    rect, rounded_star, smooth, write)
from menu import blob, puffs, raised_disc, raised_pill

FOLDER = "map"
BATTLE = "map/battle"

# Region colours: sky top, sky bottom, far hills, ground, ground dark, accent.
REGIONS = {
    "Meadow": dict(sky=("#5fb8ec", "#cdeef7"), hills="#8cc0a0", ground="#7dbd48", dark="#5e9a36", path="#d8b87c"),
    "Forest": dict(sky=("#4f9fcf", "#bfe3d8"), hills="#4f8a5c", ground="#4f9a3c", dark="#3b7a2c", path="#c8a46a"),
    "Snow": dict(sky=("#8cc4ea", "#eef6fb"), hills="#b8cde0", ground="#eef4f8", dark="#c4d4e2", path="#b9c6d3"),
    "Desert": dict(sky=("#f0b860", "#fbe6b8"), hills="#e0a860", ground="#eccb84", dark="#d0a45c", path="#c08a4a"),
    "Volcano": dict(sky=("#5a2c3c", "#e0704a"), hills="#5a3a44", ground="#6e5a52", dark="#4a3a36", path="#b0491a"),
}
REGION_ORDER = ["Meadow", "Forest", "Snow", "Desert", "Volcano"]


# --- Stage medallions ------------------------------------------------------------------------------------
def level_icon(stars):
    """An icy medallion for the number, with a ribbon of three star slots under it."""
    w, h = 80, 92
    s = Svg(f"levelIce{stars}", w, h, (0.5, 0.56))
    c = w / 2
    ice = "#7fd0f0" if stars else "#a9c4d4"
    raised_disc(s, c, 38, 31, ice, lip=4)
    s.fill(ellipse(c, 38, 22), lighter(ice, 0.3), ' fill-opacity="0.55"')
    # ribbon
    s.shape(smooth([(8, 70), (c, 64), (w - 8, 70), (w - 10, 88), (c, 82), (10, 88)], tension=0.5), P["wood"],
            ow=OUTLINE_SMALL, k=3, hl=1.5)
    for i in range(3):
        x = c + (i - 1) * 20
        y = 76 - (2 if i == 1 else 0)
        lit = i < stars
        s.shape(rounded_star(x, y, 8.5, 4), P["gold"] if lit else P["stone"], ow=2.2, k=2, hl=1)
    return s


def icon_battle():
    """Crossed swords on a red pennant: the next stage to play."""
    s = Svg("IconBattle", 70, 82, (0.5, 0.1))
    s.shape(poly([(35, 80), (35, 6)]), P["wood_dark"], ow=OUTLINE_SMALL, flat=True)
    s.shape(smooth([(35, 6), (66, 12), (58, 26), (66, 40), (35, 44)], tension=0.3), P["red"], ow=OUTLINE_SMALL, k=4,
            hl=2)
    s.line("M41 16L57 34M57 16L41 34", P["cream"], 3.4, outline=1.6)
    s.shape(ellipse(35, 80, 6, 3), P["wood_dark"], ow=2, flat=True)
    return s


def point_red():
    s = Svg("pointRed", 30, 30)
    s.shape(ellipse(15, 15, 12), "#e8402f", ow=OUTLINE_SMALL, k=3, hl=1.5)
    s.line("M15 8V16", "#ffffff", 3.4, outline=0.01)
    s.fill(ellipse(15, 21, 2), "#ffffff")
    return s


# --- Bars -----------------------------------------------------------------------------------------------
def top_bar(w=1280, h=74):
    s = Svg("mapTopBar", w, h)
    s.shape(rect(2, 2, w - 4, h - 14, 12), P["wood_dark"], ow=OUTLINE_LARGE, flat=True)
    s.shape(rect(2, 2, w - 4, h - 20, 12), P["wood"], ow=OUTLINE_LARGE, k=4, hl=2)
    # three parchment wells behind the counters
    for x0, x1 in ((40, 360), (370, 700), (712, 980)):
        s.shape(rect(x0, 12, x1 - x0, h - 40, 14), P["parchment_dark"], ow=2.5, k=2, hl=1)
    for x in range(20, w, 160):
        s.fill(ellipse(x, h - 26, 3), P["wood_light"])
    return s


def lower_bar(w=1280, h=124):
    s = Svg("mapLowerBar", w, h)
    s.shape(rect(2, 10, w - 4, h - 12, 18), P["wood_dark"], ow=OUTLINE_LARGE, flat=True)
    s.shape(rect(2, 4, w - 4, h - 16, 18), P["wood"], ow=OUTLINE_LARGE, k=5, hl=3)
    s.shape(rect(16, 14, w - 32, h - 38, 12), P["parchment"], ow=2.5, k=3, hl=1.5)
    for x in range(40, w, 120):
        s.fill(ellipse(x, 9, 3), P["gold_light"])
    return s


# --- Buttons ----------------------------------------------------------------------------------------------
def _plate(key, face, size=96):
    s = Svg(key, size, size)
    c = size / 2
    raised_disc(s, c, c - 3, c - 8, face, lip=5)
    return s, c, c - 3


def btn_hero():
    s, cx, cy = _plate("mapBtnHero", "#4aa8e0")
    # a knight's helmet with a plume
    s.shape(smooth([(cx - 20, cy + 18), (cx - 22, cy - 4), (cx, cy - 22), (cx + 22, cy - 4), (cx + 20, cy + 18)],
                   tension=0.7), P["stone_light"], ow=OUTLINE_SMALL, k=4, hl=2)
    s.shape(rect(cx - 14, cy - 2, 28, 7, 3), INK, ow=0, flat=True)
    s.shape(smooth([(cx - 2, cy - 20), (cx + 8, cy - 34), (cx + 24, cy - 30), (cx + 10, cy - 18)]), P["red"],
            ow=OUTLINE_SMALL, k=3, hl=1.5)
    return s


def btn_talent():
    s, cx, cy = _plate("mapBtnTalent", "#9a62d3")
    # an open book with a star
    s.shape(poly([(cx - 26, cy - 12), (cx, cy - 6), (cx, cy + 20), (cx - 26, cy + 14)]), P["parchment"],
            ow=OUTLINE_SMALL, k=3, hl=1.5)
    s.shape(poly([(cx + 26, cy - 12), (cx, cy - 6), (cx, cy + 20), (cx + 26, cy + 14)]), P["parchment_dark"],
            ow=OUTLINE_SMALL, k=3, hl=1.5)
    s.shape(rounded_star(cx, cy - 20, 13, 6), P["gold"], ow=OUTLINE_SMALL, k=3, hl=1.5)
    return s


def btn_totem():
    s, cx, cy = _plate("mapBtnTotem", "#6cae3c")
    s.shape(rect(cx - 13, cy - 24, 26, 48, 5), P["wood"], ow=OUTLINE_SMALL, k=4, hl=2)
    for y in (cy - 12, cy + 8):
        s.fill(ellipse(cx - 6, y, 3), INK)
        s.fill(ellipse(cx + 6, y, 3), INK)
        s.stroke(f"M{f(cx - 6)} {f(y + 7)}H{f(cx + 6)}", INK, 2.5)
    s.shape(poly([(cx - 13, cy - 20), (cx - 28, cy - 28), (cx - 13, cy - 10)]), P["red"], ow=2.5, flat=True)
    s.shape(poly([(cx + 13, cy - 20), (cx + 28, cy - 28), (cx + 13, cy - 10)]), P["red"], ow=2.5, flat=True)
    return s


def _tower(s, cx, base, k, stone=P["stone_light"], roof=P["red"]):
    s.shape(rect(cx - 14 * k, base - 40 * k, 28 * k, 40 * k, 2), stone, ow=OUTLINE_SMALL, k=3, hl=1.5)
    for i in range(3):
        s.shape(rect(cx - 14 * k + i * 10 * k, base - 46 * k, 8 * k, 7 * k), stone, ow=2, flat=True)
    s.shape(poly([(cx - 17 * k, base - 44 * k), (cx, base - 66 * k), (cx + 17 * k, base - 44 * k)]), roof,
            ow=OUTLINE_SMALL, k=3, hl=1.5)
    s.shape(rect(cx - 5 * k, base - 14 * k, 10 * k, 14 * k, 4 * k), P["wood_dark"], ow=2, flat=True)


def btn_castle():
    s, cx, cy = _plate("mapBtnCastle", "#ee7d2b")
    _tower(s, cx - 12, cy + 26, 0.8)
    _tower(s, cx + 10, cy + 26, 1.0)
    return s


def btn_equip():
    s, cx, cy = _plate("mapBtnEquip", "#a39e96")
    s.line(f"M{f(cx - 20)} {f(cy + 20)}L{f(cx + 18)} {f(cy - 20)}", P["stone_light"], 6, outline=OUTLINE_SMALL)
    s.line(f"M{f(cx - 14)} {f(cy + 4)}L{f(cx - 4)} {f(cy + 14)}", P["gold"], 5, outline=2.5)
    s.shape(smooth([(cx - 4, cy - 8), (cx + 24, cy - 8), (cx + 22, cy + 12), (cx + 10, cy + 24), (cx - 2, cy + 12)],
                   tension=0.5), P["sky"], ow=OUTLINE_SMALL, k=4, hl=2)
    s.shape(rounded_star(cx + 10, cy + 4, 6, 3), P["gold_light"], ow=2, flat=True)
    return s


def _chest(s, cx, cy, k=1.0):
    s.shape(rect(cx - 26 * k, cy - 4 * k, 52 * k, 28 * k, 4), P["wood"], ow=OUTLINE_SMALL, k=4, hl=2)
    s.shape(smooth([(cx - 26 * k, cy - 2 * k), (cx - 24 * k, cy - 20 * k), (cx, cy - 26 * k), (cx + 24 * k, cy - 20 * k),
                    (cx + 26 * k, cy - 2 * k)], tension=0.6), P["wood_light"], ow=OUTLINE_SMALL, k=4, hl=2)
    s.shape(rect(cx - 26 * k, cy - 6 * k, 52 * k, 7 * k, 2), P["gold"], ow=2.5, flat=True)
    s.shape(rect(cx - 6 * k, cy - 8 * k, 12 * k, 14 * k, 3), P["gold_light"], ow=2.5, k=2, hl=1)


def btn_pub():
    s, cx, cy = _plate("mapBtnPub", "#d9483b")
    _chest(s, cx, cy + 4)
    return s


def btn_mission():
    s, cx, cy = _plate("mapBtnMission", "#f5b72c")
    s.shape(rect(cx - 20, cy - 24, 40, 48, 6), P["parchment"], ow=OUTLINE_SMALL, k=3, hl=1.5)
    s.shape(rect(cx - 24, cy - 28, 48, 9, 4), P["wood"], ow=2.5, flat=True)
    s.shape(rect(cx - 24, cy + 20, 48, 9, 4), P["wood"], ow=2.5, flat=True)
    for i, y in enumerate((cy - 10, cy + 2)):
        s.stroke(f"M{f(cx - 6)} {f(y)}H{f(cx + 14)}", P["parchment_dark"], 3)
        s.line(f"M{f(cx - 16)} {f(y)}L{f(cx - 12)} {f(y + 4)}L{f(cx - 6)} {f(y - 5)}", P["leaf"], 3, outline=1.5)
    return s


def btn_month_card():
    s, cx, cy = _plate("mapBtnMonthCard", "#45c6ee")
    s.shape(rect(cx - 22, cy - 20, 44, 42, 6), P["cream"], ow=OUTLINE_SMALL, k=3, hl=1.5)
    s.shape(rect(cx - 22, cy - 20, 44, 12, 5), P["red"], ow=OUTLINE_SMALL, flat=True)
    for x in (cx - 12, cx + 12):
        s.line(f"M{f(x)} {f(cy - 26)}V{f(cy - 14)}", P["stone_light"], 3.5, outline=1.5)
    s.shape(poly([(cx, cy - 4), (cx + 11, cy + 6), (cx, cy + 18), (cx - 11, cy + 6)]), "#45c6ee", ow=2.5, k=2, hl=1)
    return s


def btn_gift():
    s, cx, cy = _plate("mapBtnGift", "#6cae3c")
    s.shape(rect(cx - 22, cy - 6, 44, 30, 4), P["red"], ow=OUTLINE_SMALL, k=3, hl=1.5)
    s.shape(rect(cx - 26, cy - 16, 52, 12, 4), lighter(P["red"], 0.2), ow=OUTLINE_SMALL, k=3, hl=1.5)
    s.shape(rect(cx - 5, cy - 16, 10, 40, 2), P["gold"], ow=2.5, flat=True)
    for sign in (-1, 1):
        s.shape(smooth([(cx, cy - 16), (cx + sign * 16, cy - 32), (cx + sign * 22, cy - 20)], tension=0.8), P["gold"],
                ow=2.5, k=2, hl=1)
    return s


def btn_take_item():
    s, cx, cy = _plate("mapBtnTakeItem", "#b8783f")
    s.shape(smooth([(cx - 22, cy + 22), (cx - 26, cy), (cx - 12, cy - 14), (cx + 12, cy - 14), (cx + 26, cy),
                    (cx + 22, cy + 22)], tension=0.6), P["wood_light"], ow=OUTLINE_SMALL, k=4, hl=2)
    s.shape(smooth([(cx - 12, cy - 14), (cx - 8, cy - 26), (cx + 8, cy - 26), (cx + 12, cy - 14)], closed=False),
            P["wood_dark"], ow=OUTLINE_SMALL, flat=True)
    s.shape(ellipse(cx, cy + 4, 9), P["gold"], ow=2.5, k=2, hl=1)
    return s


def btn_dragon():
    """Dragon island: a volcanic island with a curled dragon tail over the sea."""
    s = Svg("mapBtnDragon", 110, 100)
    s.shape(ellipse(55, 82, 50, 14), "#2a6aa8", ow=OUTLINE_SMALL, k=3, hl=1.5)
    s.shape(poly([(14, 82), (38, 34), (50, 40), (60, 30), (72, 40), (96, 82)]), "#5a3a44", ow=OUTLINE_SMALL, k=5,
            hl=2)
    s.shape(poly([(46, 38), (52, 30), (62, 28), (66, 38), (58, 46), (52, 52)]), "#f0a032", ow=2.5, k=2, hl=1)
    s.fill(smooth([(48, 24), (56, 8), (66, 14), (60, 22)]), "#a39e96", ' fill-opacity="0.8"')
    # the dragon's back coming out of the sea
    s.shape(smooth([(74, 86), (84, 64), (100, 60), (104, 72), (96, 86)], tension=0.6), "#d9483b", ow=OUTLINE_SMALL,
            k=3, hl=1.5)
    for x, y in ((84, 64), (93, 59), (101, 62)):
        s.shape(poly([(x - 4, y + 2), (x, y - 8), (x + 4, y + 2)]), P["gold"], ow=2, flat=True)
    return s


def btn_mine():
    s = Svg("mapBtnMine", 110, 100)
    s.shape(smooth([(6, 96), (18, 40), (55, 14), (92, 40), (104, 96)], tension=0.6), "#8a7a6a", ow=OUTLINE_SMALL, k=5,
            hl=2)
    s.shape(smooth([(34, 96), (36, 60), (55, 46), (74, 60), (76, 96)], tension=0.7), "#2a1a12", ow=OUTLINE_SMALL,
            flat=True)
    s.shape(rect(30, 52, 50, 9, 2), P["wood"], ow=2.5, k=2, hl=1)
    for x in (32, 70):
        s.shape(rect(x, 52, 8, 44, 2), P["wood"], ow=2.5, k=2, hl=1)
    s.shape(ellipse(55, 84, 10, 6), P["gold"], ow=2.5, k=2, hl=1)
    # pickaxe
    s.line("M78 30L96 12", P["wood_dark"], 4, outline=2)
    s.shape(smooth([(84, 8), (100, 10), (104, 24)], closed=False, tension=0.8), P["stone_light"], ow=2.5, flat=True)
    return s


def btn_rate():
    s, cx, cy = _plate("mapBtnRate", "#f5b72c")
    s.shape(rounded_star(cx, cy + 2, 26, 12), P["gold_light"], ow=OUTLINE_SMALL, k=4, hl=2)
    s.shape(ellipse(cx - 8, cy - 6, 4, 3), "#ffffff", ow=0, flat=True)
    return s


def btn_social():
    s, cx, cy = _plate("mapBtnSocial", "#2a6aa8")
    s.shape(smooth([(cx - 24, cy - 16), (cx + 24, cy - 16), (cx + 24, cy + 10), (cx - 2, cy + 10), (cx - 14, cy + 22),
                    (cx - 12, cy + 10), (cx - 24, cy + 10)], tension=0.2), P["cream"], ow=OUTLINE_SMALL, k=3, hl=1.5)
    for x in (cx - 11, cx, cx + 11):
        s.fill(ellipse(x, cy - 3, 3.6), "#2a6aa8")
    return s


# --- Landscape --------------------------------------------------------------------------------------------
def region_sky(name):
    top, bottom = REGIONS[name]["sky"]
    s = Svg(f"mapSky{name}", 64, 256)
    g = s.linear_gradient([(0, top), (1, bottom)])
    s.add(f'<rect width="64" height="256" fill="{g}"/>')
    return s


def sky_fade(name):
    """The same sky fading in from the left: laid over the previous region so skies blend."""
    top, bottom = REGIONS[name]["sky"]
    s = Svg(f"mapSkyFade{name}", 256, 256)
    g = s.linear_gradient([(0, top), (1, bottom)])
    mask = s.linear_gradient([(0, "#000000"), (1, "#ffffff")], x1=0, y1=0, x2=1, y2=0)
    mid = s.uid("m")
    s.defs.append(f'<mask id="{mid}"><rect width="256" height="256" fill="{mask}"/></mask>')
    s.add(f'<rect width="256" height="256" fill="{g}" mask="url(#{mid})"/>')
    return s


def _fade_left(s, w, h, width=0.14):
    """Masks everything drawn after it so the sprite fades in over its left edge (regions blend)."""
    mask = s.linear_gradient([(0, "#000000"), (width, "#ffffff"), (1, "#ffffff")], x1=0, y1=0, x2=1, y2=0)
    mid = s.uid("m")
    s.defs.append(f'<mask id="{mid}"><rect width="{w}" height="{h}" fill="{mask}"/></mask>')
    s.add(f'<g mask="url(#{mid})">')


def region_hills(name):
    col = REGIONS[name]["hills"]
    s = Svg(f"mapHills{name}", 1024, 260, (0.5, 0))
    rnd = random.Random(len(name))
    # Both ends dip into a valley, so tiles meet (and regions change) out of sight behind the ground.
    pts = [(0, 260), (0, 250), (60, 200)]
    x = 0
    while x < 1024:
        x += rnd.randint(90, 170)
        pts.append((min(x, 1024), rnd.randint(40, 150) if name in ("Snow", "Volcano") else rnd.randint(90, 170)))
    pts[-1] = (964, 200)
    pts += [(1024, 250), (1024, 260)]
    if name in ("Snow", "Volcano"):
        s.shape(poly(pts), col, ow=0, flat=True)
        for (px, py) in pts[2:-2]:
            if py < 100:
                cap = "#ffffff" if name == "Snow" else "#f0a032"
                s.fill(poly([(px - 26, py + 30), (px, py), (px + 26, py + 30), (px + 10, py + 24), (px, py + 34),
                             (px - 12, py + 22)]), cap)
    else:
        s.shape(smooth(pts, tension=0.6), col, ow=0, flat=True)
    s.shape(smooth([(0, 260), (0, 240), (300, 190), (600, 212), (850, 192), (1024, 240), (1024, 260)], tension=0.6),
            darker(col, 0.15), ow=0, flat=True)
    return s


def region_ground(name):
    """The land the path crosses; tiles sideways (both edges meet at the same heights)."""
    r = REGIONS[name]
    s = Svg(f"mapGround{name}", 1024, 560, (0.5, 0))
    _fade_left(s, 1024, 560)
    g = s.linear_gradient([(0, r["ground"]), (1, r["dark"])])
    s.add(f'<path d="{smooth([(0, 560), (0, 40), (256, 20), (512, 46), (768, 22), (1024, 40), (1024, 560)], tension=0.5)}" fill="{g}"/>')
    s.stroke(smooth([(0, 40), (256, 20), (512, 46), (768, 22), (1024, 40)], closed=False, tension=0.5),
             darker(r["ground"], 0.35), 4)
    rnd = random.Random(7 + len(name) * 3)
    for _ in range(34):
        x, y = rnd.uniform(20, 1004), rnd.uniform(80, 540)
        if name in ("Meadow", "Forest"):
            s.stroke(f"M{f(x)} {f(y + 10)}L{f(x - 3)} {f(y)}M{f(x)} {f(y + 10)}L{f(x + 4)} {f(y + 1)}",
                     darker(r["ground"], 0.3), 2.4)
        elif name == "Snow":
            s.fill(ellipse(x, y, rnd.uniform(10, 22), rnd.uniform(3, 6)), "#ffffff", ' fill-opacity="0.8"')
        elif name == "Desert":
            s.stroke(f"M{f(x - 18)} {f(y)}Q{f(x)} {f(y - 6)} {f(x + 18)} {f(y)}", darker(r["ground"], 0.2), 2.5)
        else:
            s.fill(ellipse(x, y, rnd.uniform(5, 12), rnd.uniform(2, 5)), "#f0a032", ' fill-opacity="0.7"')
    s.end()
    return s


def path_dash():
    """One stretch of the path between two stages (stretched and turned by the scene)."""
    s = Svg("mapPathDash", 64, 20)
    s.shape(rect(2, 3, 60, 14, 7), "#f4e4c1", ow=2.5, k=2, hl=1)
    return s


def _oak(s, x, ground, k, leaf, trunk="#7a4a24"):
    s.shape(poly([(x - 8 * k, ground), (x - 5 * k, ground - 40 * k), (x + 5 * k, ground - 40 * k), (x + 8 * k, ground)]),
            trunk, ow=OUTLINE_SMALL, k=3, hl=1.5)
    crown = puffs([(x - 22 * k, ground - 52 * k, 20 * k), (x + 22 * k, ground - 54 * k, 21 * k),
                   (x, ground - 76 * k, 27 * k), (x + 2 * k, ground - 50 * k, 20 * k)])
    blob(s, crown, leaf, ow=OUTLINE_SMALL, k=6 * k, hl=3 * k)


def prop_oak():
    s = Svg("mapOak", 120, 130, (0.5, 0))
    _oak(s, 60, 128, 1.2, "#6cae3c")
    return s


def prop_bush():
    s = Svg("mapBush", 90, 50, (0.5, 0))
    blob(s, puffs([(28, 34, 16), (50, 28, 20), (70, 36, 14)]), "#5fa044", ow=OUTLINE_SMALL, k=4, hl=2)
    for x, y in ((30, 28), (56, 22), (68, 34)):
        s.fill(ellipse(x, y, 3.5), "#f4b0c8")
    return s


def prop_windmill():
    s = Svg("mapWindmill", 100, 150, (0.5, 0))
    s.shape(poly([(34, 150), (40, 50), (60, 50), (66, 150)]), "#e8dcc0", ow=OUTLINE_SMALL, k=4, hl=2)
    s.shape(poly([(32, 56), (50, 26), (68, 56)]), "#a8432e", ow=OUTLINE_SMALL, k=3, hl=1.5)
    for a in (20, 110, 200, 290):
        r = math.radians(a)
        ex, ey = 50 + math.cos(r) * 44, 44 + math.sin(r) * 44
        s.line(f"M50 44L{f(ex)} {f(ey)}", "#f4e4c1", 8, outline=2.5)
    s.shape(ellipse(50, 44, 6), "#7a4a24", ow=2.5, flat=True)
    return s


def prop_pine(key, color, snow=False):
    s = Svg(key, 80, 150, (0.5, 0))
    s.shape(rect(34, 118, 12, 32, 2), "#7a4a24", ow=OUTLINE_SMALL, flat=True)
    for i, (w, y) in enumerate(((36, 122), (30, 88), (22, 56))):
        d = poly([(40 - w, y), (40, y - 48), (40 + w, y)])
        s.shape(d, color, ow=OUTLINE_SMALL, k=4, hl=2)
        if snow:
            s.fill(poly([(40 - w * 0.45, y - 26), (40, y - 48), (40 + w * 0.45, y - 26), (40, y - 22)]), "#ffffff")
    return s


def prop_mushroom():
    s = Svg("mapMushroom", 50, 50, (0.5, 0))
    s.shape(rect(19, 24, 12, 26, 4), P["cream"], ow=OUTLINE_SMALL, k=2, hl=1)
    s.shape(smooth([(4, 28), (25, 2), (46, 28)], tension=0.8), P["red"], ow=OUTLINE_SMALL, k=3, hl=1.5)
    for x, y in ((16, 18), (30, 12), (36, 22)):
        s.fill(ellipse(x, y, 3.2), "#ffffff")
    return s


def prop_snowman():
    s = Svg("mapSnowman", 60, 90, (0.5, 0))
    s.shape(ellipse(30, 66, 22), "#ffffff", ow=OUTLINE_SMALL, k=4, hl=2)
    s.shape(ellipse(30, 32, 15), "#ffffff", ow=OUTLINE_SMALL, k=3, hl=1.5)
    s.shape(poly([(30, 34), (44, 37), (30, 38)]), "#ee7d2b", ow=1.5, flat=True)
    s.fill(ellipse(25, 28, 2), INK)
    s.fill(ellipse(34, 28, 2), INK)
    s.shape(rect(18, 12, 24, 8, 2), P["red"], ow=2.5, flat=True)
    return s


def prop_ice_rock():
    s = Svg("mapIceRock", 90, 60, (0.5, 0))
    s.shape(poly([(6, 60), (20, 22), (40, 8), (58, 26), (72, 14), (86, 60)]), "#a9dcf5", ow=OUTLINE_SMALL, k=5, hl=2)
    s.fill(poly([(22, 26), (40, 10), (46, 30)]), "#ffffff", ' fill-opacity="0.7"')
    return s


def prop_cactus():
    s = Svg("mapCactus", 70, 110, (0.5, 0))
    s.shape(rect(27, 16, 16, 94, 8), "#6a9a3a", ow=OUTLINE_SMALL, k=4, hl=2)
    s.shape(smooth([(27, 62), (12, 60), (10, 36)], closed=False), "#6a9a3a", ow=OUTLINE_SMALL, flat=True)
    s.line("M27 62H14V38", "#6a9a3a", 10, outline=OUTLINE_SMALL)
    s.line("M43 50H56V28", "#6a9a3a", 10, outline=OUTLINE_SMALL)
    s.fill(ellipse(35, 14, 5), "#f4b0c8")
    return s


def prop_pyramid():
    s = Svg("mapPyramid", 200, 120, (0.5, 0))
    s.shape(poly([(4, 120), (100, 8), (196, 120)]), "#e0b46c", ow=OUTLINE_SMALL, k=6, hl=3)
    s.fill(poly([(100, 8), (196, 120), (120, 120)]), darker("#e0b46c", 0.18))
    for y in range(30, 120, 18):
        w = (y - 8) * 96 / 112
        s.stroke(f"M{f(100 - w)} {f(y)}H{f(100 + w)}", darker("#e0b46c", 0.3), 2)
    s.stroke(poly([(4, 120), (100, 8), (196, 120)]), INK, OUTLINE_SMALL)
    return s


def prop_palm():
    s = Svg("mapPalm", 100, 140, (0.5, 0))
    s.line("M50 140Q44 90 56 40", "#a8783f", 10, outline=OUTLINE_SMALL)
    for a in (-160, -120, -60, -20, -95):
        r = math.radians(a)
        ex, ey = 56 + math.cos(r) * 44, 40 + math.sin(r) * 30 + 18
        s.line(f"M56 40Q{f((56 + ex) / 2)} {f(min(40, ey) - 14)} {f(ex)} {f(ey)}", "#5fa044", 8, outline=2.5)
    return s


def prop_lava_rock():
    s = Svg("mapLavaRock", 90, 60, (0.5, 0))
    s.shape(smooth([(6, 60), (14, 28), (40, 10), (70, 20), (86, 60)], tension=0.6), "#4a3a36", ow=OUTLINE_SMALL, k=5,
            hl=2)
    s.line("M24 52L34 34L44 40L56 22", "#f0a032", 3.5, outline=1.5)
    return s


def prop_dead_tree():
    s = Svg("mapDeadTree", 80, 120, (0.5, 0))
    s.line("M40 120L40 60L24 34M40 70L58 44L66 30M40 84L24 72", "#5a4038", 7, outline=OUTLINE_SMALL)
    return s


def prop_volcano():
    s = Svg("mapVolcano", 320, 220, (0.5, 0))
    s.shape(poly([(6, 220), (120, 40), (200, 40), (314, 220)]), "#5a3a44", ow=OUTLINE_SMALL, k=8, hl=3)
    s.shape(poly([(120, 40), (140, 70), (160, 56), (178, 80), (200, 40)]), "#f0a032", ow=2.5, k=3, hl=1.5)
    s.shape(smooth([(150, 70), (140, 120), (156, 170), (146, 220), (166, 220), (170, 150), (160, 100)], tension=0.6),
            "#ee7d2b", ow=2.5, flat=True)
    s.fill(smooth([(130, 30), (120, 0), (170, 6), (210, 0), (200, 34)]), "#6e6962", ' fill-opacity="0.7"')
    return s


def region_gate():
    """A wooden signpost where one region gives way to the next."""
    s = Svg("mapSignpost", 70, 100, (0.5, 0))
    s.shape(rect(31, 30, 8, 70, 2), P["wood_dark"], ow=OUTLINE_SMALL, flat=True)
    s.shape(poly([(8, 18), (56, 18), (66, 30), (56, 42), (8, 42)]), P["wood"], ow=OUTLINE_SMALL, k=3, hl=1.5)
    s.stroke("M16 30H50", P["wood_dark"], 3)
    return s


# --- Battle backdrops by region ----------------------------------------------------------------------------
def battle_mountains(key, far, near, caps="#eef6fb"):
    s = Svg(key, 1024, 300)
    s.shape(smooth([(0, 300), (0, 170), (120, 90), (230, 150), (340, 60), (470, 140), (600, 80), (720, 150),
                    (850, 70), (1024, 150), (1024, 300)], closed=True, tension=0.6), far, ow=0, flat=True)
    if caps:
        for x, y in ((340, 60), (600, 80), (850, 70), (120, 90)):
            s.fill(poly([(x - 38, y + 40), (x, y), (x + 38, y + 40), (x + 18, y + 34), (x, y + 44), (x - 16, y + 32)]),
                   caps)
    s.shape(smooth([(0, 300), (0, 220), (160, 170), (300, 210), (460, 160), (640, 215), (800, 175), (1024, 220),
                    (1024, 300)], tension=0.7), near, ow=0, flat=True)
    return s


def battle_treeline(key, kind, cols, base):
    s = Svg(key, 1024, 220)
    for i in range(19):
        x = i * 56 + (i % 3) * 9
        h = 120 + (i * 37 % 5) * 16
        col = cols[i % 3]
        if kind == "pine":
            s.shape(poly([(x - 34, 220), (x, 220 - h), (x + 34, 220)]), col, ow=2.5, k=5, hl=2)
        elif kind == "snowpine":
            s.shape(poly([(x - 34, 220), (x, 220 - h), (x + 34, 220)]), col, ow=2.5, k=5, hl=2)
            s.fill(poly([(x - 14, 220 - h * 0.6), (x, 220 - h), (x + 14, 220 - h * 0.6), (x, 220 - h * 0.55)]), "#ffffff")
        elif kind == "dune":
            if i % 2:
                continue
            s.shape(smooth([(x - 90, 220), (x - 20, 220 - h * 0.5), (x + 60, 220 - h * 0.35), (x + 120, 220)],
                           tension=0.8), col, ow=0, flat=True)
        elif kind == "rock":
            s.shape(poly([(x - 40, 220), (x - 20, 220 - h * 0.7), (x + 6, 220 - h * 0.85), (x + 30, 220 - h * 0.5),
                          (x + 44, 220)]), col, ow=2.5, k=5, hl=2)
        else:
            s.shape(smooth([(x - 44, 220), (x - 40, 220 - h * 0.55), (x - 18, 220 - h * 0.9), (x + 6, 220 - h),
                            (x + 34, 220 - h * 0.75), (x + 46, 220 - h * 0.4), (x + 50, 220)], tension=0.8), col, ow=2.5,
                    k=5, hl=2)
    s.shape(rect(0, 196, 1024, 24), base, ow=0, flat=True)
    return s


def battle_ground(key, top, mid, bottom, road, road_light, speck, tuft=None):
    s = Svg(key, 1024, 330)
    g = s.linear_gradient([(0, top), (0.5, mid), (1, bottom)])
    s.add(f'<rect width="1024" height="330" fill="{g}"/>')
    s.shape(smooth([(0, 60), (300, 52), (700, 66), (1024, 58), (1024, 250), (700, 262), (300, 248), (0, 256)], tension=0.4),
            road, ow=0, flat=True)
    s.shape(smooth([(0, 74), (300, 66), (700, 80), (1024, 72), (1024, 236), (700, 246), (300, 234), (0, 242)], tension=0.4),
            road_light, ow=0, flat=True)
    for i in range(40):
        x = (i * 173) % 1024
        y = 90 + (i * 61) % 140
        s.fill(ellipse(x, y, 5 + i % 4, 3), speck)
    if tuft:
        for i in range(26):
            x = (i * 97 + 31) % 1024
            y = 8 + (i * 29) % 40
            s.stroke(f"M{x} {y + 10}L{x - 3} {y}M{x} {y + 10}L{x + 4} {y + 1}", tuft, 2.2)
            y2 = 272 + (i * 23) % 50
            s.stroke(f"M{x} {y2 + 10}L{x - 3} {y2}M{x} {y2 + 10}L{x + 4} {y2 + 1}", tuft, 2.2)
    return s


def battle_sky(key, stops):
    s = Svg(key, 256, 256)
    g = s.linear_gradient(stops)
    s.add(f'<rect width="256" height="256" fill="{g}"/>')
    return s


def mine_timbers():
    """The goblin mine's far wall: rock with timbered tunnel mouths and lanterns."""
    s = Svg("bgMineWall", 1024, 300)
    s.shape(rect(0, 0, 1024, 300), "#4a3a36", ow=0, flat=True)
    rnd = random.Random(5)
    for _ in range(60):
        x, y = rnd.uniform(0, 1024), rnd.uniform(0, 300)
        s.fill(ellipse(x, y, rnd.uniform(14, 40), rnd.uniform(8, 20)), mix("#4a3a36", "#6e5a52", rnd.random()))
    for x in (160, 520, 860):
        s.shape(smooth([(x - 70, 300), (x - 66, 170), (x, 130), (x + 66, 170), (x + 70, 300)], tension=0.7), "#1e1410",
                ow=0, flat=True)
        s.shape(rect(x - 80, 150, 160, 18, 3), P["wood"], ow=3, k=3, hl=1.5)
        for px in (x - 80, x + 64):
            s.shape(rect(px, 150, 16, 150, 3), P["wood"], ow=3, k=3, hl=1.5)
        s.fill(ellipse(x + 100, 190, 16), "#ffd27a", ' fill-opacity="0.35"')
        s.shape(ellipse(x + 100, 190, 7), "#ffd27a", ow=2, flat=True)
    for x in range(0, 1024, 60):
        s.fill(ellipse(x + 20, 60 + (x * 7) % 80, 4), "#f5b72c")
    return s


def mine_rails():
    s = Svg("bgMineProps", 1024, 220)
    s.shape(rect(0, 150, 1024, 70), "#3a2c28", ow=0, flat=True)
    for x in range(0, 1024, 48):
        s.shape(rect(x, 176, 30, 10, 2), P["wood_dark"], ow=2, flat=True)
    for y in (172, 188):
        s.stroke(f"M0 {y}H1024", "#a39e96", 4)
    for x in (220, 700):
        s.shape(rect(x - 50, 110, 100, 60, 6), "#6e6962", ow=3, k=4, hl=2)
        s.shape(smooth([(x - 46, 112), (x - 30, 90), (x, 84), (x + 30, 90), (x + 46, 112)], tension=0.6), P["gold"],
                ow=3, k=3, hl=1.5)
        for wx in (x - 30, x + 30):
            s.shape(ellipse(wx, 172, 12), "#2a1a12", ow=2.5, flat=True)
    return s


def island_sea():
    s = Svg("bgIslandSea", 1024, 300)
    s.shape(rect(0, 170, 1024, 130), "#2a6aa8", ow=0, flat=True)
    for i in range(18):
        x = (i * 131) % 1024
        s.stroke(f"M{x} {200 + (i * 17) % 80}q14 -8 28 0t28 0", "#a9dcf5", 3)
    s.shape(poly([(520, 200), (640, 40), (700, 60), (760, 30), (900, 200)]), "#5a3a44", ow=0, flat=True)
    s.shape(poly([(640, 40), (668, 80), (700, 60), (730, 86), (760, 30)]), "#f0a032", ow=0, flat=True)
    s.fill(smooth([(650, 30), (640, 0), (700, 4), (760, 0), (750, 26)]), "#6e6962", ' fill-opacity="0.7"')
    s.shape(poly([(40, 200), (140, 110), (260, 200)]), "#4a3a36", ow=0, flat=True)
    return s


def loading_map_backdrop(w=1280, h=720):
    """The map loader: the world map unrolled on a wooden table, its five regions along a path."""
    s = Svg("LoadingMapBackdrop", w, h)
    # table planks
    for i, y in enumerate(range(0, h, 120)):
        col = (P["wood"], mix(P["wood"], P["wood_dark"], 0.2))[i % 2]
        s.shape(rect(-4, y, w + 8, 122), col, ow=3, k=4, hl=2)
        for x in range((i * 173) % 300 + 60, w, 340):
            s.stroke(f"M{x} {y + 40}q40 -10 80 0", P["wood_dark"], 3)
    # the parchment with rolled ends
    x0, y0, x1, y1 = 150, 150, 1130, 560
    s.shape(rect(x0, y0, x1 - x0, y1 - y0, 10), P["parchment"], ow=OUTLINE_LARGE, k=6, hl=3)
    for x in (x0 - 18, x1 - 18):
        s.shape(rect(x, y0 - 16, 36, y1 - y0 + 32, 18), P["parchment_dark"], ow=OUTLINE_LARGE, k=5, hl=3)
    # regions left to right, each a soft blob with its marks
    cols = ["#9fd06a", "#5fa044", "#e8f2f8", "#f0d090", "#a0605a"]
    rnd = random.Random(11)
    for i, col in enumerate(cols):
        cx = x0 + 110 + i * 190
        cy = 355 + (24 if i % 2 else -24)
        pts = [(cx + math.cos(a) * (88 + rnd.uniform(-12, 12)), cy + math.sin(a) * (120 + rnd.uniform(-14, 14)))
               for a in [k * math.pi / 4 for k in range(8)]]
        s.shape(smooth(pts), col, ow=2.5, k=4, hl=2)
        if i == 0:
            for dx, dy in ((-30, -30), (24, 20)):
                s.shape(ellipse(cx + dx, cy + dy, 14), "#6cae3c", ow=2.5, k=3, hl=1.5)
        elif i == 1:
            for dx, dy in ((-28, -20), (10, 10), (30, -40)):
                s.shape(poly([(cx + dx - 14, cy + dy + 16), (cx + dx, cy + dy - 18), (cx + dx + 14, cy + dy + 16)]),
                        "#3e7a22", ow=2.5, k=3, hl=1.5)
        elif i == 2:
            s.shape(poly([(cx - 44, cy + 20), (cx - 6, cy - 44), (cx + 34, cy + 20)]), "#b8cde0", ow=2.5, k=3, hl=1.5)
            s.fill(poly([(cx - 20, cy - 20), (cx - 6, cy - 44), (cx + 8, cy - 20), (cx - 6, cy - 14)]), "#ffffff")
        elif i == 3:
            s.shape(poly([(cx - 40, cy + 24), (cx, cy - 30), (cx + 40, cy + 24)]), "#e0b46c", ow=2.5, k=3, hl=1.5)
        else:
            s.shape(poly([(cx - 46, cy + 30), (cx - 14, cy - 34), (cx + 14, cy - 34), (cx + 46, cy + 30)]), "#5a3a44",
                    ow=2.5, k=3, hl=1.5)
            s.shape(poly([(cx - 14, cy - 34), (cx, cy - 16), (cx + 14, cy - 34)]), "#f0a032", ow=2, flat=True)
    # the path, dashed in red ink, with a cross at the far end
    pts = [(x0 + 40, 470), (x0 + 160, 300), (x0 + 300, 440), (x0 + 470, 280), (x0 + 640, 430), (x0 + 800, 290),
           (x1 - 60, 400)]
    s.stroke(smooth(pts, closed=False, tension=0.8), "#b03a2e", 6, ' stroke-dasharray="14 12"')
    ex, ey = pts[-1]
    s.line(f"M{ex - 14} {ey - 14}L{ex + 14} {ey + 14}M{ex + 14} {ey - 14}L{ex - 14} {ey + 14}", "#b03a2e", 6,
           outline=2)
    # compass rose
    cx, cy = x1 - 80, y1 - 66
    s.shape(ellipse(cx, cy, 34), P["parchment_dark"], ow=2.5, flat=True)
    s.shape(poly([(cx, cy - 46), (cx + 10, cy), (cx, cy + 46), (cx - 10, cy)]), P["red"], ow=2.5, k=2, hl=1)
    s.shape(poly([(cx - 46, cy), (cx, cy - 10), (cx + 46, cy), (cx, cy + 10)]), P["wood_dark"], ow=2.5, flat=True)
    return s


def build():
    made = [write(loading_map_backdrop(), FOLDER)]
    for n in range(4):
        made.append(write(level_icon(n), FOLDER))
    for fn in (icon_battle, point_red, top_bar, lower_bar, btn_hero, btn_talent, btn_totem, btn_castle, btn_equip,
               btn_pub, btn_mission, btn_month_card, btn_gift, btn_take_item, btn_dragon, btn_mine, btn_rate,
               btn_social, path_dash, prop_oak, prop_bush, prop_windmill, prop_mushroom, prop_snowman, prop_ice_rock,
               prop_cactus, prop_pyramid, prop_palm, prop_lava_rock, prop_dead_tree, prop_volcano, region_gate):
        made.append(write(fn(), FOLDER))
    made.append(write(prop_pine("mapPine", "#3e7a22"), FOLDER))
    made.append(write(prop_pine("mapSnowPine", "#3f7a5a", snow=True), FOLDER))
    for name in REGION_ORDER:
        made.append(write(region_sky(name), FOLDER))
        made.append(write(sky_fade(name), FOLDER))
        made.append(write(region_hills(name), FOLDER))
        made.append(write(region_ground(name), FOLDER))
    # Battle backdrops: the meadow keeps the battle's own set; each other region, the mine and the
    # island get theirs.
    themes = [
        ("Forest", [(0, "#4f9fcf"), (0.6, "#a9d8d0"), (1, "#e8f0c8")], ("#6f9a84", "#5a8470", "#eef6fb"),
         ("pine", ("#2f6e2a", "#3e7a22", "#356f30"), "#2f5e1d"),
         ("#5e9a36", "#4f8a30", "#3e7a22", "#a88a5a", "#b89a68", "#8a7048", "#2f6e1d")),
        ("Snow", [(0, "#8cc4ea"), (0.6, "#d8ecf8"), (1, "#ffffff")], ("#b8cde0", "#9ab4cc", "#ffffff"),
         ("snowpine", ("#3f7a5a", "#4a8a66", "#356a50"), "#dfe9f2"),
         ("#f4f8fb", "#e2ecf4", "#c8d8e6", "#b9c6d3", "#cbd6e0", "#9aa8b8", None)),
        ("Desert", [(0, "#f0b860"), (0.6, "#fbd890"), (1, "#fff0cc")], ("#e0a860", "#d09850", None),
         ("dune", ("#e8c07a", "#dcb06a", "#e8c07a"), "#d8b070"),
         ("#eccb84", "#e0bc74", "#d0a45c", "#c08a4a", "#d09a58", "#a8743a", None)),
        ("Volcano", [(0, "#3a1c2c"), (0.6, "#a04438"), (1, "#f0a060")], ("#5a3a44", "#4a2e36", "#f0a032"),
         ("rock", ("#4a3a36", "#5a4640", "#3e302c"), "#2e2220"),
         ("#6e5a52", "#5e4c46", "#4a3a36", "#3a2c28", "#4a3a34", "#f0a032", None)),
        ("Island", [(0, "#4aa8e0"), (0.6, "#a9dcf5"), (1, "#fbe0b0")], None, ("rock", ("#5a4640", "#6e5a52", "#4a3a36"), "#3a2c28"),
         ("#5e4c46", "#4e3e3a", "#3a2c28", "#6e6962", "#8a847a", "#f0a032", None)),
        ("Mine", [(0, "#1e1410"), (0.6, "#3a2c28"), (1, "#5a4640")], None, None,
         ("#5a4a40", "#4a3a36", "#3a2c28", "#7a6a5a", "#8a7a68", "#f5b72c", None)),
    ]
    for name, sky, mountains, trees, ground in themes:
        made.append(write(battle_sky(f"bgSky{name}", sky), BATTLE))
        if mountains:
            made.append(write(battle_mountains(f"bgMountains{name}", *mountains), BATTLE))
        if trees:
            made.append(write(battle_treeline(f"bgTreeline{name}", *trees), BATTLE))
        made.append(write(battle_ground(f"bgGround{name}", *ground), BATTLE))
    made.append(write(mine_timbers(), BATTLE))
    made.append(write(mine_rails(), BATTLE))
    made.append(write(island_sea(), BATTLE))
    return made


if __name__ == "__main__":
    print(f"map art: wrote {len(build())} SVG files")
