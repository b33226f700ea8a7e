"""The 35 equipment icons (ItemDrop::nameSpriteWeapon), 100 x 100, in the order of the equipment
types 0..34. Each is drawn from a small set of shapes in its own colours; the quality frame behind
it (equipmentbg1..4) tells the band."""
import math

from oakart import INK, OUTLINE_SMALL, Svg, darker, ellipse, lighter, poly, rect, rounded_star, smooth, star, write

FOLDER = "battle/items"
OW = OUTLINE_SMALL


def sh(s, d, c, **kw):
    s.shape(d, c, ow=kw.pop("ow", OW), k=kw.pop("k", 4), hl=kw.pop("hl", 2), **kw)


def sword(s, blade, hilt, gem=None, curved=False):
    if curved:
        sh(s, smooth([(30, 74), (34, 64), (70, 22), (80, 16), (76, 30), (42, 76)], tension=0.6), blade)
    else:
        sh(s, poly([(32, 70), (72, 22), (80, 18), (78, 28), (36, 74)]), blade)
    sh(s, poly([(24, 62), (32, 58), (44, 72), (38, 78)]), hilt)
    sh(s, poly([(20, 78), (32, 70), (36, 74), (24, 84)]), darker(hilt, 0.3))
    if gem:
        sh(s, ellipse(34, 67, 4.5), gem, k=2, hl=1)


def staff(s, wood, top, kind="orb"):
    sh(s, poly([(26, 84), (66, 30), (72, 34), (32, 88)]), wood)
    if kind == "orb":
        s.fill(ellipse(72, 26, 20), top, ' fill-opacity="0.35"')
        sh(s, ellipse(72, 26, 12), top)
    elif kind == "crystal":
        sh(s, poly([(72, 4), (84, 22), (72, 40), (60, 22)]), top)
    else:
        sh(s, rounded_star(72, 26, 16, 7, 5), top)


def bow(s, wood, string):
    sh(s, smooth([(26, 18), (62, 30), (82, 74), (76, 80), (56, 36), (20, 24)], tension=0.7), wood)
    s.stroke("M24 21L79 77", string, 2)
    sh(s, poly([(40, 60), (74, 26), (80, 22), (76, 30)]), "#aaa49a", k=2, hl=1)


def hammer(s, head, wood):
    sh(s, poly([(28, 82), (60, 38), (66, 42), (34, 86)]), wood)
    sh(s, poly([(44, 26), (72, 14), (86, 44), (58, 56)]), head)


def mace(s, head, wood):
    sh(s, poly([(26, 84), (56, 46), (62, 50), (32, 88)]), wood)
    for a in range(0, 360, 45):
        r = math.radians(a)
        sh(s, poly([(66 + math.cos(r) * 14, 34 + math.sin(r) * 14), (66 + math.cos(r + 0.3) * 24, 34 + math.sin(r + 0.3) * 24),
                    (66 + math.cos(r + 0.6) * 14, 34 + math.sin(r + 0.6) * 14)]), "#d6dde4", k=1.5, hl=1)
    sh(s, ellipse(66, 34, 16), head)


def shield(s, base, trim, emblem=None, kind="heater"):
    if kind == "round":
        sh(s, ellipse(50, 50, 36), base)
        sh(s, ellipse(50, 50, 24), lighter(base, 0.15), ow=2)
        sh(s, ellipse(50, 50, 9), trim, ow=2)
    else:
        sh(s, smooth([(18, 16), (82, 16), (80, 50), (50, 88), (20, 50)], tension=0.5), base)
        sh(s, smooth([(28, 24), (72, 24), (70, 50), (50, 76), (30, 50)], tension=0.5), trim, ow=2)
    if emblem:
        sh(s, rounded_star(50, 46, 12, 5), emblem, ow=2, k=2, hl=1)


def amulet(s, chain, gem):
    s.stroke("M26 18Q50 54 74 18", chain, 4)
    sh(s, smooth([(50, 44), (68, 60), (50, 86), (32, 60)], tension=0.6), gem)
    s.fill(ellipse(45, 58, 4, 6), "#ffffff", ' fill-opacity="0.6"')


def ring(s, band, gem):
    sh(s, ellipse(50, 60, 26), band)
    s.fill(ellipse(50, 60, 16), "#2a1a12", ' fill-opacity="0"')
    sh(s, ellipse(50, 60, 15), "#f4e4c1", ow=2, flat=True)
    sh(s, poly([(50, 18), (64, 32), (50, 46), (36, 32)]), gem)


