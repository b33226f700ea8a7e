"""What the heroes throw and call down: projectiles, skill effects and their skeletons, the glow of a
cast. Projectiles point right (+x) with their pivot at the centre; the battle turns them towards the
target. Effects are skeletons (assets/skeletons/hero_fx_*.json) with a "hit" event where they deal
their damage (Part of the battle's area effects) and an end that removes them.
"""
import json
import math
import os

from oakart import INK, Svg, darker, ellipse, f, lighter, mix, poly, rect, smooth, star

OW = 2.0


def sprite(key, w, h, pivot=None):
    return Svg(key, w, h, pivot)


# --- Glow and flash (tinted by their slot) ----------------------------------------------------------------
def aura():
    s = sprite("HeroAura", 110, 110)
    g = s.radial_gradient([(0, "#ffffff", 0.85), (0.45, "#ffffff", 0.45), (1, "#ffffff", 0)])
    s.fill(ellipse(55, 55, 55), g)
    return s


def flash():
    s = sprite("HeroFlash", 44, 44)
    g = s.radial_gradient([(0, "#ffffff", 1), (1, "#ffffff", 0)])
    s.fill(ellipse(22, 22, 18), g)
    s.fill(star(22, 22, 21, 5, points=4, rotation=0), "#ffffff")
    s.fill(star(22, 22, 13, 4, points=4, rotation=45), "#ffffff", ' fill-opacity="0.8"')
    return s


def glow(s, cx, cy, r, color, opacity=0.7):
    g = s.radial_gradient([(0, color, opacity), (1, color, 0)])
    s.fill(ellipse(cx, cy, r), g)


# --- Projectiles -------------------------------------------------------------------------------------------
def arrow(key, shaft, fletch, head, length=56, big=False):
    h = 22 if big else 14
    s = sprite(key, length + 4, h)
    y = h / 2
    if big:
        glow(s, length * 0.6, y, length * 0.45, lighter(fletch, 0.3), 0.6)
    s.line(f"M10 {y}L{length - 10} {y}", shaft, 2.6 if not big else 3.6, outline=1.2)
    s.shape(poly([(length - 14, y - (4 if not big else 6)), (length + 1, y), (length - 14, y + (4 if not big else 6))]),
            head, ow=OW * 0.8, k=1.5, hl=1)
    for dy in (-1, 1):
        s.shape(poly([(3, y + dy * (5 if not big else 8)), (14, y), (8, y), (1, y + dy * 2)]), fletch, ow=OW * 0.7,
                flat=True)
    return s


def bolt_ball(key, core, rim, r=10, spikes=0, tail=None):
    w = int(r * 4.2)
    s = sprite(key, w, int(r * 2.6))
    cy = r * 1.3
    cx = w - r * 1.4
    if tail:
        s.fill(smooth([(2, cy), (cx - r * 0.4, cy - r * 0.9), (cx, cy), (cx - r * 0.4, cy + r * 0.9)]), tail,
               ' fill-opacity="0.7"')
    glow(s, cx, cy, r * 1.3, rim, 0.6)
    if spikes:
        s.shape(star(cx, cy, r * 1.15, r * 0.6, points=spikes), rim, ow=OW * 0.8, flat=True)
    s.shape(ellipse(cx, cy, r * 0.75), core, ow=OW * 0.8, k=2, hl=1)
    s.fill(ellipse(cx - r * 0.25, cy - r * 0.25, r * 0.22), "#ffffff", ' fill-opacity="0.9"')
    return s


def javelin(key, big=False):
    L = 70 if big else 54
    s = sprite(key, L + 4, 16 if not big else 22)
    y = (16 if not big else 22) / 2
    if big:
        glow(s, L * 0.7, y, L * 0.4, "#ffc46a", 0.6)
    s.line(f"M2 {y}L{L - 12} {y}", "#6b4020", 3 if not big else 4, outline=1.2)
    s.shape(smooth([(L - 16, y - 4), (L + 2, y), (L - 16, y + 4), (L - 19, y)], tension=0.5), "#d6dde4", ow=OW * 0.8,
            k=1.5, hl=1)
    s.line(f"M{L - 21} {y - 3}L{L - 21} {y + 3}", "#e8703a", 2, outline=0.8)
    return s


