"""The castle, talent and totem panels of the world map (assets/art/meta/): the sixteen talent icons
"ic1-1".."ic4-4", their locked grey forms "gray1".."gray25", the selection frames, the level badge,
the castle panel's figure marks and the two upgrade effects' sprites.

Talent icons share the skill icons' plate (120 px, a rounded square round a lit window); the trim tells
the branch -- ember for the castle's shots, leaf for the castle's walls, sky for the heroes, gold for the
rewards -- and the motif shows what the talent raises. A locked icon is the same drawing turned to stone
grey with a padlock at the lower right, so the player can already see what waits behind the lock.
"""
import re

from icons import OW, STEEL, YELLOW, arrow, blade, bolt, castle_tower, crystal, heater_shield, impact, leaf, rot, \
    snowflake, sparkle, streaks
from oakart import INK, PALETTE as P, Svg, darker, ellipse, f, lighter, mix, poly, rect, rounded_star, smooth, \
    star, write
from ui import _coin, _gem

FOLDER = "meta"
SIZE = 120
WIN = (10, 10, 100, 100)

# Branch trims (base, light, dark) and window glows (centre, edge).
BRANCH = {
    1: (("#e0703a", "#f8b07a", "#94381a"), ("#ffe2b8", "#d8643a")),   # castle shots: ember
    2: (("#5fa83a", "#b5dc74", "#2f6e1d"), ("#eaf7c8", "#5f9a44")),   # castle walls: leaf
    3: (("#3f9ede", "#9fd8f7", "#1f5c9e"), ("#e2f4ff", "#4a86c8")),   # heroes: sky
    4: (("#f5b72c", "#ffe38a", "#b8740f"), ("#fff6d0", "#d8a03a")),   # rewards: gold
}
HEART = "#e8483f"


def heart(s, cx, cy, r, color=HEART):
    d = smooth([(cx, cy - r * 0.45), (cx + r * 0.55, cy - r * 0.95), (cx + r * 1.05, cy - r * 0.45),
                (cx + r * 0.8, cy + r * 0.25), (cx, cy + r), (cx - r * 0.8, cy + r * 0.25),
                (cx - r * 1.05, cy - r * 0.45), (cx - r * 0.55, cy - r * 0.95)], tension=0.85)
    s.shape(d, color, ow=OW, light="#ff9a8a", shade="#a02a2a", k=4, hl=2)
    s.fill(ellipse(cx - r * 0.45, cy - r * 0.45, r * 0.16, r * 0.24), "#ffffff", ' fill-opacity="0.8"')


def plus_badge(s, cx, cy, r=11, color="#5fb23a"):
    s.shape(ellipse(cx, cy, r), color, ow=2.5, k=3, hl=1.5)
    s.stroke(f"M{f(cx - r * 0.55)} {f(cy)}H{f(cx + r * 0.55)}M{f(cx)} {f(cy - r * 0.55)}V{f(cy + r * 0.55)}",
             "#ffffff", 3.5)


def target(s, cx, cy, r):
    for i, c in enumerate(("#e8483f", "#fff4e0", "#e8483f", "#fff4e0")):
        rr = r * (1 - i * 0.24)
        s.shape(ellipse(cx, cy, rr), c, ow=OW if i == 0 else 2, k=3, hl=1.5)


# --- Motifs, branch by branch -------------------------------------------------------------------------
def power_shot(s):
    impact(s, 86, 40, 22, "#ffd06a", n=9)
    arrow(s, 20, 96, 90, 36, width=8, head_len=28, head_w=20, fletch="#e8583a")
    streaks(s, ["M16 76L34 64", "M30 102L46 88"], width=4)
    plus_badge(s, 28, 30)


def fatal_shot(s):
    target(s, 66, 62, 34)
    arrow(s, 18, 26, 62, 58, width=6, head_len=20, head_w=14, fletch="#e8583a")
    s.shape(rounded_star(92, 28, 13, 6), YELLOW, ow=2.5, light="#ffffff", shade="#e0a020", k=3, hl=1.5)
    sparkle(s, 30, 92, 7)


def armor_shot(s):
    heater_shield(s, 66, 24, 56, 74, "#9aa3ad", rim="#6d767f")
    s.stroke("M60 48L70 60L62 70L72 84", INK, 2.6)
    arrow(s, 14, 90, 102, 36, width=6.5, head_len=22, head_w=15, fletch="#e8583a")
    impact(s, 64, 62, 12, "#fff1a0", n=7)


def super_shot(s):
    for dy in (-24, 0, 24):
        streaks(s, [f"M14 {64 + dy}H36"], width=4)
        arrow(s, 30, 66 + dy, 100, 56 + dy, width=5, head_len=18, head_w=12, fletch="#e8583a")


