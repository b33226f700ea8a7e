"""The heroes' battle bodies: torso, arm, leg and weapons of each hero, in the colours of its head and
card. Pixel sizes are final (100 px = 1 unit); each part's pivot is its joint:

  body    the hip centre            arm     the shoulder        leg   the hip joint
  weapon  where the hand grips it   shield  its centre

A hero stands about 1.25 units tall: legs 0.23, torso 0.35, then the head cut from the hero drawing.
"""
import math

from oakart import INK, Svg, darker, ellipse, f, lighter, mix, poly, rect, smooth, star

# Parts are drawn on a small grid and scaled up by SCALE when written; the outline ends up about 2 px,
# a little heavier than the heads' (4.6 character units x 0.36) so the small limbs still read.
SCALE = 1.15
OW = 1.75


class Part(Svg):
    """A sprite drawn in grid units, written SCALE times larger, pivot at the grid point (px, py)."""

    def __init__(self, key, w, h, px, py):
        super().__init__(key, round(w * SCALE), round(h * SCALE), (px / w, (h - py) / h))
        self.begin(f"scale({f(SCALE)})")

    def text(self):
        if not getattr(self, "_closed", False):
            self.end()
            self._closed = True
        return super().text()


def part(key, w, h, px, py):
    return Part(key, w, h, px, py)


# --- Per-hero colours ----------------------------------------------------------------------------------
# torso, trim, sleeve, skin (hands), trousers, boots
LOOKS = {
    "Sylwyn": ("#4f9a3a", "#8bcf5a", "#4f9a3a", "#f8dcc0", "#7a4a24", "#5a3a1e"),
    "Brontel": ("#7a8794", "#f5b72c", "#9aa3ad", "#f2b48c", "#5b4a3a", "#4a3a2a"),
    "Korvak": ("#4e6b36", "#7a4e2e", "#7a4e2e", "#d89c6c", "#6b4020", "#4e2f1a"),
    "LunaraNightshade": ("#2f3a7a", "#f5b72c", "#2f3a7a", "#f6e6dc", "#1f2452", "#d8d6f4"),
    "Kenshar": ("#a8432e", "#f5b72c", "#a8432e", "#8fb35a", "#3a2a22", "#2e2a2a"),
    "Panda": ("#e87a2e", "#302a2c", "#302a2c", "#302a2c", "#302a2c", "#302a2c"),
    "Corsaire": ("#262a3e", "#d9483b", "#262a3e", "#f3c8a6", "#4a3a30", "#2a1e18"),
    "Frostelle": ("#3f8fd0", "#e6f6ff", "#3f8fd0", "#dcefff", "#245e9e", "#e6f6ff"),
    "Valorim": ("#d6dde4", "#f5b72c", "#d6dde4", "#f2cfae", "#8a96a4", "#6e7682"),
    "DemonHunter": ("#3a2a3a", "#6b2a2a", "#2a2030", "#c8463a", "#2a2030", "#1c121c"),
    "Drizka": ("#4f8a3a", "#7a5a3a", "#4f8a3a", "#e8ba94", "#c8946a", "#5a3a22"),
}


# --- Torso -----------------------------------------------------------------------------------------------
BODY_W, BODY_H, HIP = 48, 46, (24, 36)


def torso_path(flare=0):
    return smooth([(17, 6), (31, 6), (40, 10), (41, 18), (37, 30), (40 + flare, 42), (8 - flare, 42), (11, 30),
                   (7, 18), (8, 10)], tension=0.55)


def body(word):
    tunic, trim, _, skin, _, _ = LOOKS[word]
    s = part(f"{word}BattleBody", BODY_W, BODY_H, *HIP)
    flare = 3 if word in ("LunaraNightshade", "Frostelle") else 0
    s.shape(torso_path(flare), tunic, ow=OW, k=4, hl=2)
    detail = DETAILS.get(word)
    if detail:
        detail(s, tunic, trim, skin)
    return s


def _belt(s, color, y=30, buckle="#f5b72c"):
    s.shape(rect(11, y, 26, 5, 1.5), color, ow=OW * 0.8, flat=True)
    s.shape(rect(21, y - 0.5, 6, 6, 1.5), buckle, ow=OW * 0.7, flat=True)


def _sylwyn(s, tunic, trim, skin):
    s.shape(smooth([(16, 7), (24, 16), (32, 7), (29, 6), (24, 11), (19, 6)]), trim, ow=OW * 0.8)
    s.line("M34 9L14 30", "#7a4a24", 2.4, outline=1.2)  # the quiver strap
    _belt(s, "#7a4a24")