def slash(key, color, big=False):
    w, h = (52, 56) if big else (36, 40)
    s = sprite(key, w, h)
    d = smooth([(w * 0.2, h * 0.08), (w * 0.95, h * 0.5), (w * 0.2, h * 0.92), (w * 0.55, h * 0.5)], tension=0.8)
    glow(s, w * 0.6, h / 2, w * 0.45, color, 0.5)
    s.shape(d, "#ffffff", ow=OW * 0.8, light="#ffffff", shade=color, k=3, hl=1)
    return s


def shard(key, big=False):
    L = 44 if not big else 60
    h = 16 if not big else 24
    s = sprite(key, L, h)
    y = h / 2
    glow(s, L * 0.55, y, L * 0.45, "#9fe0ff", 0.55)
    s.shape(poly([(2, y), (L * 0.55, y - h * 0.42), (L - 1, y), (L * 0.55, y + h * 0.42)]), "#cfeeff", ow=OW * 0.8,
            light="#ffffff", shade="#45a8e0", k=2, hl=1)
    s.stroke(f"M{L * 0.2} {y}L{L - 6} {y}", "#ffffff", 1.2)
    return s


def light_dart(key, big=False):
    L = 40 if not big else 56
    h = 18 if not big else 26
    s = sprite(key, L, h)
    y = h / 2
    glow(s, L * 0.6, y, L * 0.45, "#fff4a0", 0.7)
    s.shape(smooth([(2, y), (L * 0.6, y - h * 0.3), (L - 1, y), (L * 0.6, y + h * 0.3)], tension=0.6), "#fff8d0",
            ow=OW * 0.7, light="#ffffff", shade="#f5b72c", k=2, hl=1)
    s.shape(smooth([(L * 0.45, y), (L * 0.62, y - 4), (L * 0.8, y), (L * 0.62, y + 4)]), "#b5dc74", ow=0, flat=True)
    return s


def spinning_glaive(key, big=False):
    r = 17 if not big else 24
    s = sprite(key, r * 2 + 6, r * 2 + 6)
    c = r + 3
    glow(s, c, c, r + 2, "#ff5a3c", 0.5)
    for rot in (0, 120, 240):
        blade = smooth([(c, c - 3), (c + r * 0.75, c - r * 0.85), (c + r, c - r * 0.2), (c + 4, c)], tension=0.7)
        s.begin(f"rotate({rot} {c} {c})").shape(blade, "#dfe6ec", ow=OW * 0.8, k=2, hl=1).end()
    s.shape(ellipse(c, c, r * 0.28), "#4a2a2a", ow=OW * 0.8, flat=True)
    s.fill(ellipse(c, c, r * 0.12), "#ffd23a")
    return s


def thorn(key, big=False):
    L = 38 if not big else 54
    h = 14 if not big else 24
    s = sprite(key, L, h)
    y = h / 2
    if big:
        glow(s, L * 0.55, y, L * 0.45, "#8fd05a", 0.6)
        s.stroke(f"M4 {y}C{L * 0.3} {y - 8} {L * 0.5} {y + 8} {L * 0.8} {y}", "#3e7a22", 2.2)
    s.shape(smooth([(2, y - 2), (L - 2, y), (2, y + 2)], tension=0.3), "#7a5a3a", ow=OW * 0.7, flat=True)
    for x in (L * 0.3, L * 0.55):
        s.shape(smooth([(x, y), (x + 5, y - 5), (x + 9, y - 2)]), "#6cae3c", ow=OW * 0.5, flat=True)
    return s


