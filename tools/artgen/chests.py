"""Chests, missions and the sign-in calendar: the treasure chest's parts (animated by the skeleton
assets/skeletons/chest.json), the three hero banners of the chest panel, the reward frames, the
mission rows and their icons, and the calendar's day tile and frame (folder assets/art/chest/)."""
import math

import heroes
import ui
from oakart import (BANDS, INK, OUTLINE_LARGE, OUTLINE_SMALL, PALETTE as P, Svg, darker, ellipse, f,
                    lighter, mix, poly, rect, rounded_star, smooth, write)

FOLDER = "chest"
WOOD, WOOD_D, WOOD_L = P["wood"], P["wood_dark"], P["wood_light"]
GOLD, GOLD_L, GOLD_D = P["gold"], P["gold_light"], P["gold_dark"]


# --- The chest --------------------------------------------------------------------------------------
def chest_body(w=170, h=112):
    """The box of the chest, pivot at the middle of its bottom edge; its rim is where the lid sits."""
    s = Svg("chestBody", w, h, pivot=(0.5, 0))
    ow = OUTLINE_LARGE
    m = ow / 2
    s.shape(rect(m + 4, m + 8, w - 2 * m - 8, h - 2 * m - 8, 10), WOOD, ow=ow, light=WOOD_L, shade=WOOD_D, k=8, hl=4)
    # Planks.
    for y in (44, 74):
        s.stroke(f"M{f(m + 10)} {y}H{f(w - m - 10)}", WOOD_D, 3)
    # Gold bands and corners.
    for x in (22, w - 22):
        s.shape(rect(x - 9, m + 8, 18, h - 2 * m - 8, 4), GOLD, ow=OUTLINE_SMALL, k=3, hl=2)
    s.shape(rect(m + 2, m + 4, w - 2 * m - 4, 16, 6), GOLD, ow=OUTLINE_SMALL, k=3, hl=2)
    # The lock plate and keyhole.
    cx = w / 2
    s.shape(rect(cx - 17, 22, 34, 38, 8), GOLD, ow=OUTLINE_SMALL, k=4, hl=2)
    s.fill(ellipse(cx, 36, 5.5) + rect(cx - 2.5, 38, 5, 12, 2), INK)
    for x, y in ((22, 30), (w - 22, 30), (22, h - 20), (w - 22, h - 20)):
        s.shape(ellipse(x, y, 3.4), GOLD_L, ow=2, k=1.5, hl=1)
    return s


def chest_lid(w=178, h=78):
    """The lid, drawn closed; pivot at its back-bottom edge (the hinge) so the skeleton swings it."""
    s = Svg("chestLid", w, h, pivot=(0.5, 0.1))
    ow = OUTLINE_LARGE
    m = ow / 2
    dome = smooth([(m + 6, h - 10), (m + 8, 30), (w / 2, m + 2), (w - m - 8, 30), (w - m - 6, h - 10)], closed=False)
    d = dome + f"L{f(w - m - 4)} {f(h - m)}H{f(m + 4)}Z"
    s.shape(d, WOOD, ow=ow, light=WOOD_L, shade=WOOD_D, k=8, hl=4)
    s.stroke(smooth([(m + 14, 46), (w / 2, 22), (w - m - 14, 46)], closed=False), WOOD_D, 3)
    for x in (24, w - 24):
        s.shape(poly([(x - 9, h - m - 2), (x - 9, 26), (x + 9, 22), (x + 9, h - m - 2)]), GOLD, ow=OUTLINE_SMALL,
                k=3, hl=2)
    s.shape(rect(m + 2, h - 18, w - 2 * m - 4, 14, 5), GOLD, ow=OUTLINE_SMALL, k=3, hl=2)
    s.shape(rect(w / 2 - 12, h - 26, 24, 22, 6), GOLD, ow=OUTLINE_SMALL, k=3, hl=2)
    s.shape(ellipse(w / 2, 34, 9, 7), "#e8583a", ow=OUTLINE_SMALL, k=2.5, hl=1.5)
    return s


def chest_burst(size=320):
    """Rays of light bursting out of the open chest: near-white gold so the skeleton can tint and fade them."""
    s = Svg("chestBurst", size, size)
    c = size / 2
    glow = s.radial_gradient([(0, "#fffbe8", 0.95), (0.35, "#ffe38a", 0.7), (1, "#ffe38a", 0)], r=0.5)
    s.fill(ellipse(c, c, c - 2), glow)
    for i in range(12):
        a = math.radians(i * 30 + 6)
        b = math.radians(i * 30 + 15)
        r0, r1 = 30, c - 6 if i % 2 == 0 else c - 40
        pts = [(c + r0 * math.cos(a), c + r0 * math.sin(a)), (c + r1 * math.cos((a + b) / 2), c + r1 * math.sin((a + b) / 2)),
               (c + r0 * math.cos(b), c + r0 * math.sin(b))]
        s.fill(poly(pts), "#fff4c8", ' fill-opacity="0.75"')
    return s