def _brontel(s, tunic, trim, skin):
    for y in (14, 20, 26):
        s.stroke(f"M12 {y}Q24 {y + 3} 36 {y}", darker(tunic, 0.35), 1.4)
    for x in (9, 39):
        s.shape(ellipse(x, 11, 7, 6), "#9aa3ad", ow=OW * 0.9, k=2.5, hl=1.2)
    _belt(s, "#5b4a3a")


def _korvak(s, tunic, trim, skin):
    s.shape(smooth([(8, 6), (40, 6), (42, 14), (24, 20), (6, 14)]), "#7a4e2e", ow=OW * 0.9, k=3, hl=1.5)
    s.line("M34 12L14 34", "#6b4020", 3, outline=1.2)
    _belt(s, "#6b4020", buckle="#d6dde4")


def _lunara(s, tunic, trim, skin):
    s.shape(smooth([(15, 6), (24, 18), (33, 6), (29, 5), (24, 12), (19, 5)]), trim, ow=OW * 0.8)
    for x, y in ((14, 26), (33, 22), (22, 36), (35, 36)):
        s.shape(star(x, y, 3.2, 1.2, points=4, rotation=0), "#ffe38a", ow=0, flat=True)


def _kenshar(s, tunic, trim, skin):
    s.shape(smooth([(17, 6), (31, 6), (28, 14), (20, 14)]), skin, ow=OW * 0.8, flat=True)
    s.line("M10 12L38 34", trim, 3, outline=1.2)
    for x in (9, 39):
        s.shape(ellipse(x, 11, 7, 6), "#6b4020", ow=OW * 0.9, k=2.5, hl=1.2)


def _panda(s, tunic, trim, skin):
    s.shape(smooth([(14, 6), (34, 6), (30, 24), (24, 30), (18, 24)]), "#302a2c", ow=OW * 0.8, flat=True)
    s.shape(smooth([(19, 7), (29, 7), (27, 18), (24, 22), (21, 18)]), "#f7f3ea", ow=0, flat=True)
    _belt(s, "#d9483b", buckle="#f5b72c")


def _corsaire(s, tunic, trim, skin):
    s.shape(smooth([(17, 6), (31, 6), (27, 24), (21, 24)]), "#f4ecd8", ow=OW * 0.8, flat=True)
    s.stroke("M24 9V22", "#dcc393", 1.2)
    for x in (18, 30):
        s.fill(ellipse(x, 20, 1.3), "#f5b72c")
    _belt(s, trim)


def _frostelle(s, tunic, trim, skin):
    s.shape(smooth([(13, 6), (24, 19), (35, 6), (40, 12), (24, 24), (8, 12)]), trim, ow=OW * 0.8)
    for a in (0, 60, 120):
        r = math.radians(a)
        x0, y0 = 24 - 4 * math.cos(r), 31 - 4 * math.sin(r)
        x1, y1 = 24 + 4 * math.cos(r), 31 + 4 * math.sin(r)
        s.line(f"M{f(x0)} {f(y0)}L{f(x1)} {f(y1)}", "#ffffff", 1.4, outline=0.8)


def _valorim(s, tunic, trim, skin):
    s.shape(smooth([(16, 8), (32, 8), (33, 40), (24, 44), (15, 40)], tension=0.5), trim, ow=OW * 0.8)
    s.shape(smooth([(24, 16), (28, 24), (24, 34), (20, 24)]), "#b5dc74", ow=OW * 0.7, flat=True)
    for x in (9, 39):
        s.shape(ellipse(x, 11, 7, 6), "#eef2f6", ow=OW * 0.9, k=2.5, hl=1.2)


def _demon(s, tunic, trim, skin):
    s.line("M11 10L37 40", trim, 3.4, outline=1.2)
    s.line("M37 10L11 40", trim, 3.4, outline=1.2)
    s.shape(ellipse(24, 25, 4.5), "#b8b0a8", ow=OW * 0.8, k=1.5, hl=1)
    s.fill(ellipse(24, 25, 1.8), "#ffd23a")


def _drizka(s, tunic, trim, skin):
    s.shape(smooth([(12, 6), (24, 18), (36, 6), (38, 14), (24, 24), (10, 14)]), trim, ow=OW * 0.8)
    for x, y, r in ((14, 30, -30), (24, 34, 0), (34, 30, 30)):
        leaf = smooth([(x - 4, y), (x, y - 4), (x + 4, y), (x, y + 3)])
        s.begin(f"rotate({r} {x} {y})").shape(leaf, "#8fd05a", ow=OW * 0.7, flat=True).end()


DETAILS = {
    "Sylwyn": _sylwyn, "Brontel": _brontel, "Korvak": _korvak, "LunaraNightshade": _lunara, "Kenshar": _kenshar,
    "Panda": _panda, "Corsaire": _corsaire, "Frostelle": _frostelle, "Valorim": _valorim,
    "DemonHunter": _demon, "Drizka": _drizka,
}