def strong_hp(s):
    castle_tower(s, 46, 100, w=44, h=50)
    heart(s, 78, 66, 24)
    plus_badge(s, 96, 30)


def strong_defense(s):
    castle_tower(s, 38, 96, w=36, h=46)
    heater_shield(s, 72, 28, 52, 70, "#4a86c8", rim=P["gold"])
    s.shape(rounded_star(72, 58, 11, 5), "#fff4d6", ow=2.2, k=2, hl=1)


def immune_injur(s):
    heater_shield(s, 42, 24, 52, 70, "#5fa83a", rim=P["gold"])
    arrow(s, 104, 48, 70, 62, width=5, head_len=16, head_w=12, fletch="#e8583a")
    impact(s, 68, 62, 11, "#fff1a0", n=7)
    streaks(s, ["M78 78C90 88 100 88 108 80", "M76 90C86 100 98 102 106 96"], width=4)
    s.stroke("M72 40L92 22", "#ffffff", 4, ' stroke-opacity="0.85"')


def nature_protection(s):
    s.fill(ellipse(60, 62, 44), s.radial_gradient([(0, "#f4ffd0", 0.95), (1, "#f4ffd0", 0)]))
    for x, y, a in ((30, 96, -50), (90, 96, 50), (22, 60, -80), (98, 60, 80), (60, 26, 0)):
        leaf(s, x, y, 26, a)
    heart(s, 60, 62, 26)
    plus_badge(s, 94, 30)


def heroes_strength(s):
    impact(s, 62, 40, 24, "#fff1a0", n=9)
    blade(s, 34, 100, 84, 24, width=14, guard=P["gold"], grip=22)
    plus_badge(s, 28, 30)


def heroes_accurate(s):
    blade(s, 24, 100, 92, 26, width=11, grip=18)
    blade(s, 96, 100, 28, 26, width=11, grip=18, hilt="#4a3a6a")
    s.shape(rounded_star(60, 34, 15, 7), YELLOW, ow=2.5, light="#ffffff", shade="#e0a020", k=3, hl=1.5)
    sparkle(s, 92, 62, 6)


def heroes_armor(s):
    plate = smooth([(34, 30), (60, 38), (86, 30), (94, 56), (84, 98), (36, 98), (26, 56)], tension=0.7)
    s.shape(plate, "#9aa3ad", ow=OW, light=STEEL, shade="#5a6470", k=5, hl=2.5)
    s.stroke("M60 40V96", "#6d767f", 2.5)
    s.stroke("M56 52L64 62L54 72L62 84", INK, 2.6)
    s.line("M10 22L62 64", "#9c6430", 6, outline=2.4)
    s.shape(poly(rot([(0, 0), (-20, -8), (-16, 0), (-20, 8)], 39, 74, 74)), STEEL, ow=OW, k=2.5, hl=1.5)
    impact(s, 70, 70, 10, "#fff1a0", n=7)


def heroes_fast(s):
    boot = smooth([(42, 26), (66, 26), (66, 68), (94, 80), (94, 96), (36, 96), (38, 64)], tension=0.5)
    s.shape(boot, "#9c6430", ow=OW, k=4, hl=2)
    s.shape(rect(36, 88, 60, 10, 4), "#5e3a1c", ow=2.5, k=2, hl=1)
    s.shape(rect(38, 24, 32, 10, 4), P["gold"], ow=2.5, k=2, hl=1)
    for i, (dy, ln) in enumerate(((0, 30), (12, 26), (24, 20))):
        wing = smooth([(40, 40 + dy), (40 - ln, 30 + dy), (40 - ln * 0.8, 40 + dy), (40 - ln * 0.9, 46 + dy)],
                      tension=0.7)
        s.shape(wing, "#fff7e0", ow=2.4, light="#ffffff", shade="#d8cdb0", k=2, hl=1)
    streaks(s, ["M98 50H110", "M100 62H112"], width=4)


def robert(s):
    for y in (92, 82, 72, 62):
        _coin(s, 46, y, 22, tilt=0.42)
    _coin(s, 80, 78, 20)
    plus_badge(s, 94, 30)
    sparkle(s, 30, 32, 8)


def quick_cooling(s):
    glass = "#cfe8f4"
    s.shape(rect(30, 16, 60, 10, 4), "#9c6430", ow=OW, k=3, hl=1.5)
    s.shape(rect(30, 94, 60, 10, 4), "#9c6430", ow=OW, k=3, hl=1.5)
    bulb = smooth([(38, 28), (82, 28), (64, 60), (82, 92), (38, 92), (56, 60)], tension=0.4)
    s.shape(bulb, glass, ow=OW, light="#ffffff", shade="#8ab8d0", k=4, hl=2)
    s.fill(poly([(48, 90), (72, 90), (60, 74)]), "#f0c060")
    s.fill(poly([(50, 38), (70, 38), (60, 52)]), "#f0c060")
    snowflake(s, 92, 80, 16, width=4, ow=2)