def chest_spark(size=40):
    s = Svg("chestSpark", size, size)
    c = size / 2
    s.shape(rounded_star(c, c, c - 3, c * 0.38, points=4, rotation=-90, round_=0.12), GOLD_L, ow=2.5, k=2, hl=1.2)
    s.fill(ellipse(c - 3, c - 3, 2.4), "#ffffff")
    return s


# --- Banners --------------------------------------------------------------------------------------
HERO_VIEW = {word: (draw, view) for word, draw, view in heroes.HEROES}
BANNERS = [
    # key, heroes on it (never the corsair: chests do not give him), sky top and bottom
    ("chestBanner1", ["Sylwyn", "Brontel", "Korvak", "LunaraNightshade"], "#8fd0ef", "#e9f6d2"),
    ("chestBanner2", ["Kenshar", "Panda", "Frostelle"], "#f3b36a", "#fde9c2"),
    ("chestBanner3", ["Valorim", "DemonHunter", "Drizka"], "#9a7fd8", "#f0dcf5"),
]


def banner(key, words, top, bottom, w=560, h=200):
    s = Svg(key, w, h)
    ow = OUTLINE_LARGE
    m = ow / 2
    s.begin_clip(rect(m, m, w - 2 * m, h - 2 * m, 16))
    s.fill(rect(0, 0, w, h), s.linear_gradient([(0, top), (1, bottom)]))
    # Rays behind the heroes and a line of hills at their feet.
    for i in range(9):
        x = 40 + i * 62
        s.fill(poly([(w / 2, h + 40), (x - 16, -10), (x + 16, -10)]), "#ffffff", ' fill-opacity="0.14"')
    s.fill(smooth([(-20, h), (-10, 150), (120, 132), (260, 150), (400, 128), (580, 146), (580, h)]),
           mix(P["leaf"], bottom, 0.35))
    s.fill(smooth([(-20, h), (-10, 172), (160, 160), (330, 176), (470, 158), (580, 170), (580, h)]), P["leaf"])
    n = len(words)
    d = 150 if n == 4 else 168
    gap = (w - 40 - n * d) / (n - 1) if n > 1 else 0
    for i, word in enumerate(words):
        draw, (vx, vy, vs) = HERO_VIEW[word]
        x = 20 + i * (d + gap)
        y = (h - d) / 2 + (6 if i % 2 else -6)
        cx, cy, r = x + d / 2, y + d / 2, d / 2 - 4
        s.shape(ellipse(cx, cy + 3, r + 6), GOLD, ow=OUTLINE_SMALL, k=4, hl=2)
        s.begin_clip(ellipse(cx, cy, r))
        s.fill(ellipse(cx, cy, r), s.radial_gradient([(0, "#fff7e0", 1), (1, mix(top, "#ffffff", 0.3), 1)], cy=0.35))
        s.begin(f"translate({f(cx - r)} {f(cy - r)}) scale({f(2 * r / vs)}) translate({f(-vx)} {f(-vy)})")
        draw(s, False)
        s.end().end()
        s.stroke(ellipse(cx, cy, r), INK, 3)
    s.end()
    s.stroke(rect(m, m, w - 2 * m, h - 2 * m, 16), INK, ow)
    s.stroke(rect(m + 7, m + 7, w - 2 * m - 14, h - 2 * m - 14, 11), GOLD_L, 3, ' stroke-opacity="0.8"')
    return s


# --- Reward frames ---------------------------------------------------------------------------------
def reward_frame(tier, size=130):
    """The plate behind one chest reward; the tier's band colour on the rim (stone, sky, sun)."""
    band = {1: 1, 2: 3, 3: 5}[tier]
    b = BANDS[band]
    s = Svg(f"rewardFrame{tier}", size, size)
    ow = OUTLINE_LARGE
    m = ow / 2
    s.shape(rect(m, m, size - 2 * m, size - 2 * m, 20), b["base"], ow=ow, light=b["light"], shade=b["dark"], k=6, hl=3)
    inner = 11
    d = rect(inner, inner, size - 2 * inner, size - 2 * inner, 13)
    s.fill(d, s.radial_gradient([(0, "#fffaf0", 1), (0.75, P["parchment"], 1), (1, P["parchment_dark"], 1)], cy=0.4, r=0.7))
    s.stroke(d, INK, 2.5)
    if tier >= 2:
        for x, y in ((9, 9), (size - 9, 9), (9, size - 9), (size - 9, size - 9)):
            s.shape(ellipse(x, y, 4.4), b["gem"], ow=2, k=1.5, hl=1)
    return s