def bear():
    """Korvak's bear, charging: a round brown bear leaning forward, paws out."""
    s = sprite("KorvakBear", 110, 84)
    fur, dark, muzzle = "#7a4e2e", "#4e2f1a", "#c48a6a"
    glow(s, 60, 46, 48, "#ffc46a", 0.35)
    for x in (30, 72):
        s.shape(rect(x, 56, 16, 24, 7), dark, ow=OW, flat=True)
    s.shape(smooth([(14, 52), (34, 22), (70, 16), (92, 34), (96, 58), (70, 72), (30, 70)]), fur, ow=OW,
            light="#a8744a", shade=dark, k=5, hl=2)
    for x in (42, 84):
        s.shape(rect(x, 58, 16, 24, 7), fur, ow=OW, k=2, hl=1)
    s.shape(ellipse(88, 34, 20, 18), fur, ow=OW, light="#a8744a", shade=dark, k=3, hl=1.5)
    s.shape(ellipse(80, 16, 7), fur, ow=OW, flat=True)
    s.fill(ellipse(80, 17, 3.2), muzzle)
    s.shape(ellipse(100, 40, 10, 8), muzzle, ow=OW, flat=True)
    s.fill(ellipse(106, 37, 3.2, 2.6), INK)
    s.fill(ellipse(90, 29, 2.4), INK)
    s.stroke("M96 46Q101 49 106 45", INK, 1.6)
    s.stroke("M8 40L-4 36M8 50L-6 50M10 60L-2 64", "#fff4d6", 2.4)
    return s


def cannonball():
    s = sprite("CorsaireCannonball", 34, 34)
    glow(s, 17, 17, 17, "#f5b72c", 0.5)
    s.shape(ellipse(17, 17, 10), "#3a3a44", ow=OW, light="#6a6a78", shade="#1c1c22", k=3, hl=1.5)
    s.fill(ellipse(13, 13, 3), "#ffffff", ' fill-opacity="0.6"')
    return s


def item_bolt(key, core, rim, sign):
    s = bolt_ball(key, core, rim, r=9, spikes=6, tail=rim)
    cx, cy = 9 * 4.2 - 9 * 1.4, 9 * 1.3
    if sign == "sheep":
        s.stroke(f"M{f(cx - 4)} {f(cy - 1)}c0 -5 6 -5 6 0s-5 4 -2 5", "#ffffff", 1.8)
    return s


def projectiles():
    return [
        arrow("SylwynArrow", "#dba46a", "#6cae3c", "#d6dde4"),
        arrow("SylwynArrowGold", "#f5b72c", "#ffe38a", "#fff4d6", length=64, big=True),
        arrow("SylwynPowerArrow", "#b5dc74", "#3e7a22", "#ffffff", length=84, big=True),
        bolt_ball("BrontelSpark", "#fff27a", "#9fd8f7", r=8, spikes=5),
        bolt_ball("BrontelThunderBall", "#fff27a", "#45c6ee", r=12, spikes=7, tail="#9fd8f7"),
        javelin("KorvakJavelin"),
        javelin("KorvakJavelinBig", big=True),
        bear(),
        bolt_ball("LunaraStarBolt", "#ffe38a", "#d2acf3", r=8, spikes=5, tail="#9558d0"),
        bolt_ball("LunaraStarBig", "#fff4d6", "#ffe38a", r=12, spikes=5, tail="#d2acf3"),
        slash("KensharSlash", "#ff6a4a"),
        bolt_ball("PandaFireball", "#ffd24a", "#ff7a2a", r=8, tail="#ee7d2b"),
        bolt_ball("PandaFireBig", "#ffe38a", "#ee7d2b", r=13, spikes=8, tail="#d9483b"),
        bolt_ball("CorsaireShot", "#6a6a78", "#f5b72c", r=5, tail="#fff4d6"),
        cannonball(),
        shard("FrostelleShard"),
        shard("FrostelleShardBig", big=True),
        light_dart("ValorimLight"),
        light_dart("ValorimLightBig", big=True),
        spinning_glaive("DemonGlaive"),
        spinning_glaive("DemonGlaiveBig", big=True),
        thorn("DrizkaThorn"),
        thorn("DrizkaSeedBig", big=True),
        item_bolt("HeroItemRendBolt", "#9a62d3", "#5a3490", "rend"),
        item_bolt("HeroItemFrostOrb", "#cfeeff", "#45a8e0", "frost"),
        item_bolt("HeroItemSheepOrb", "#fff7e0", "#f4c8b0", "sheep"),
    ]


