"""The enemy kinds "Enemy/0".."Enemy/28" and the sheep: what each looks like, and the drawing of its
parts. Bipeds share one rig (enemy_skeletons.py) and differ in build, head, gear, colours and
weapon; crawlers, scorpions, the ghost, the dragons and the sheep have rigs of their own.

Sprite keys: "e<N>Head", "e<N>Body", "e<N>Arm", "e<N>Leg", "e<N>Weapon", "e<N>Shield", "e<N>Back"
(N = resource number; the sheep is 29).
"""
import math

from enemy_parts import (HEADS, OW, OWB, Part, arm, capsule, eye, head_fair, leg, mouth, shield, torso, weapon)
from oakart import INK, darker, ellipse, lighter, mix, poly, rect, smooth, star, write

FOLDER = "battle/enemies"

# Builds by race, in px for the whole figure: head size, torso (w, h), arm (length, width), leg (length, width).
BUILDS = {
    "goblin": dict(head=36, torso=(26, 22), arm=(20, 7), leg=(20, 8)),
    "orc": dict(head=40, torso=(40, 34), arm=(30, 10), leg=(30, 11)),
    "troll": dict(head=42, torso=(40, 40), arm=(38, 10), leg=(32, 11)),
    "ogre": dict(head=48, torso=(62, 54), arm=(46, 15), leg=(38, 15)),
    "elf": dict(head=32, torso=(26, 32), arm=(30, 7), leg=(38, 8)),
    "witch": dict(head=32, torso=(30, 40), arm=(30, 7), leg=(30, 8)),
    "human": dict(head=32, torso=(30, 34), arm=(28, 8), leg=(32, 9)),
    "boss": dict(head=46, torso=(44, 34), arm=(28, 11), leg=(26, 12)),
}

# Palettes.
GOBLIN = "#7fb347"
GOBLIN_DARK = "#5f9a3a"
ORC = "#8a9a3e"
ORC_RED = "#9a6a3e"
TROLL = "#4fa39a"
TROLL_DARK = "#6a5a8a"
OGRE = "#a08a72"
ELF = "#f4d8c0"
WITCH = "#a9c48a"
HUMAN = "#d8a47a"
SEA = "#5fa3b3"