def boots(s, leather, trim):
    sh(s, smooth([(34, 16), (58, 16), (60, 60), (84, 72), (82, 86), (30, 86), (32, 60)], tension=0.45), leather)
    sh(s, rect(32, 16, 28, 12, 3), trim, ow=2)
    for (x, y) in ((30, 40), (78, 50)):
        sh(s, poly([(x, y), (x + 12, y - 8), (x + 4, y + 6)]), "#f4f6f8", ow=2, flat=True)


def cloak(s, base, lining):
    sh(s, smooth([(36, 14), (64, 14), (84, 84), (50, 76), (16, 84)], tension=0.5), base)
    sh(s, smooth([(42, 16), (58, 16), (66, 70), (50, 64), (34, 70)], tension=0.5), lining, ow=2)
    sh(s, ellipse(50, 20, 6), "#f5b72c", ow=2)


def horn(s, base, band):
    sh(s, smooth([(20, 70), (40, 40), (70, 20), (84, 26), (70, 44), (40, 78)], tension=0.6), base)
    sh(s, poly([(44, 36), (54, 30), (62, 50), (52, 56)]), band, ow=2)


def tome(s, cover, page):
    sh(s, rect(22, 18, 56, 66, 6), cover)
    sh(s, rect(72, 22, 8, 58, 2), page, ow=2)
    sh(s, rounded_star(48, 50, 14, 6, 6), page, ow=2, k=2, hl=1)


def fang(s, tooth, cord):
    s.stroke("M20 22Q50 40 80 22", cord, 4)
    sh(s, smooth([(40, 36), (62, 36), (58, 64), (48, 86), (44, 64)], tension=0.6), tooth)


def flask(s, glass, liquid):
    sh(s, smooth([(40, 16), (60, 16), (60, 38), (80, 70), (68, 86), (32, 86), (20, 70), (40, 38)], tension=0.4), glass)
    sh(s, smooth([(26, 66), (74, 66), (68, 82), (32, 82)], tension=0.4), liquid, ow=0, flat=True)
    sh(s, rect(38, 10, 24, 10, 3), "#7a4a24", ow=2)


def gem(s, base):
    sh(s, poly([(50, 14), (80, 38), (50, 88), (20, 38)]), base)
    s.stroke("M20 38H80M50 14L38 38L50 88L62 38Z", darker(base, 0.35), 2)


def banner(s, cloth, pole):
    sh(s, rect(24, 10, 8, 80, 3), pole)
    sh(s, smooth([(32, 14), (84, 18), (72, 40), (84, 62), (32, 58)], tension=0.5), cloth)
    sh(s, rounded_star(54, 37, 10, 4.5), "#f5b72c", ow=2, k=2, hl=1)


def bolt(s, shaft, head):
    sh(s, poly([(20, 76), (64, 32), (70, 38), (26, 82)]), shaft)
    sh(s, poly([(60, 24), (86, 14), (76, 40)]), head)
    sh(s, poly([(18, 70), (28, 86), (14, 88)]), "#f4f6f8", ow=2)


def gauntlet(s, metal, spikes):
    sh(s, smooth([(28, 86), (26, 50), (34, 26), (72, 24), (78, 50), (72, 86)], tension=0.5), metal)
    for x in (38, 50, 62):
        sh(s, poly([(x - 5, 26), (x, 8), (x + 5, 26)]), spikes, ow=2)
    s.stroke("M30 60H76", darker(metal, 0.4), 2.5)


def club(s, wood):
    sh(s, smooth([(22, 86), (30, 70), (58, 22), (78, 18), (82, 36), (40, 82)], tension=0.6), wood)
    for (x, y) in ((62, 26), (72, 40), (56, 44)):
        sh(s, poly([(x, y), (x + 8, y - 6), (x + 4, y + 6)]), "#e6e2d8", ow=2, flat=True)


def pouch(s, cloth, cord):
    sh(s, smooth([(36, 30), (64, 30), (80, 70), (64, 86), (36, 86), (20, 70)], tension=0.5), cloth)
    s.stroke("M36 32Q50 22 64 32", cord, 3)
    for (x, y) in ((42, 22), (58, 18)):
        sh(s, ellipse(x, y, 7, 5), "#6cae3c", ow=2)


def awl(s, metal, grip):
    sh(s, poly([(48, 14), (54, 14), (52, 62), (50, 62)]), metal)
    sh(s, rect(40, 60, 22, 28, 8), grip)


def coin(s):
    sh(s, ellipse(50, 52, 32), "#f5b72c")
    sh(s, ellipse(50, 52, 21), "#ffe38a", ow=2)
    sh(s, poly([(50, 38), (56, 50), (68, 50), (58, 58), (62, 70), (50, 62), (38, 70), (42, 58), (32, 50), (44, 50)]), "#f5b72c",
       ow=2, flat=True)