# --- Effect pieces -------------------------------------------------------------------------------------------
def lightning(key, h, w=48, color="#fff27a", rim="#45c6ee"):
    """A bolt striking downwards; the pivot is where it lands."""
    s = sprite(key, w, h, (0.5, 0.04))
    cx = w / 2
    pts = [(cx - 4, 0), (cx + 8, h * 0.32), (cx - 2, h * 0.36), (cx + 10, h * 0.66), (cx, h * 0.68), (cx + 4, h),
           (cx - 10, h * 0.6), (cx - 1, h * 0.57), (cx - 12, h * 0.3), (cx - 3, h * 0.27), (cx - 12, 0)]
    glow(s, cx, h * 0.85, w * 0.5, rim, 0.7)
    s.shape(poly(pts), color, ow=OW, light="#ffffff", shade=rim, k=2, hl=1)
    return s


def ring(key, r, color, width=6):
    s = sprite(key, r * 2 + 12, r * 2 + 12)
    c = r + 6
    s.stroke(ellipse(c, c, r), INK, width + 3)
    s.stroke(ellipse(c, c, r), color, width)
    s.stroke(ellipse(c, c, r - width * 0.2), "#ffffff", 1.4, ' stroke-opacity="0.7"')
    return s


def burst(key, r, color, core="#ffffff", points=8):
    s = sprite(key, r * 2 + 8, r * 2 + 8)
    c = r + 4
    glow(s, c, c, r, color, 0.8)
    s.shape(star(c, c, r * 0.95, r * 0.45, points=points), color, ow=OW, light=lighter(color, 0.5), k=3, hl=1.5)
    s.shape(star(c, c, r * 0.55, r * 0.25, points=points, rotation=-90 + 180 / points), core, ow=0, flat=True)
    return s


def falling_star():
    s = sprite("HeroFxFallingStar", 40, 110, (0.5, 0.12))
    s.fill(smooth([(20, 4), (28, 80), (20, 98), (12, 80)]), "#d2acf3", ' fill-opacity="0.6"')
    glow(s, 20, 96, 18, "#ffe38a", 0.8)
    s.shape(star(20, 96, 13, 5.5), "#ffe38a", ow=OW, light="#ffffff", k=2, hl=1)
    return s


def claw_slash():
    s = sprite("HeroFxClaw", 120, 120)
    for i, dx in enumerate((-22, 0, 22)):
        d = smooth([(30 + dx, 12), (96 + dx, 60 - i * 2), (34 + dx, 108), (62 + dx, 60)], tension=0.8)
        s.shape(d, "#ffffff", ow=OW, light="#ffffff", shade="#ff6a4a", k=3, hl=1)
    return s


def paw():
    s = sprite("HeroFxPaw", 96, 96)
    glow(s, 48, 50, 46, "#ff7a2a", 0.7)
    s.shape(ellipse(48, 58, 28, 24), "#302a2c", ow=OW, light="#5a5052", shade="#161214", k=3, hl=1.5)
    s.shape(ellipse(48, 62, 14, 11), "#f4c8b0", ow=OW * 0.8, flat=True)
    for x, y in ((26, 34), (40, 26), (56, 26), (70, 34)):
        s.shape(ellipse(x, y, 7.5), "#302a2c", ow=OW, flat=True)
        s.fill(ellipse(x, y + 1, 3.5), "#f4c8b0")
    return s


def dizzy():
    s = sprite("HeroFxDizzy", 70, 30)
    s.stroke(ellipse(35, 15, 30, 9), "#ffe38a", 2, ' stroke-opacity="0.8"')
    for x, y in ((10, 14), (35, 6), (60, 14), (35, 24)):
        s.shape(star(x, y, 6, 2.6), "#ffe38a", ow=1.4, flat=True)
    return s