# --- Limbs -----------------------------------------------------------------------------------------------
ARM_W, ARM_H, SHOULDER = 16, 30, (8, 4)
HAND_Y = 23  # hand centre, px below the shoulder pivot's canvas row 4 -> 0.19 units


def arm(word):
    _, _, sleeve, skin, _, _ = LOOKS[word]
    s = part(f"{word}BattleArm", ARM_W, ARM_H, *SHOULDER)
    s.shape(rect(3, 1, 10, 17, 5), sleeve, ow=OW, k=2.5, hl=1.2)
    if word in ("Brontel", "Valorim"):
        s.shape(rect(3.5, 13, 9, 5, 2), "#f5b72c", ow=OW * 0.7, flat=True)
    s.shape(ellipse(8, HAND_Y, 4.6), skin, ow=OW, k=2, hl=1)
    return s


LEG_W, LEG_H, HIPJOINT = 16, 24, (7, 2)


def leg(word):
    _, _, _, _, trousers, boots = LOOKS[word]
    s = part(f"{word}BattleLeg", LEG_W, LEG_H, *HIPJOINT)
    s.shape(rect(2.5, 1, 9, 14, 3), trousers, ow=OW, k=2, hl=1)
    s.shape(smooth([(2, 13), (12, 13), (12, 18), (15, 20), (14, 22.5), (2, 22.5)], tension=0.4), boots, ow=OW, k=2,
            hl=1)
    return s


# --- Weapons ---------------------------------------------------------------------------------------------
def bow(word="Sylwyn"):
    # Drawn aiming along the arm (down in the arm's space): the bow spans x, the string sits above.
    s = part(f"{word}BattleWeapon", 60, 24, 30, 8)
    s.line("M4 8Q30 28 56 8", "#8a5a2b", 4, outline=1.4)
    s.stroke("M5 8L55 8", "#f4ecd8", 1.2)
    s.shape(rect(26, 10, 8, 6, 2), "#f5b72c", ow=OW * 0.7, flat=True)
    for x in (4, 56):
        s.shape(ellipse(x, 8, 2.4), "#6cae3c", ow=1.2, flat=True)
    return s


def hammer():
    s = part("BrontelBattleWeapon", 36, 52, 18, 36)
    s.line("M18 50L18 14", "#7a4a24", 4.5, outline=1.4)
    s.shape(rect(4, 2, 28, 16, 4), "#9aa3ad", ow=OW, light="#d6dde4", shade="#5a6470", k=3, hl=1.5)
    s.shape(rect(2, 4, 4, 12, 1), "#f5b72c", ow=OW * 0.6, flat=True)
    s.shape(rect(30, 4, 4, 12, 1), "#f5b72c", ow=OW * 0.6, flat=True)
    s.shape(poly([(19, 3), (14, 10), (18, 10), (15, 17), (22, 8), (18, 8), (21, 3)]), "#fff27a", ow=0.8, flat=True)
    return s


def spear():
    s = part("KorvakBattleWeapon", 14, 78, 7, 50)
    s.line("M7 76L7 16", "#6b4020", 3.6, outline=1.3)
    s.shape(smooth([(7, 2), (11, 12), (9, 20), (5, 20), (3, 12)], tension=0.6), "#d6dde4", ow=OW, k=2, hl=1)
    s.line("M4 22L10 22", "#e8703a", 2.4, outline=1)
    return s


def star_staff():
    s = part("LunaraNightshadeBattleWeapon", 24, 70, 12, 44)
    s.line("M12 68L12 18", "#d8d6f4", 3.4, outline=1.3)
    s.stroke("M5 14A9 9 0 1 0 19 6", "#ffe38a", 3)
    s.shape(star(12, 10, 6.5, 2.6), "#ffe38a", ow=OW * 0.7, k=1.5, hl=1)
    return s


def scimitar(key="KensharBattleWeapon"):
    s = part(key, 16, 50, 7, 42)
    s.line("M7 48L7 38", "#7a4a24", 3.4, outline=1.2)
    s.line("M2 38L12 38", "#f5b72c", 2.6, outline=1)
    s.shape(smooth([(5, 36), (3, 22), (6, 8), (13, 1), (11, 14), (10, 26), (9, 36)], tension=0.6), "#dfe6ec",
            ow=OW * 0.9, k=2, hl=1)
    return s


def gourd():
    s = part("PandaBattleWeapon", 28, 34, 14, 8)
    s.shape(rect(11, 2, 6, 8, 2), "#7a4a24", ow=OW * 0.8, flat=True)
    s.shape(smooth([(14, 8), (20, 12), (19, 18), (25, 24), (20, 32), (8, 32), (3, 24), (9, 18), (8, 12)]),
            "#e0a040", ow=OW, k=3, hl=1.5)
    s.stroke("M9 18Q14 20 19 18", "#d9483b", 2)
    s.fill(smooth([(11, 2), (14, -6), (17, 2)]), "#ff7a2a")
    return s