# Biped kinds: number -> look. style: melee, heavy (big weapon), thrust, throw, cast, bow.
BIPEDS = {
    0: dict(race="goblin", skin=GOBLIN, gear=None, torso=("vest", "#8a5a30", "#b8783f"), sleeve=GOBLIN, pants="#6b4020",
            boots="#4a2e1a", weapon=("dagger", 16), style="melee"),
    1: dict(race="goblin", skin=GOBLIN, gear=("feathers", "#7a4a24"), torso=("robe", "#6a8a3a", "#f5b72c"), sleeve="#6a8a3a",
            pants="#5a3a1e", boots="#4a2e1a", weapon=("staff_orb", 26, "#9be05a"), style="cast"),
    2: dict(race="goblin", skin=GOBLIN_DARK, gear=("helmet", "#8a96a4"), torso=("armor", "#8a96a4", "#f5b72c"),
            sleeve="#6e7682", bracer="#5a3a1e", pants="#5a4a3a", boots="#3a2e22", weapon=("axe", 24, "#aaa49a"),
            shield=("round", 11, "#8a5a30", "#f5b72c"), style="heavy", scale=1.18),
    3: dict(race="goblin", skin=GOBLIN_DARK, gear=("hood", "#5a3490"), torso=("robe", "#5a3490", "#cfa9f0"), sleeve="#5a3490",
            pants="#3a2450", boots="#2a1e30", weapon=("staff_skull", 26), style="cast"),
    4: dict(race="orc", skin=ORC, gear=("bandana", "#962a24"), torso=("vest", "#7a4a24", "#5a3a1e"), sleeve=ORC,
            bracer="#5a3a1e", pants="#5a4a3a", boots="#3a2e22", weapon=("sword", 30, "#aaa49a"), style="melee"),
    5: dict(race="orc", skin=ORC, gear=("helmet", "#6e7682"), torso=("armor", "#6e7682", "#d9483b"), sleeve="#6e7682",
            bracer="#3a3a44", pants="#3a3a44", boots="#2a2a30", weapon=("mace", 26), shield=("kite", 15, "#962a24", "#f5b72c"),
            style="heavy", scale=1.05),
    6: dict(race="orc", skin=ORC_RED, gear=("bandana", "#3f6a7a"), torso=("bare", ORC_RED, "#f4ead0"), sleeve=ORC_RED,
            bracer="#5a3a1e", pants="#5a3a1e", boots="#3a2e22", weapon=("axe", 22, "#d6dde4"), style="throw"),
    7: dict(race="orc", skin=ORC_RED, gear=("mohawk", "#d9483b"), torso=("bare", ORC_RED, "#d9483b"), sleeve=ORC_RED,
            pants="#3a2a22", boots="#2e2a2a", weapon=("cutlass", 26), offhand=("cutlass", 24), style="melee"),
    8: dict(race="orc", skin=ORC, gear=("mask", "#ee7d2b"), torso=("robe", "#7a4a24", "#ee7d2b"), sleeve="#7a4a24",
            pants="#5a3a1e", boots="#3a2e22", weapon=("staff_totem", 30, "#d9483b"), style="cast"),
    9: dict(race="troll", skin=TROLL, gear=(None, "#d9483b"), torso=("bare", TROLL, "#f4ead0"), sleeve=TROLL, bracer="#7a4a24",
            pants="#6b4020", boots="#4a2e1a", weapon=("spear", 30), style="throw"),
    10: dict(race="troll", skin=TROLL, gear=(None, "#f5b72c"), torso=("vest", "#6b4020", "#8a5a30"), sleeve=TROLL,
             pants="#5a3a1e", boots="#3a2a1a", weapon=("club", 30), shield=("plank", 13, "#8a5a30", "#aaa49a"), style="heavy"),
    11: dict(race="troll", skin=TROLL, gear=("hornhelm", "#6e7682"), torso=("armor", "#6e7682", "#f5b72c"), sleeve="#6e7682",
             bracer="#3a3a44", pants="#3a3a44", boots="#2a2a30", weapon=("hammer", 34, "#6e7682"), style="heavy", scale=1.06),
    12: dict(race="troll", skin=TROLL, gear=("hood", "#3e7a22"), torso=("cloak", "#4a6a2a", "#3e7a22"), sleeve="#4a6a2a",
             pants="#3e4a22", boots="#2a2e1a", weapon=("bow", 34, "#7a4a24"), style="bow"),
    13: dict(race="troll", skin=TROLL, gear=("mask", "#cfa9f0"), torso=("robe", "#6a3a6a", "#f5b72c"), sleeve="#6a3a6a",
             pants="#3a2a3a", boots="#2a1e2a", weapon=("staff_skull", 32), style="cast"),
    14: dict(race="troll", skin=TROLL_DARK, gear=(None, "#2a2030"), torso=("bare", TROLL_DARK, "#cfa9f0"), sleeve=TROLL_DARK,
             bracer="#3a2a3a", pants="#2a2030", boots="#1c121c", weapon=("sling", 20), style="throw"),
    15: dict(race="troll", skin=TROLL_DARK, gear=("hood", "#2a2030"), torso=("robe", "#2a2030", "#9a62d3"), sleeve="#2a2030",
             pants="#1c121c", boots="#1c121c", weapon=("staff_orb", 32, "#9a62d3"), style="cast"),
    19: dict(race="witch", skin=WITCH, gear=("witchhat", "#3a2a4a"), torso=("robe", "#3a2a4a", "#b5dc74"), sleeve="#3a2a4a",
             pants="#2a1e30", boots="#2a1e30", weapon=("staff_orb", 30, "#b5dc74"), style="cast", hair="#5a3490", nose=0.45,
             long_hair=True),
    20: dict(race="ogre", skin=OGRE, gear=("crown", None), torso=("vest", "#7a6a5a", "#5a3a1e"), sleeve=OGRE, bracer="#5a3a1e",
             pants="#6b5a4a", boots="#4a3a2a", weapon=("club", 40), style="heavy"),
    21: dict(race="human", skin=SEA, gear=("fin", "#3f7a8a"), torso=("vest", "#2a5a7a", "#f5b72c"), sleeve=SEA, bracer="#2a5a7a",
             pants="#2a3a5a", boots="#1e2a3a", weapon=("trident", 30, "#f5b72c"), style="thrust", hair="#2a5a7a"),
    22: dict(race="elf", skin=ELF, gear=("elf", None), torso=("cloak", "#3e7a22", "#6cae3c"), sleeve="#3e7a22", bracer="#7a4a24",
             pants="#4a6a2a", boots="#5a3a1e", weapon=("bow", 34, "#b8783f"), style="bow", hair="#f5b72c", long_hair=True),
    23: dict(race="elf", skin=ELF, gear=("elfhood", None), torso=("cloak", "#2a5a9e", "#d6dde4"), sleeve="#2a5a9e",
             bracer="#d6dde4", pants="#2a3a5a", boots="#3a3a44", weapon=("bow", 36, "#d6dde4"), style="bow", hair="#e6e2f4"),
    24: dict(race="human", skin=HUMAN, gear=("hood", "#5a4a3a"), torso=("cloak", "#6b5a4a", "#8a7a6a"), sleeve="#6b5a4a",
             pants="#4a3a2a", boots="#3a2a1a", weapon=("sling", 22), style="throw", hair="#3a2a1a"),
    25: dict(race="boss", skin=GOBLIN, gear=("goggles", "#7a4a24"), torso=("vest", "#8a5a30", "#f5b72c"), sleeve=GOBLIN,
             bracer="#5a3a1e", pants="#5a3a1e", boots="#3a2e22", weapon=("bomb", 26), back="barrel", style="heavy",
             head_race="goblin"),
    26: dict(race="boss", skin=GOBLIN_DARK, gear=("goggles", "#962a24"), torso=("armor", "#962a24", "#f5b72c"),
             sleeve="#962a24", bracer="#3a3a44", pants="#3a3a44", boots="#2a2a30", weapon=("hammer", 36, "#3a3a44"),
             back="barrel", style="heavy", head_race="goblin", scale=1.08),
}