def snowflake(key="HeroFxSnowflake", r=22):
    s = sprite(key, r * 2 + 8, r * 2 + 8)
    c = r + 4
    for a in range(0, 180, 60):
        t = math.radians(a)
        d = f"M{f(c - r * math.cos(t))} {f(c - r * math.sin(t))}L{f(c + r * math.cos(t))} {f(c + r * math.sin(t))}"
        s.line(d, "#ffffff", 3, outline=1.4)
    for a in range(0, 360, 60):
        t = math.radians(a)
        x, y = c + r * 0.6 * math.cos(t), c + r * 0.6 * math.sin(t)
        for side in (-1, 1):
            u = t + side * 0.7
            s.line(f"M{f(x)} {f(y)}L{f(x + 6 * math.cos(u))} {f(y + 6 * math.sin(u))}", "#ffffff", 2, outline=1)
    return s


def ice_field():
    s = sprite("HeroFxIceField", 300, 120)
    g = s.radial_gradient([(0, "#cfeeff", 0.8), (0.7, "#9fe0ff", 0.45), (1, "#9fe0ff", 0)])
    s.fill(ellipse(150, 60, 148, 58), g)
    for x, h in ((60, 40), (100, 60), (150, 74), (200, 56), (240, 38), (125, 34), (180, 30)):
        s.shape(poly([(x - 9, 92), (x, 92 - h), (x + 9, 92)]), "#cfeeff", ow=OW, light="#ffffff", shade="#45a8e0",
                k=2, hl=1)
    return s


def dark_flame():
    s = sprite("HeroFxDarkFlame", 120, 130, (0.5, 0.1))
    glow(s, 60, 96, 58, "#ff5a3c", 0.7)
    s.shape(smooth([(20, 118), (16, 70), (34, 40), (44, 64), (52, 10), (70, 50), (84, 28), (100, 72), (102, 118)]),
            "#5a1a2a", ow=OW, light="#9c3a2a", shade="#2a0e14", k=4, hl=2)
    s.shape(smooth([(38, 116), (36, 84), (50, 66), (58, 82), (68, 56), (80, 88), (84, 116)]), "#ff5a3c", ow=OW * 0.8,
            light="#ffd23a", k=3, hl=1.5)
    return s


def roots():
    s = sprite("HeroFxRoots", 110, 90, (0.5, 0.08))
    for x, h, lean in ((30, 60, -12), (55, 82, 4), (80, 64, 14), (44, 44, -20), (68, 50, 20)):
        d = f"M{x} 84C{x + lean * 0.3} {84 - h * 0.5} {x + lean} {84 - h * 0.7} {x + lean * 0.6} {84 - h}"
        s.line(d, "#6b4020", 6, outline=1.6)
        s.shape(smooth([(x + lean * 0.6, 84 - h), (x + lean * 0.6 + 8, 80 - h), (x + lean * 0.6 + 4, 90 - h)]),
                "#6cae3c", ow=OW * 0.7, flat=True)
    s.shape(smooth([(4, 84), (55, 76), (106, 84), (55, 90)]), "#5a3a22", ow=OW, flat=True)
    return s


def splash():
    s = sprite("HeroFxSplash", 90, 60, (0.5, 0.15))
    glow(s, 45, 44, 40, "#f5b72c", 0.7)
    for a, r in ((-160, 30), (-125, 38), (-90, 44), (-55, 38), (-20, 30)):
        t = math.radians(a)
        s.line(f"M{f(45 + 8 * math.cos(t))} {f(50 + 8 * math.sin(t))}L{f(45 + r * math.cos(t))} {f(50 + r * math.sin(t))}",
               "#ffe38a", 4, outline=1.4)
    s.shape(ellipse(45, 50, 16, 7), "#ee7d2b", ow=OW, flat=True)
    return s


def heal_glow():
    s = sprite("HeroFxHeal", 80, 110, (0.5, 0.1))
    g = s.linear_gradient([(0, "#b5dc74"), (1, "#ffffff")])
    s.fill(rect(24, 8, 32, 96, 16), g, ' fill-opacity="0.45"')
    for x, y, r in ((30, 30, 6), (52, 50, 8), (36, 76, 5)):
        s.shape(rect(x - r * 0.35, y - r, r * 0.7, r * 2, 1), "#ffffff", ow=1.4, flat=True)
        s.shape(rect(x - r, y - r * 0.35, r * 2, r * 0.7, 1), "#ffffff", ow=1.4, flat=True)
    return s