# --- Missions -------------------------------------------------------------------------------------
def mission_row(w=780, h=90):
    s = Svg("missionRow", w, h)
    ow = OUTLINE_LARGE
    m = ow / 2
    s.shape(rect(m, m, w - 2 * m, h - 2 * m, 18), WOOD, ow=ow, light=WOOD_L, shade=WOOD_D, k=5, hl=3)
    d = rect(8, 8, w - 16, h - 16, 12)
    s.fill(d, s.linear_gradient([(0, "#fbf0d4"), (1, P["parchment_dark"])]))
    s.stroke(d, INK, 2.5)
    s.shape(ellipse(46, h / 2, 32), mix(WOOD_L, P["parchment"], 0.5), ow=2.5, k=3, hl=2)
    return s


def mission_icon(k, size=80):
    s = Svg(f"missionIcon{k}", size, size)
    c = size / 2
    if k == 0:  # stages passed: a banner flag on a pole
        s.line(f"M22 70V12", WOOD_D, 5)
        s.shape(smooth([(24, 14), (46, 10), (66, 18), (58, 30), (66, 42), (44, 36), (24, 40)]), P["red"], ow=OUTLINE_SMALL)
        s.shape(rounded_star(44, 26, 7, 3, round_=0.15), GOLD_L, ow=2)
        s.shape(ellipse(22, 70, 12, 5), P["stone"], ow=OUTLINE_SMALL)
    elif k == 1:  # stars earned
        s.shape(rounded_star(c, c + 2, 33, 15), GOLD, ow=OUTLINE_SMALL, light=GOLD_L, shade=GOLD_D, k=5, hl=2.5)
        s.fill(ellipse(c - 9, c - 8, 4), "#ffffff", ' fill-opacity="0.7"')
    elif k == 2:  # monsters killed: a horned skull
        s.shape(smooth([(18, 20), (10, 6), (28, 16)]), P["stone_light"], ow=OUTLINE_SMALL)
        s.shape(smooth([(62, 20), (70, 6), (52, 16)]), P["stone_light"], ow=OUTLINE_SMALL)
        s.shape(smooth([(c, 12), (64, 26), (62, 52), (52, 58), (52, 68), (28, 68), (28, 58), (18, 52), (16, 26)]),
                "#efe6d2", ow=OUTLINE_SMALL, k=4, hl=2)
        s.fill(ellipse(31, 38, 7, 8) + ellipse(49, 38, 7, 8), INK)
        s.fill(poly([(c - 4, 52), (c + 4, 52), (c, 46)]), INK)
        for x in (33, 40, 47):
            s.stroke(f"M{x} 60V68", INK, 2.5)
    else:  # skills used: a spell burst in a hand-drawn ring
        s.shape(ellipse(c, c, 30), P["sky"], ow=OUTLINE_SMALL, light=P["sky_light"], shade=P["sky_dark"], k=5, hl=2)
        s.shape(poly([(44, 14), (26, 44), (40, 44), (34, 66), (56, 32), (42, 32)]), GOLD_L, ow=2.5, k=2, hl=1)
    return s


# --- Sign-in --------------------------------------------------------------------------------------
def signin_day(w=100, h=132):
    s = Svg("signInDay", w, h)
    ow = OUTLINE_LARGE
    m = ow / 2
    s.shape(rect(m, m, w - 2 * m, h - 2 * m, 14), WOOD, ow=ow, light=WOOD_L, shade=WOOD_D, k=5, hl=3)
    d = rect(7, 24, w - 14, h - 31, 9)
    s.fill(d, s.radial_gradient([(0, "#fffaf0", 1), (1, P["parchment_dark"], 1)], cy=0.4, r=0.75))
    s.stroke(d, INK, 2.5)
    s.fill(rect(7, 7, w - 14, 15, 6), GOLD_L)
    return s


def signin_selected(w=114, h=146):
    """The glowing frame over the current day (drawn over the 100 x 132 tile)."""
    s = Svg("signInSelected", w, h)
    d = rect(5, 5, w - 10, h - 10, 18)
    s.stroke(d, "#fff2a8", 12, ' stroke-opacity="0.55"')
    s.stroke(d, INK, 7)
    s.stroke(d, GOLD, 4.5)
    for x, y in ((5, 5), (w - 5, 5), (5, h - 5), (w - 5, h - 5)):
        s.shape(rounded_star(x, y, 7.5, 3, points=4, round_=0.1), GOLD_L, ow=2)
    return s


def build():
    made = [write(chest_body(), FOLDER), write(chest_lid(), FOLDER), write(chest_burst(), FOLDER),
            write(chest_spark(), FOLDER)]
    for key, words, top, bottom in BANNERS:
        made.append(write(banner(key, words, top, bottom), FOLDER + "/banners"))
    made += [write(reward_frame(t), FOLDER) for t in (1, 2, 3)]
    made.append(write(mission_row(), FOLDER + "/missions"))
    made += [write(mission_icon(k), FOLDER + "/missions") for k in range(4)]
    made += [write(signin_day(), FOLDER + "/signin"), write(signin_selected(), FOLDER + "/signin")]
    return made


if __name__ == "__main__":
    for p in build():
        print(p)