def biped_sizes(n):
    k = BIPEDS[n]
    b = BUILDS[k["race"]]
    s = k.get("scale", 1.0)
    return {
        "head": b["head"] * s, "tw": b["torso"][0] * s, "th": b["torso"][1] * s, "al": b["arm"][0] * s,
        "aw": b["arm"][1] * s, "ll": b["leg"][0] * s, "lw": b["leg"][1] * s,
    }


def draw_biped(n):
    k = BIPEDS[n]
    z = biped_sizes(n)
    key = f"e{n}"
    ow = OWB if k["race"] in ("ogre", "boss") else OW
    # head
    hs = z["head"]
    p = Part(key + "Head", hs * 3.4, hs * 3.2, hs * 1.6, hs * 2.5)
    gear, gear_col = (k["gear"] or (None, None)) if isinstance(k.get("gear"), tuple) else (k.get("gear"), None)
    race = k.get("head_race", k["race"])
    if race in HEADS:
        HEADS[race](p, k["skin"], hs, gear, gear_col)
    else:
        head_fair(p, k["skin"], hs, k.get("hair", "#5a3a1e"), gear, gear_col, long_hair=k.get("long_hair", False),
                  nose=k.get("nose", 0.0))
    write(p, FOLDER)
    # torso
    tw, th = z["tw"], z["th"]
    p = Part(key + "Body", tw * 1.6 + 8, th * 1.7 + 10, tw * 0.8 + 4, th + 5)
    style, main, trim = k["torso"]
    torso(p, tw, th, style, main, trim, k["skin"])
    write(p, FOLDER)
    # arm and leg
    al, aw = z["al"], z["aw"]
    p = Part(key + "Arm", aw * 2 + 6, al + aw + 6, aw + 3, aw * 0.6 + 2)
    arm(p, al, aw, k["sleeve"], k["skin"], k.get("bracer"))
    write(p, FOLDER)
    ll, lw = z["ll"], z["lw"]
    p = Part(key + "Leg", lw * 3.2 + 6, ll + lw + 6, lw * 1.9 + 3, lw * 0.7 + 2)
    leg(p, ll, lw, k["pants"], k["boots"])
    write(p, FOLDER)
    # weapon
    wk = k["weapon"]
    wl = wk[1] * k.get("scale", 1.0)
    if wk[0] == "bow":
        p = Part(key + "Weapon", wl + 10, wl * 0.5 + 14, wl * 0.5 + 5, 9)
    else:
        p = Part(key + "Weapon", 44, wl + 34, 22, 12)
    weapon(p, wk[0], wl, wk[2] if len(wk) > 2 else None)
    write(p, FOLDER)
    if "shield" in k:
        sk, r, col, tr = k["shield"]
        p = Part(key + "Shield", r * 2.4 + 8, r * 2.8 + 8, r * 1.2 + 4, r * 1.3 + 4)
        shield(p, sk, r, col, tr)
        write(p, FOLDER)
    if "offhand" in k:
        ok, olen = k["offhand"]
        p = Part(key + "Offhand", 44, olen + 34, 22, 12)
        weapon(p, ok, olen)
        write(p, FOLDER)
    if k.get("back") == "barrel":
        r = tw * 0.45
        p = Part(key + "Back", r * 2.6 + 8, r * 3.2 + 8, r * 1.3 + 4, r * 1.6 + 4)
        p.paint(rect(-r, -r * 1.3, r * 2, r * 2.6, r * 0.5), "#8a5a30", ow=ow)
        for y in (-r * 0.8, r * 0.8):
            p.paint(rect(-r * 1.05, y - 2.5, r * 2.1, 5, 2), "#3a3a44")
        p.paint(ellipse(0, 0, r * 0.45), "#d9483b")
        p.fill(star(0, 0, r * 0.35, r * 0.15, 5), "#ffe38a")
        write(p, FOLDER)