def card_ready():
    """The glow round a hero card whose skill can be cast (the card's plate is 120 px)."""
    s = sprite("HeroCardReady", 136, 136)
    for w, a in ((12, 0.25), (8, 0.45), (4, 0.9)):
        s.stroke(rect(8, 8, 120, 120, 16), "#ffe38a", w, f' stroke-opacity="{a}"')
    return s


def ledge():
    """The wooden stand a hero keeps on the castle wall; its top edge is where the hero's feet are."""
    s = sprite("HeroLedge", 96, 34, (0.5, 0.82))
    wood, dark = "#b8783f", "#7a4a24"
    for x in (20, 76):
        s.shape(poly([(x - 7, 12), (x + 7, 12), (x, 32)]), "#aaa49a", ow=OW, light="#d6d1c7", shade="#6e6962", k=2, hl=1)
    s.shape(rect(4, 4, 88, 11, 3), wood, ow=OW, light="#dba46a", shade=dark, k=2.5, hl=1.2)
    for x in (12, 48, 84):
        s.fill(ellipse(x, 9.5, 1.6), "#5a3a1e")
    s.stroke("M8 7H88", "#dba46a", 1.2, ' stroke-opacity="0.8"')
    return s


def pieces():
    return [card_ready(), ledge(),
        aura(), flash(),
        lightning("HeroFxBolt", 150), lightning("HeroFxBoltBig", 240, w=72),
        ring("HeroFxRingGold", 40, "#ffe38a"), ring("HeroFxRingIce", 60, "#9fe0ff"), ring("HeroFxRingFire", 50, "#ff7a2a"),
        ring("HeroFxRingDark", 50, "#ff5a3c"), ring("HeroFxRingLeaf", 40, "#8fd05a"),
        burst("HeroFxBurstStar", 34, "#ffe38a"), burst("HeroFxBurstFire", 40, "#ff7a2a", core="#ffe38a"),
        burst("HeroFxBurstBlue", 34, "#9fd8f7"),
        falling_star(), claw_slash(), paw(), dizzy(), snowflake(), ice_field(), dark_flame(), roots(), splash(),
        heal_glow(),
    ]


# --- Effect skeletons ------------------------------------------------------------------------------------------
def _k(t, **v):
    out = {"time": round(t, 3)}
    out.update({k: round(x, 4) if isinstance(x, float) else x for k, x in v.items()})
    return out


def effect(name, parts, duration, hits):
    """parts: [(slot, sprite, bone x, y, {timelines})]; hits: times of the "hit" event."""
    bones = [{"name": "root"}]
    slots, skin, anim_bones, anim_slots = [], {}, {}, {}
    for slot, key, x, y, tl in parts:
        bones.append({"name": slot, "parent": "root", "x": x, "y": y})
        slots.append({"name": slot, "bone": slot, "attachment": key})
        skin[slot] = {key: {}}
        b = {k: v for k, v in tl.items() if k in ("rotate", "translate", "scale")}
        if b:
            anim_bones[slot] = b
        sl = {k: v for k, v in tl.items() if k in ("color", "attachment")}
        if sl:
            anim_slots[slot] = sl
    return name, {
        "name": name, "bones": bones, "slots": slots, "skins": {"default": skin},
        "animations": {"animation": {"duration": duration, "bones": anim_bones, "slots": anim_slots,
                                     "events": [{"name": "hit", "time": t} for t in hits]}},
    }


def fade(times_alpha, rgb="ffffff"):
    return [_k(t, color=rgb + f"{round(a * 255):02x}") for t, a in times_alpha]


def grow(keys):
    return [_k(t, x=s, y=s) for t, s in keys]