def energy_recovery(s):
    s.fill(ellipse(60, 64, 40), s.radial_gradient([(0, "#bff0ff", 0.9), (1, "#bff0ff", 0)]))
    crystal(s, 60, 100, 34, 72, color="#6fd0ff")
    bolt(s, 88, 44, size=0.7, angle=12, color=YELLOW)
    for x, y in ((26, 40), (30, 86)):
        sparkle(s, x, y, 7, color="#e6fbff")


def fortune(s):
    _gem(s, 36, 78, 20, color="#7fe0ff")
    _gem(s, 84, 80, 20, color="#2fa8e0")
    _gem(s, 60, 52, 27)
    plus_badge(s, 96, 28)
    sparkle(s, 26, 32, 8)


MOTIFS = [power_shot, fatal_shot, armor_shot, super_shot,
          strong_hp, strong_defense, immune_injur, nature_protection,
          heroes_strength, heroes_accurate, heroes_armor, heroes_fast,
          robert, quick_cooling, energy_recovery, fortune]


def talent_icon(key, branch, motif):
    s = Svg(key, SIZE, SIZE)
    (base, light, dark), (glow_c, glow_e) = BRANCH[branch]
    m = 2
    s.shape(rect(m, m, SIZE - 2 * m, SIZE - 2 * m, 20), base, ow=4, light=light, shade=dark, k=6, hl=3)
    x, y, w, h = WIN
    glow = s.radial_gradient([(0, glow_c, 1), (0.62, mix(glow_c, glow_e, 0.55), 1), (1, glow_e, 1)],
                             cx=0.42, cy=0.38, r=0.78)
    win = rect(x, y, w, h, 13)
    s.fill(win, glow)
    if motif:
        s.begin_clip(win)
        motif(s)
        s.end()
    s.stroke(win, INK, 3)
    s.stroke(rect(x - 4, y - 4, w + 8, h + 8, 16), darker(base, 0.2), 1.6, ' stroke-opacity="0.8"')
    return s


HEX = re.compile(r"#([0-9a-fA-F]{6})")


def _stone(match):
    """A colour turned to the stone band's grey, keeping its lightness (ink stays ink)."""
    h = match.group(1)
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if (r, g, b) == (0x2a, 0x1a, 0x12):
        return "#" + h
    lum = 0.3 * r + 0.59 * g + 0.11 * b
    v = 60 + lum * 0.62   # compress towards the middle so locked icons look dull, not bright
    return mix(f"#{round(v):02x}{round(v):02x}{round(v):02x}", "#a39e96", 0.25)


def padlock(s, cx, cy, k=1.0):
    s.stroke(f"M{f(cx - 9 * k)} {f(cy)}V{f(cy - 6 * k)}C{f(cx - 9 * k)} {f(cy - 18 * k)} {f(cx + 9 * k)} "
             f"{f(cy - 18 * k)} {f(cx + 9 * k)} {f(cy - 6 * k)}V{f(cy)}", INK, 10 * k)
    s.stroke(f"M{f(cx - 9 * k)} {f(cy)}V{f(cy - 6 * k)}C{f(cx - 9 * k)} {f(cy - 18 * k)} {f(cx + 9 * k)} "
             f"{f(cy - 18 * k)} {f(cx + 9 * k)} {f(cy - 6 * k)}V{f(cy)}", "#c7ccd6", 5 * k)
    s.shape(rect(cx - 16 * k, cy - 2 * k, 32 * k, 26 * k, 6 * k), P["gold"], ow=OW, light=P["gold_light"],
            shade=P["gold_dark"], k=4, hl=2)
    s.shape(ellipse(cx, cy + 9 * k, 4 * k), "#5a3a10", ow=0, flat=True)
    s.fill(poly([(cx - 2 * k, cy + 10 * k), (cx + 2 * k, cy + 10 * k), (cx + 3 * k, cy + 18 * k),
                 (cx - 3 * k, cy + 18 * k)]), "#5a3a10")


def gray_icon(n):
    """gray<n>: talent n - 1 locked; past the sixteen talents a plain locked plate."""
    index = n - 1
    motif = MOTIFS[index] if index < len(MOTIFS) else None
    branch = index // 4 + 1 if index < len(MOTIFS) else 1
    s = talent_icon(f"gray{n}", branch, motif)
    s.defs = [HEX.sub(_stone, d) for d in s.defs]
    s.body = [HEX.sub(_stone, b) for b in s.body]
    s.fill(rect(10, 10, 100, 100, 13), "#3b3631", ' fill-opacity="0.18"')
    if motif:
        padlock(s, 92, 90, 0.8)
    else:
        padlock(s, 60, 62, 1.4)
    return s