# --- Crawler (17) and scorpion (18) ---------------------------------------------------------------------
def draw_crawler():
    key = "e17"
    shell, belly = "#6a3a8a", "#9a62d3"
    p = Part(key + "Body", 120, 70, 60, 40)
    p.paint(smooth([(-48, 2), (-40, -22), (0, -32), (40, -22), (52, 0), (40, 14), (-40, 14)], tension=0.7), shell)
    p.stroke("M-4 -31Q0 0 -4 13", darker(shell, 0.45), 1.8)
    for x in (-30, -12, 16, 34):
        p.fill(ellipse(x, -16, 4, 2.5), lighter(belly, 0.3))
    p.paint(smooth([(-42, 10), (42, 10), (30, 18), (-30, 18)]), belly)
    write(p, FOLDER)
    p = Part(key + "Head", 70, 60, 44, 34)
    p.paint(smooth([(-4, -18), (-26, -16), (-34, 2), (-20, 14), (0, 12), (6, -2)]), darker(shell, 0.15))
    for y, a in ((6, 20), (10, -10)):
        p.paint(smooth([(-26, y - 2), (-42, y + 6), (-36, y + 12), (-24, y + 6)]), "#2a2030")
    eye(p, -22, -6, 5, glow="#ff5a3c")
    p.paint(capsule(-10, -16, -18, -32, 1.5, 1), "#2a2030")
    write(p, FOLDER)
    p = Part(key + "Leg", 40, 44, 20, 6)
    p.paint(capsule(0, 0, -8, 16, 3.5, 3), "#2a2030")
    p.paint(capsule(-8, 16, -2, 34, 3, 2), "#2a2030")
    write(p, FOLDER)