def vest(s, leather, stitch):
    sh(s, smooth([(30, 16), (42, 22), (58, 22), (70, 16), (84, 34), (76, 86), (24, 86), (16, 34)], tension=0.4), leather)
    s.stroke("M50 24V84", stitch, 2.5)
    for y in (40, 56, 72):
        s.fill(ellipse(56, y, 3), stitch)


def dagger(s, blade, grip):
    sh(s, poly([(36, 64), (70, 24), (76, 22), (74, 28), (40, 68)]), blade)
    sh(s, poly([(30, 58), (36, 54), (46, 66), (42, 70)]), "#f5b72c")
    sh(s, poly([(24, 76), (36, 64), (40, 68), (28, 80)]), grip)


# One drawing per equipment type, in type order (names in GameManager::nameWeapon).
ICONS = [
    ("itemGuardianAegis", lambda s: shield(s, "#3f6fd0", "#f5b72c", "#fff4d6")),
    ("itemSunderblade", lambda s: sword(s, "#d6dde4", "#962a24", "#ff5a3c")),
    ("itemFrostbiteStaff", lambda s: staff(s, "#8fb8d0", "#9fe0ff", "crystal")),
    ("itemWindrunnerBow", lambda s: bow(s, "#6cae3c", "#f4ead0")),
    ("itemTitansWrath", lambda s: hammer(s, "#d9483b", "#5a3a1e")),
    ("itemOakheartSword", lambda s: sword(s, "#e6ecf2", "#6cae3c", "#9be05a")),
    ("itemBeastcallerHorn", lambda s: horn(s, "#f4ead0", "#7a4a24")),
    ("itemGlacialTome", lambda s: tome(s, "#3f8fd0", "#e6f6ff")),
    ("itemThunderclapMace", lambda s: mace(s, "#f5b72c", "#3a2a3a")),
    ("itemStormcallerRod", lambda s: staff(s, "#3a2a4a", "#ffe38a", "star")),
    ("itemGaleHammer", lambda s: hammer(s, "#8fd0ff", "#7a4a24")),
    ("itemBastionCrest", lambda s: shield(s, "#6cae3c", "#f4e4c1", None, "round")),
    ("itemVenomFang", lambda s: fang(s, "#b5dc74", "#5a3a1e")),
    ("itemShadowCloak", lambda s: cloak(s, "#3a2a4a", "#9a62d3")),
    ("itemVitalAmulet", lambda s: amulet(s, "#f5b72c", "#d9483b")),
    ("itemStoneShield", lambda s: shield(s, "#8a8278", "#aaa49a", None, "round")),
    ("itemHawkeyeCharm", lambda s: amulet(s, "#b8783f", "#4aa8e0")),
    ("itemSwiftBoots", lambda s: boots(s, "#8a5a30", "#6cae3c")),
    ("itemWarPick", lambda s: hammer(s, "#aaa49a", "#5a3a1e")),
    ("itemBronzeSword", lambda s: sword(s, "#e8a860", "#7a4a24")),
    ("itemRubyRing", lambda s: ring(s, "#f5b72c", "#d9483b")),
    ("itemRamHorn", lambda s: horn(s, "#c8a46a", "#5a3a1e")),
    ("itemCorrodingFlask", lambda s: flask(s, "#d6ecf2", "#9be05a")),
    ("itemKeenEyeGem", lambda s: gem(s, "#4aa8e0")),
    ("itemIronBuckler", lambda s: shield(s, "#8a96a4", "#5a3a1e", None, "round")),
    ("itemBattleBanner", lambda s: banner(s, "#d9483b", "#7a4a24")),
    ("itemPiercerBolt", lambda s: bolt(s, "#7a4a24", "#d6dde4")),
    ("itemSpikedGauntlet", lambda s: gauntlet(s, "#8a96a4", "#d6dde4")),
    ("itemCopperDagger", lambda s: dagger(s, "#d88a4a", "#5a3a1e")),
    ("itemStoutClub", lambda s: club(s, "#8a5a30")),
    ("itemHerbalPouch", lambda s: pouch(s, "#c8a46a", "#7a4a24")),
    ("itemSharpAwl", lambda s: awl(s, "#d6dde4", "#7a4a24")),
    ("itemLuckyCoin", lambda s: coin(s)),
    ("itemLeatherVest", lambda s: vest(s, "#8a5a30", "#f4e4c1")),
    ("itemWoodenStaff", lambda s: staff(s, "#8a5a30", "#6cae3c", "orb")),
]


def build():
    assert len(ICONS) == 35
    for key, draw in ICONS:
        s = Svg(key, 100, 100)
        draw(s)
        write(s, FOLDER)