def effects():
    E = []
    # Dwarf: a bolt from the sky on each enemy (the damage is dealt by the hero, this is the look).
    E.append(effect("hero_fx_thunder", [
        ("ring", "HeroFxRingGold", 0, 0.05, {"scale": grow([(0, 0.3), (0.25, 1.1), (0.45, 1.3)]),
                                         "color": fade([(0, 1), (0.45, 0)])}),
        ("bolt", "HeroFxBolt", 0, 0, {"scale": [_k(0, x=1, y=0.2), _k(0.08, x=1, y=1), _k(0.4, x=0.8, y=1)],
                                  "color": fade([(0, 1), (0.3, 1), (0.45, 0)])}),
        ("flash", "HeroFxBurstBlue", 0, 0.1, {"scale": grow([(0, 0.4), (0.12, 1), (0.4, 0.6)]),
                                          "color": fade([(0, 1), (0.4, 0)])}),
    ], 0.45, [0.08]))
    # Aasimar: a star falls on each enemy.
    E.append(effect("hero_fx_starfall", [
        ("star", "HeroFxFallingStar", 0, 0, {"translate": [_k(0, x=-0.6, y=2.2), _k(0.25, x=0, y=0)],
                                         "color": fade([(0, 0.6), (0.25, 1), (0.35, 0)])}),
        ("burst", "HeroFxBurstStar", 0, 0.1, {"scale": grow([(0, 0.01), (0.25, 0.01), (0.35, 1.2), (0.6, 0.8)]),
                                          "color": fade([(0, 1), (0.35, 1), (0.6, 0)])}),
    ], 0.6, [0.25]))
    # Ukuhu: a storm of cuts at the target, four hits.
    hits = [0.1, 0.3, 0.5, 0.7]
    rot = [_k(0, angle=0.0)]
    for i, t in enumerate(hits):
        rot.append(_k(t, angle=float(-70 * (i + 1))))
    E.append(effect("hero_fx_blades", [
        ("ring", "HeroFxRingFire", 0, 0.2, {"scale": grow([(0, 0.5), (0.8, 1.4)]), "color": fade([(0, 0.8), (0.9, 0)])}),
        ("claw", "HeroFxClaw", 0, 0.4, {"rotate": rot, "scale": grow([(0, 0.6), (0.1, 1.1), (0.8, 1)]),
                                    "color": fade([(0, 1), (0.75, 1), (0.9, 0)])}),
    ], 0.9, hits))
    # Panda: a fiery paw slams down, the struck see stars.
    E.append(effect("hero_fx_pandaslam", [
        ("fire", "HeroFxBurstFire", 0, 0.2, {"scale": grow([(0, 0.01), (0.3, 0.01), (0.4, 1.3), (0.8, 1)]),
                                         "color": fade([(0, 1), (0.6, 1), (0.8, 0)])}),
        ("paw", "HeroFxPaw", 0, 0.3, {"translate": [_k(0, x=0, y=1.6), _k(0.3, x=0, y=0)],
                                  "scale": grow([(0, 1.3), (0.3, 1), (0.36, 1.15), (0.5, 1)]),
                                  "color": fade([(0, 0), (0.1, 1), (0.6, 1), (0.8, 0)])}),
        ("dizzy", "HeroFxDizzy", 0, 0.9, {"rotate": [_k(0.3, angle=0.0), _k(0.8, angle=20.0)],
                                      "color": fade([(0, 0), (0.32, 0), (0.4, 1), (0.8, 0)])}),
    ], 0.8, [0.3]))
    # Eilfyra: a frost nova over the region.
    E.append(effect("hero_fx_frostnova", [
        ("field", "HeroFxIceField", 0, 0, {"scale": grow([(0, 0.2), (0.3, 1.4), (0.9, 1.5)]),
                                       "color": fade([(0, 0.5), (0.3, 1), (0.7, 1), (0.9, 0)])}),
        ("ring", "HeroFxRingIce", 0, 0.3, {"scale": grow([(0, 0.2), (0.35, 2.2), (0.6, 2.8)]),
                                       "color": fade([(0, 1), (0.6, 0)])}),
        ("flake", "HeroFxSnowflake", 0, 0.8, {"rotate": [_k(0, angle=0.0), _k(0.9, angle=-120.0)],
                                          "scale": grow([(0, 0.3), (0.3, 1.4), (0.9, 1)]),
                                          "color": fade([(0, 1), (0.7, 1), (0.9, 0)])}),
    ], 0.9, [0.3]))
    # Demon: dark fire bursts and throws the enemies back.
    E.append(effect("hero_fx_demonburst", [
        ("ring", "HeroFxRingDark", 0, 0.2, {"scale": grow([(0, 0.3), (0.3, 1.6), (0.6, 1.9)]),
                                        "color": fade([(0, 1), (0.6, 0)])}),
        ("flame", "HeroFxDarkFlame", 0, 0, {"scale": [_k(0, x=0.4, y=0.1), _k(0.25, x=1.2, y=1.3), _k(0.7, x=1, y=0.9)],
                                        "color": fade([(0, 1), (0.5, 1), (0.75, 0)])}),
    ], 0.75, [0.25]))
    # Dyrr: roots burst out of the ground.
    E.append(effect("hero_fx_roots", [
        ("ring", "HeroFxRingLeaf", 0, 0.05, {"scale": [_k(0, x=0.3, y=0.15), _k(0.3, x=1.2, y=0.5)],
                                         "color": fade([(0, 1), (0.45, 0)])}),
        ("roots", "HeroFxRoots", 0, 0, {"scale": [_k(0, x=0.6, y=0.05), _k(0.15, x=1, y=1.15), _k(0.3, x=1, y=1)],
                                    "color": fade([(0, 1), (0.4, 1), (0.55, 0)])}),
    ], 0.55, [0.15]))
    # Destiny's second attack: shots fall from above and burst.
    E.append(effect("hero_fx_cannon", [
        ("ball", "CorsaireCannonball", 0, 0, {"translate": [_k(0, x=-0.8, y=3), _k(0.22, x=0, y=0)],
                                              "color": fade([(0, 1), (0.22, 1), (0.24, 0)])}),
        ("splash", "HeroFxSplash", 0, 0, {"scale": grow([(0, 0.01), (0.22, 0.01), (0.3, 1.1), (0.45, 0.9)]),
                                      "color": fade([(0, 1), (0.3, 1), (0.45, 0)])}),
    ], 0.45, [0.22]))
    # The thunder of item 9: a big bolt over the region.
    E.append(effect("hero_fx_bigthunder", [
        ("ring", "HeroFxRingGold", 0, 0.05, {"scale": grow([(0, 0.5), (0.3, 2.2), (0.6, 2.6)]),
                                         "color": fade([(0, 1), (0.6, 0)])}),
        ("bolt", "HeroFxBoltBig", 0, 0, {"scale": [_k(0, x=1, y=0.2), _k(0.08, x=1, y=1), _k(0.5, x=0.8, y=1)],
                                     "color": fade([(0, 1), (0.4, 1), (0.6, 0)])}),
        ("flash", "HeroFxBurstBlue", 0, 0.15, {"scale": grow([(0, 0.5), (0.12, 1.6), (0.5, 1)]),
                                           "color": fade([(0, 1), (0.5, 0)])}),
    ], 0.6, [0.08]))
    # Eladrin's heal rises over the castle.
    E.append(effect("hero_fx_heal", [
        ("glow", "HeroFxHeal", 0, 0, {"translate": [_k(0, x=0, y=0), _k(0.9, x=0, y=0.5)],
                                  "scale": grow([(0, 0.6), (0.3, 1.3), (0.9, 1.4)]),
                                  "color": fade([(0, 0), (0.2, 1), (0.9, 0)])}),
    ], 0.9, [0.2]))
    return E


def build(write, folder):
    made = [write(s, folder) for s in projectiles() + pieces()]
    out_dir = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "skeletons"))
    for name, data in effects():
        path = os.path.join(out_dir, name + ".json")
        with open(path, "w", encoding="utf-8", newline="\n") as fh:
            json.dump(data, fh, indent=1)
            fh.write("\n")
        made.append(path)
    return made