def draw_scorpion():
    key = "e18"
    shell = "#c8843a"
    p = Part(key + "Body", 120, 64, 60, 36)
    p.paint(smooth([(-46, 0), (-36, -20), (0, -26), (38, -18), (48, 0), (36, 12), (-36, 12)], tension=0.7), shell)
    for x in (-20, 0, 20):
        p.stroke(f"M{x} -24Q{x + 4} -6 {x} 10", darker(shell, 0.4), 1.6)
    write(p, FOLDER)
    p = Part(key + "Head", 64, 52, 40, 30)
    p.paint(smooth([(0, -16), (-22, -14), (-30, 2), (-16, 10), (4, 8)]), darker(shell, 0.1))
    eye(p, -18, -6, 4, glow="#ffe38a")
    write(p, FOLDER)
    p = Part(key + "Claw", 60, 50, 44, 26)
    p.paint(capsule(0, 0, -18, -4, 4, 5), shell)
    p.paint(smooth([(-16, -10), (-36, -18), (-40, -6), (-30, -2), (-38, 4), (-30, 10), (-16, 4)]), darker(shell, 0.1))
    write(p, FOLDER)
    p = Part(key + "Tail", 40, 40, 8, 30)
    p.paint(capsule(0, 0, 20, -16, 8, 6), shell)
    write(p, FOLDER)
    p = Part(key + "Sting", 40, 44, 10, 30)
    p.paint(capsule(0, 0, 10, -12, 6, 5), shell)
    p.paint(smooth([(8, -14), (4, -30), (-6, -36), (2, -22), (14, -12)]), "#5a3a1e")
    write(p, FOLDER)
    p = Part(key + "Leg", 40, 40, 20, 6)
    p.paint(capsule(0, 0, -6, 14, 3, 2.5), darker(shell, 0.25))
    p.paint(capsule(-6, 14, 0, 28, 2.5, 2), darker(shell, 0.25))
    write(p, FOLDER)


# --- Ghost (16) -----------------------------------------------------------------------------------------
def draw_ghost():
    key = "e16"
    robe, glow = "#7a8aa8", "#9fe0ff"
    p = Part(key + "Body", 80, 110, 40, 70)
    p.paint(smooth([(-18, -52), (18, -52), (26, -10), (30, 20), (14, 36), (4, 26), (-6, 38), (-18, 26), (-28, 30),
                   (-26, -10)], tension=0.7), robe)
    p.paint(rect(-20, -30, 40, 6, 2), "#3a3a44")
    p.fill(ellipse(0, -10, 10, 16), lighter(robe, 0.2), ' fill-opacity="0.6"')
    write(p, FOLDER)
    p = Part(key + "Head", 70, 70, 34, 56)
    p.paint(smooth([(-22, -6), (-18, -40), (8, -50), (26, -26), (22, 6)]), darker(robe, 0.2))
    p.fill(ellipse(-6, -24, 14, 16), "#1c1a2c")
    eye(p, -12, -26, 4, glow=glow)
    eye(p, 0, -26, 3.2, glow=glow)
    write(p, FOLDER)
    p = Part(key + "Arm", 40, 60, 18, 6)
    p.paint(smooth([(-7, 0), (7, 0), (8, 30), (2, 40), (-8, 36), (-9, 20)]), robe)
    for i in range(3):
        p.paint(capsule(-3 + i * 3, 38, -8 + i * 4, 48, 1.6, 1.2), "#e6e2f4")
    write(p, FOLDER)
    p = Part(key + "Chain", 40, 60, 20, 4)
    for i in range(5):
        p.shape(ellipse(0, i * 10, 3.5, 5.5), "#8a96a4", ow=1.5, flat=True)
    write(p, FOLDER)