# --- Panel pieces ------------------------------------------------------------------------------------------
def selection_frame(key, w, h, r):
    """A glowing gold frame laid over the chosen talent or totem."""
    s = Svg(key, w, h)
    s.stroke(rect(8, 8, w - 16, h - 16, r), "#fff3b0", 14, ' stroke-opacity="0.45"')
    s.stroke(rect(8, 8, w - 16, h - 16, r), INK, 9)
    s.stroke(rect(8, 8, w - 16, h - 16, r), P["gold"], 5)
    s.stroke(rect(8, 8, w - 16, h - 16, r), P["gold_light"], 1.6)
    for x, y in ((8, 8), (w - 8, 8), (8, h - 8), (w - 8, h - 8)):
        s.shape(rounded_star(x, y, 8, 3.6, points=4, rotation=0), "#fff6c0", ow=2.2, k=2, hl=1)
    return s


def level_box():
    """talentLevelBox: the small dark badge under a learned talent that holds its level."""
    s = Svg("talentLevelBox", 60, 32)
    s.shape(rect(2, 2, 56, 28, 12), "#3a2418", ow=3, light="#6a4a36", shade="#20120c", k=3, hl=1.5)
    s.stroke(rect(6, 6, 48, 20, 9), P["gold"], 1.6, ' stroke-opacity="0.8"')
    return s


def talent_slot():
    """talentSlot: the carved socket each talent icon sits in, joined to the next by a groove."""
    s = Svg("talentSlot", 128, 128)
    s.shape(rect(2, 2, 124, 124, 24), "#c9a86e", ow=3, light="#ead2a0", shade="#8a6a3a", k=4, hl=2)
    s.stroke(rect(8, 8, 112, 112, 20), "#8a6a3a", 2, ' stroke-opacity="0.7"')
    return s


def figure_mark(key, kind):
    """castleIconAtk, castleIconDef, castleIconHp: the marks before the castle's three figures."""
    s = Svg(key, 64, 64)
    s.shape(ellipse(32, 32, 29), "#f4e4c1", ow=3, light="#fff7e0", shade="#c8ac78", k=3, hl=1.5)
    if kind == "atk":
        blade(s, 18, 50, 48, 14, width=9, grip=12)
    elif kind == "def":
        heater_shield(s, 32, 12, 34, 42, "#4a86c8", rim=P["gold"])
    else:
        heart(s, 32, 34, 16)
    return s


def effect_ring():
    """effUpRing: a bright ring with a soft halo; near-white so each effect tints it."""
    s = Svg("effUpRing", 200, 200)
    s.fill(ellipse(100, 100, 96), s.radial_gradient([(0, "#ffffff", 0), (0.7, "#ffffff", 0.0),
                                                      (0.82, "#ffffff", 0.9), (1, "#ffffff", 0)]))
    s.stroke(ellipse(100, 100, 78), "#ffffff", 6)
    return s


def effect_rays():
    """effUpRays: a burst of soft rays round a glowing heart, tinted by the effect."""
    s = Svg("effUpRays", 220, 220)
    for i in range(12):
        pts = rot([(0, -8), (104, 0), (0, 8)], i * 30, 110, 110)
        s.fill(poly(pts), "#ffffff", ' fill-opacity="0.55"')
    s.fill(ellipse(110, 110, 60), s.radial_gradient([(0, "#ffffff", 1), (1, "#ffffff", 0)]))
    return s


def effect_spark():
    """effUpSpark: one four-pointed glint, flown outwards by the upgrade effects."""
    s = Svg("effUpSpark", 48, 48)
    s.shape(star(24, 24, 22, 6, points=4, rotation=0), "#ffffff", ow=2, light="#ffffff", shade="#e8e0c8", k=2, hl=1)
    return s


def build():
    made = []
    for i, motif in enumerate(MOTIFS):
        branch, pos = i // 4 + 1, i % 4 + 1
        made.append(write(talent_icon(f"ic{branch}-{pos}", branch, motif), FOLDER + "/talents"))
    for n in range(1, 26):
        made.append(write(gray_icon(n), FOLDER + "/talents"))
    made.append(write(selection_frame("talentSelected", 132, 132, 26), FOLDER))
    made.append(write(selection_frame("totemSelected", 176, 216, 22), FOLDER))
    made.append(write(level_box(), FOLDER))
    made.append(write(talent_slot(), FOLDER))
    for key, kind in (("castleIconAtk", "atk"), ("castleIconDef", "def"), ("castleIconHp", "hp")):
        made.append(write(figure_mark(key, kind), FOLDER))
    made.append(write(effect_ring(), FOLDER + "/effects"))
    made.append(write(effect_rays(), FOLDER + "/effects"))
    made.append(write(effect_spark(), FOLDER + "/effects"))
    return made


if __name__ == "__main__":
    for p in build():
        print(p)