def pistol():
    # The barrel points along the arm (down at rest, forward when she aims).
    s = part("CorsaireBattleWeapon", 22, 44, 9, 6)
    s.shape(smooth([(4, 2), (15, 2), (16, 10), (10, 14), (4, 10)], tension=0.6), "#7a4a24", ow=OW)
    s.shape(rect(7, 10, 8, 30, 3), "#9aa3ad", ow=OW, light="#d6dde4", shade="#5a6470", k=2, hl=1)
    s.shape(rect(6, 37, 10, 5, 1.5), "#f5b72c", ow=OW * 0.7, flat=True)
    s.shape(poly([(15, 12), (20, 10), (19, 16), (15, 16)]), "#5a6470", ow=OW * 0.7, flat=True)
    return s


def ice_staff():
    s = part("FrostelleBattleWeapon", 22, 70, 11, 44)
    s.line("M11 68L11 20", "#a8d4ee", 3.2, outline=1.3)
    s.shape(poly([(11, 1), (17, 12), (11, 22), (5, 12)]), "#9fe0ff", ow=OW * 0.8, light="#ffffff", shade="#45a8e0",
            k=2, hl=1)
    for side in (-1, 1):
        s.shape(poly([(11 + side * 4, 14), (11 + side * 10, 8), (11 + side * 7, 18)]), "#cfeeff", ow=OW * 0.6,
                flat=True)
    return s


def sword():
    s = part("ValorimBattleWeapon", 16, 50, 8, 42)
    s.line("M8 48L8 40", "#7a4a24", 3.4, outline=1.2)
    s.line("M2 39L14 39", "#f5b72c", 2.8, outline=1)
    s.shape(smooth([(5, 37), (5, 8), (8, 1), (11, 8), (11, 37)], tension=0.4), "#eef2f6", ow=OW * 0.9, k=2, hl=1)
    s.stroke("M8 8V34", "#c8d2dc", 1)
    return s


def shield():
    s = part("ValorimBattleShield", 34, 40, 17, 20)
    s.shape(smooth([(2, 4), (32, 2), (31, 24), (17, 38), (3, 24)], tension=0.7), "#3e7a22", ow=OW, k=3, hl=1.5)
    s.stroke(smooth([(5, 7), (29, 5.5), (28, 23), (17, 34), (6, 23)], tension=0.7), "#f5b72c", 1.6)
    s.shape(smooth([(17, 9), (22, 19), (17, 30), (12, 19)]), "#b5dc74", ow=OW * 0.7, flat=True)
    return s


def glaive(key="DemonHunterBattleWeapon"):
    s = part(key, 36, 36, 18, 18)
    for rot in (0, 180):
        blade = smooth([(18, 15), (30, 4), (34, 14), (26, 18)], tension=0.7)
        s.begin(f"rotate({rot} 18 18)").shape(blade, "#dfe6ec", ow=OW * 0.9, k=2, hl=1).end()
    s.shape(ellipse(18, 18, 5), "#4a2a2a", ow=OW, flat=True)
    s.fill(ellipse(18, 18, 2), "#ffd23a")
    return s


def vine_staff():
    s = part("DrizkaBattleWeapon", 26, 72, 13, 46)
    s.line("M13 70C11 50 15 36 12 14", "#6b4020", 3.6, outline=1.3)
    s.stroke("M12 14C4 12 6 2 13 4C18 5 17 11 13 11", "#6b4020", 3)
    for y, side in ((22, -1), (32, 1), (42, -1)):
        leaf = smooth([(13, y), (13 + side * 7, y - 4), (13 + side * 11, y), (13 + side * 5, y + 3)])
        s.shape(leaf, "#6cae3c", ow=OW * 0.7, flat=True)
    s.shape(ellipse(13, 8, 3), "#fff6a0", ow=OW * 0.6, flat=True)
    return s


WEAPONS = {
    "Sylwyn": bow, "Brontel": hammer, "Korvak": spear, "LunaraNightshade": star_staff, "Kenshar": scimitar,
    "Panda": gourd, "Corsaire": pistol, "Frostelle": ice_staff, "Valorim": sword, "DemonHunter": glaive,
    "Drizka": vine_staff,
}


def build(write, folder):
    made = []
    for word in LOOKS:
        made.append(write(body(word), folder))
        made.append(write(arm(word), folder))
        made.append(write(leg(word), folder))
        made.append(write(WEAPONS[word]() if word != "Sylwyn" else bow(), folder))
    made.append(write(shield(), folder))
    return made