# --- Dragons (27 green, 28 gold) --------------------------------------------------------------------------
def draw_dragon(n, main, belly, wing, horn):
    key = f"e{n}"
    p = Part(key + "Body", 190, 130, 95, 70)
    p.paint(smooth([(-70, -10), (-40, -46), (20, -52), (70, -30), (84, 0), (60, 34), (0, 44), (-60, 30)], tension=0.7), main, ow=OWB)
    p.paint(smooth([(-62, 8), (0, 20), (56, 12), (40, 36), (-40, 34)], tension=0.7), belly, ow=OWB)
    for x in range(-40, 60, 22):
        p.paint(poly([(x - 7, -46 + abs(x) * 0.06), (x, -62 + abs(x) * 0.06), (x + 7, -46 + abs(x) * 0.06)]), horn, ow=2)
    write(p, FOLDER)
    p = Part(key + "Neck", 70, 90, 50, 80)
    p.paint(capsule(0, 0, -22, -56, 18, 13), main, ow=OWB)
    p.paint(capsule(-4, -6, -20, -50, 8, 6), belly, ow=2)
    write(p, FOLDER)
    p = Part(key + "Head", 110, 80, 70, 44)
    p.paint(smooth([(0, -16), (-30, -22), (-62, -8), (-66, 6), (-40, 8), (4, 14)], tension=0.7), main, ow=OWB)
    p.paint(smooth([(-6, -20), (16, -44), (22, -40), (6, -14)]), horn, ow=2)
    p.paint(smooth([(-20, -20), (-8, -38), (-2, -34), (-12, -18)]), horn, ow=2)
    eye(p, -28, -10, 6, iris="#d9483b", white="#ffe38a", skin=main, angry=0.8)
    p.fill(ellipse(-60, -4, 2.5), INK)
    write(p, FOLDER)
    p = Part(key + "Jaw", 90, 40, 64, 8)
    p.paint(smooth([(0, -2), (-56, 2), (-60, 8), (-30, 16), (2, 10)], tension=0.7), belly, ow=2.4)
    for x in (-50, -40, -30, -20):
        p.shape(poly([(x - 3, 2), (x + 3, 2), (x, -5)]), "#fff6dc", ow=1, flat=True)
    write(p, FOLDER)
    p = Part(key + "Wing", 170, 140, 20, 120)
    p.paint(smooth([(0, 0), (30, -80), (90, -112), (150, -118), (128, -80), (140, -48), (104, -30), (110, -6), (60, -4)],
                  tension=0.55), wing, ow=OWB)
    for (x, y) in ((60, -100), (110, -112), (120, -60)):
        p.stroke(f"M4 -4L{x} {y}", darker(wing, 0.45), 2)
    write(p, FOLDER)
    p = Part(key + "Tail", 150, 80, 10, 40)
    p.paint(smooth([(0, -16), (60, -10), (110, 10), (140, 2), (126, 22), (60, 16), (0, 16)], tension=0.6), main, ow=OWB)
    p.paint(poly([(126, 0), (146, -12), (140, 14)]), horn, ow=2)
    write(p, FOLDER)
    p = Part(key + "Leg", 70, 80, 30, 10)
    p.paint(capsule(0, 0, -4, 40, 16, 11), main, ow=OWB)
    p.paint(smooth([(8, 40), (6, 54), (-30, 54), (-28, 44), (-10, 36)]), darker(main, 0.2), ow=2.4)
    for x in (-28, -18, -8):
        p.shape(poly([(x - 3, 53), (x - 9, 58), (x + 1, 56)]), "#fff6dc", ow=1, flat=True)
    write(p, FOLDER)


# --- Sheep (29) ---------------------------------------------------------------------------------------------
def draw_sheep():
    key = "e29"
    p = Part(key + "Body", 100, 80, 50, 46)
    puffs = [(-28, -8), (-14, -22), (4, -26), (22, -20), (32, -4), (20, 10), (0, 14), (-20, 10)]
    for x, y in puffs:
        p.paint(ellipse(x, y, 16), "#fbf8f0")
    p.paint(ellipse(0, -6, 28, 20), "#fbf8f0", outline=False)
    write(p, FOLDER)
    p = Part(key + "Head", 60, 56, 36, 32)
    p.paint(smooth([(-2, -14), (-22, -12), (-28, 4), (-18, 12), (2, 8)]), "#4a3a30")
    p.paint(smooth([(-6, -8), (6, -18), (10, -6)]), "#4a3a30")
    for x, y in ((-10, -18), (0, -20), (-18, -14)):
        p.paint(ellipse(x, y, 7), "#fbf8f0")
    eye(p, -16, -4, 3.5, skin="#4a3a30", angry=0)
    write(p, FOLDER)
    p = Part(key + "Leg", 24, 36, 12, 4)
    p.paint(capsule(0, 0, 0, 24, 4, 3.5), "#4a3a30")
    write(p, FOLDER)


def build():
    for n in BIPEDS:
        draw_biped(n)
    draw_crawler()
    draw_scorpion()
    draw_ghost()
    draw_dragon(27, "#5fae4a", "#d8e0a0", "#3e7a32", "#f4ead0")
    draw_dragon(28, "#e8b83a", "#fbe8b0", "#c06a2a", "#fff4d6")
    draw_sheep()
