"""The battlefield, the castle, the crossbow and the HUD icons. (The totems are drawn with the interface art.)"""
import math

from enemy_parts import Part, capsule
from oakart import INK, OUTLINE_LARGE, OUTLINE_SMALL, PALETTE as P, Svg, darker, ellipse, f, lighter, mix, poly, rect, \
    rounded_star, smooth, star, write

SCENE = "battle/scene"
HUD = "battle/hud"
BOW = "battle/crossbow"


# --- Backdrop ---------------------------------------------------------------------------------------------
def sky():
    s = Svg("bgSky", 256, 256)
    g = s.linear_gradient([(0, "#5fb8ec"), (0.6, "#a9dcf5"), (1, "#fbe8c0")])
    s.add(f'<rect width="256" height="256" fill="{g}"/>')
    return s


def mountains():
    s = Svg("bgMountains", 1024, 300)
    far = "#8fb8d0"
    near = "#7aa0bc"
    s.shape(smooth([(0, 300), (0, 170), (120, 90), (230, 150), (340, 60), (470, 140), (600, 80), (720, 150),
                    (850, 70), (1024, 150), (1024, 300)], closed=True, tension=0.6), far, ow=0, flat=True)
    for x, y in ((340, 60), (600, 80), (850, 70), (120, 90)):
        s.fill(poly([(x - 38, y + 40), (x, y), (x + 38, y + 40), (x + 18, y + 34), (x, y + 44), (x - 16, y + 32)]), "#eef6fb")
    s.shape(smooth([(0, 300), (0, 220), (160, 170), (300, 210), (460, 160), (640, 215), (800, 175), (1024, 220),
                    (1024, 300)], tension=0.7), near, ow=0, flat=True)
    return s


def windmill():
    s = Svg("bgWindmill", 80, 130, (0.5, 0))
    s.shape(poly([(26, 130), (32, 40), (48, 40), (54, 130)]), "#d8c8a8", ow=2.5, k=3, hl=1.5)
    s.shape(poly([(24, 46), (40, 22), (56, 46)]), "#a8432e", ow=2.5, k=3, hl=1.5)
    s.shape(rect(35, 104, 10, 26, 3), "#7a4a24", ow=2, flat=True)
    return s


def windmill_sails():
    s = Svg("bgWindmillSails", 110, 110)
    for a in (0, 90, 180, 270):
        r = math.radians(a)
        cx, cy = 55 + math.cos(r) * 27, 55 + math.sin(r) * 27
        d = f"rotate({a} {cx} {cy})"
        s.add(f'<g transform="{d}">')
        s.shape(rect(cx - 25, cy - 7, 50, 14, 2), "#f4e4c1", ow=2, k=2, hl=1)
        s.end()
    s.shape(ellipse(55, 55, 6), "#7a4a24", ow=2, flat=True)
    return s


def treeline():
    s = Svg("bgTreeline", 1024, 220)
    for i in range(19):
        x = i * 56 + (i % 3) * 9
        h = 120 + (i * 37 % 5) * 16
        col = ("#4f8f3a", "#5fa044", "#47833a")[i % 3]
        s.shape(smooth([(x - 44, 220), (x - 40, 220 - h * 0.55), (x - 18, 220 - h * 0.9), (x + 6, 220 - h),
                        (x + 34, 220 - h * 0.75), (x + 46, 220 - h * 0.4), (x + 50, 220)], tension=0.8), col, ow=2.5, k=5, hl=2)
    s.shape(rect(0, 196, 1024, 24), "#3e7a22", ow=0, flat=True)
    return s


def ground():
    s = Svg("bgGround", 1024, 330)
    g = s.linear_gradient([(0, "#8cc84e"), (0.5, "#74b442"), (1, "#5e9a36")])
    s.add(f'<rect width="1024" height="330" fill="{g}"/>')
    # the trodden road the enemies walk, across the lanes
    s.shape(smooth([(0, 60), (300, 52), (700, 66), (1024, 58), (1024, 250), (700, 262), (300, 248), (0, 256)], tension=0.4),
            "#c8a46a", ow=0, flat=True)
    s.shape(smooth([(0, 74), (300, 66), (700, 80), (1024, 72), (1024, 236), (700, 246), (300, 234), (0, 242)], tension=0.4),
            "#d8b87c", ow=0, flat=True)
    for i in range(40):
        x = (i * 173) % 1024
        y = 90 + (i * 61) % 140
        s.fill(ellipse(x, y, 5 + i % 4, 3), "#b8905a")
    for i in range(26):
        x = (i * 97 + 31) % 1024
        y = 8 + (i * 29) % 40
        s.stroke(f"M{x} {y + 10}L{x - 3} {y}M{x} {y + 10}L{x + 4} {y + 1}", "#4f8f3a", 2.2)
        y2 = 272 + (i * 23) % 50
        s.stroke(f"M{x} {y2 + 10}L{x - 3} {y2}M{x} {y2 + 10}L{x + 4} {y2 + 1}", "#4f8f3a", 2.2)
    return s


def firefly():
    s = Svg("decoFirefly", 24, 24)
    s.fill(ellipse(12, 12, 11), "#fff4a0", ' fill-opacity="0.35"')
    s.fill(ellipse(12, 12, 4.5), "#fffbe0")
    return s


# --- Castle -------------------------------------------------------------------------------------------------
def castle():
    """Stone keep with a tall back tower and a stepped front, so four heroes stand at four heights."""
    w, h = 330, 500
    s = Svg("castle", w, h)
    stone, dark = "#b8b0a4", "#8a8278"
    ow = OUTLINE_LARGE
    # back tower (top hero platform)
    s.shape(rect(40, 40, 120, 460, 4), stone, ow=ow, k=8, hl=4)
    for x in range(40, 160, 30):
        s.shape(rect(x + 2, 14, 22, 30, 3), stone, ow=ow, k=5, hl=2)
    s.shape(poly([(36, 44), (100, -2 + 10), (164, 44)]), "#a8432e", ow=ow, k=6, hl=3)
    # middle wall
    s.shape(rect(140, 150, 130, 350, 4), mix(stone, "#d6d1c7", 0.3), ow=ow, k=8, hl=4)
    for x in range(140, 270, 30):
        s.shape(rect(x + 3, 124, 22, 30, 3), mix(stone, "#d6d1c7", 0.3), ow=ow, k=5, hl=2)
    # front bastion where the crossbow sits
    s.shape(rect(240, 250, 86, 250, 4), stone, ow=ow, k=8, hl=4)
    for x in range(240, 326, 28):
        s.shape(rect(x + 3, 228, 20, 26, 3), stone, ow=ow, k=5, hl=2)
    # gate and windows
    s.shape(smooth([(160, 500), (160, 400), (205, 360), (250, 400), (250, 500)], tension=0.5), "#5a3a1e", ow=ow, k=6, hl=3)
    for y in range(410, 500, 22):
        s.stroke(f"M164 {y}H246", darker("#5a3a1e", 0.4), 2)
    for (x, y) in ((85, 110), (85, 230), (185, 220), (270, 300)):
        s.shape(smooth([(x - 10, y + 28), (x - 10, y + 6), (x, y - 4), (x + 10, y + 6), (x + 10, y + 28)]), "#2a2030", ow=3, flat=True)
    # stone courses
    for y in range(70, 500, 36):
        s.stroke(f"M44 {y}H156", dark, 1.6)
    for y in range(180, 400, 36):
        s.stroke(f"M144 {y}H266", dark, 1.6)
    for y in range(280, 500, 36):
        s.stroke(f"M244 {y}H322", dark, 1.6)
    # ivy
    for (x, y) in ((48, 300), (60, 330), (52, 360), (150, 460), (296, 470)):
        s.shape(ellipse(x, y, 12, 9), P["leaf"], ow=2.5, k=3, hl=1.5)
    return s


def castle_flag():
    s = Svg("castleFlag", 90, 70, (0.05, 0.2))
    s.shape(rect(2, 4, 6, 64, 2), "#7a4a24", ow=2, flat=True)
    s.shape(smooth([(8, 8), (50, 2), (86, 14), (60, 30), (84, 46), (40, 44), (8, 48)], tension=0.6), "#3f6fd0", ow=2.5, k=3, hl=1.5)
    s.fill(rounded_star(38, 25, 11, 5), "#f5b72c")
    return s


def castle_badge():
    s = Svg("castleBadge", 56, 60)
    s.shape(smooth([(6, 6), (50, 6), (50, 30), (28, 56), (6, 30)], tension=0.5), "#3f6fd0", ow=3, k=3, hl=1.5)
    s.shape(smooth([(12, 11), (44, 11), (44, 29), (28, 49), (12, 29)], tension=0.5), "#2a4a9e", ow=0, flat=True)
    return s


# --- HUD ---------------------------------------------------------------------------------------------------
def pause_button():
    s = Svg("btnPause", 80, 80)
    face = "#f0a032"
    s.shape(ellipse(40, 44, 34), darker(face, 0.45), ow=OUTLINE_LARGE, flat=True)
    s.shape(ellipse(40, 38, 34), face, ow=OUTLINE_LARGE, k=5, hl=3)
    for x in (29, 45):
        s.shape(rect(x, 24, 9, 28, 3), "#fff7e0", ow=2.5, flat=True)
    return s


def hud_enemy():
    s = Svg("hudEnemy", 56, 56)
    s.shape(smooth([(10, 22), (28, 8), (46, 22), (44, 40), (28, 50), (12, 40)], tension=0.6), "#7fb347", ow=3, k=3, hl=1.5)
    s.shape(poly([(12, 24), (2, 8), (20, 18)]), "#7fb347", ow=2.5, flat=True)
    s.shape(poly([(44, 24), (54, 8), (36, 18)]), "#7fb347", ow=2.5, flat=True)
    for x in (20, 36):
        s.fill(ellipse(x, 28, 5, 4), "#ff5a3c")
    s.stroke("M20 40Q28 44 36 40", INK, 2.5)
    return s


# --- Crossbow ---------------------------------------------------------------------------------------------------
BOW_LOOK = {
    # skin: (wood, metal, gem)
    1: ("#b8783f", "#8a8278", None),
    2: ("#a0602e", "#aaa49a", "#9be05a"),
    3: ("#7a4a24", "#8a96a4", "#7fd0ff"),
    4: ("#5a3a4a", "#b0b8c8", "#e08cff"),
    5: ("#3a2a3a", "#f5b72c", "#ff5a3c"),
}


def mount(key, wood, metal, rings):
    s = Svg(key, 90, 90)
    s.shape(ellipse(45, 45, 40), metal, ow=3.5, k=6, hl=3)
    s.shape(ellipse(45, 45, 30), wood, ow=3, k=5, hl=2.5)
    for i in range(rings):
        s.shape(ellipse(45, 45, 22 - i * 7), lighter(metal, 0.2 + 0.15 * i), ow=2, flat=True)
    for a in range(0, 360, 45):
        r = math.radians(a)
        s.fill(ellipse(45 + math.cos(r) * 35, 45 + math.sin(r) * 35, 2.5), INK)
    return s


def bow_stock(n):
    wood, metal, gem = BOW_LOOK[n]
    p = Part(f"bowStock{n}", 130, 40, 36, 20)
    p.shape(smooth([(-34, -6), (60, -7), (88, -4), (88, 5), (60, 7), (-34, 8), (-30, 1)], tension=0.4), wood, ow=3, k=4, hl=2)
    p.shape(rect(40, -9, 30, 18, 3), metal, ow=2.5, k=3, hl=1.5)
    if gem:
        p.shape(ellipse(55, 0, 4.5), gem, ow=2, k=1.5, hl=1)
    return p


def bow_limb(n):
    wood, metal, gem = BOW_LOOK[n]
    p = Part(f"bowLimb{n}", 60, 150, 16, 75)
    col = metal if n >= 3 else wood
    p.shape(smooth([(-4, -70), (14, -40), (20, 0), (14, 40), (-4, 70), (4, 70), (26, 40), (32, 0), (26, -40), (4, -70)],
                   tension=0.6), col, ow=3, k=4, hl=2)
    for y in (-70, 70):
        p.shape(ellipse(0, y, 5), gem or metal, ow=2, flat=True)
    return p


def bow_string():
    p = Part("bowString", 12, 150, 6, 75)
    p.stroke("M0 -70L0 70", "#f4ead0", 2.2)
    return p


def arrow(key, shaft, head, fletch, length=70):
    s = Svg(key, length + 16, 22, (0.25, 0.5))
    s.shape(rect(4, 9, length - 14, 4, 1.5), shaft, ow=2, flat=True)
    s.shape(poly([(length - 12, 4), (length + 10, 11), (length - 12, 18)]), head, ow=2, k=2, hl=1)
    s.shape(poly([(2, 3), (16, 9), (16, 13), (2, 19), (8, 11)]), fletch, ow=2, flat=True)
    return s


ARROWS = {
    "arrow": ("#b8783f", "#aaa49a", "#f4f6f8"),
    "arrow2": ("#a0602e", "#d6dde4", "#9be05a"),
    "arrow3": ("#7a4a24", "#8fd0ff", "#4aa8e0"),
    "arrow4": ("#5a3a4a", "#e0c8ff", "#9a62d3"),
    "arrow5": ("#3a2a3a", "#ffe38a", "#ff5a3c"),
}


def build():
    for s in (sky(), mountains(), windmill(), windmill_sails(), treeline(), ground(), firefly()):
        write(s, SCENE)
    for s in (castle(), castle_flag(), castle_badge()):
        write(s, SCENE)
    for s in (pause_button(), hud_enemy()):
        write(s, HUD)
    write(mount("armBase", "#8a5a30", "#8a8278", 0), BOW)
    write(mount("armBase2", "#6b4020", "#aaa49a", 1), BOW)
    write(mount("armBase3", "#3a2a3a", "#f5b72c", 2), BOW)
    for n in BOW_LOOK:
        write(bow_stock(n), BOW)
        write(bow_limb(n), BOW)
    write(bow_string(), BOW)
    for key, (a, b, c) in ARROWS.items():
        write(arrow(key, a, b, c), BOW)
