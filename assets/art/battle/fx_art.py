"""Effects, projectiles and pickups of the battle, and the skeletons of the crossbow and of the
animated effects (assets/skeletons/crossbow.json, EffBrontel.json, EffPanda.json, EffGlacine.json,
EffSheep.json, EffHit.json)."""
import json
import math
import os

from enemy_parts import capsule
from oakart import INK, Svg, darker, ellipse, f, lighter, mix, poly, rect, rounded_star, smooth, star, write

FX = "battle/effects"
BULLETS = "battle/bullets"
DROPS = "battle/drops"


def glow_disc(key, size, inner, outer):
    s = Svg(key, size, size)
    g = s.radial_gradient([(0, inner, 1), (0.45, outer, 0.8), (1, outer, 0)])
    s.add(f'<circle cx="{size / 2}" cy="{size / 2}" r="{size / 2}" fill="{g}"/>')
    return s


def hit_spark():
    s = Svg("effHit", 80, 80)
    s.fill(star(40, 40, 36, 12, 8), "#fff4d6", ' fill-opacity="0.9"')
    s.fill(star(40, 40, 24, 8, 8, rotation=-67.5), "#ffe38a")
    s.fill(ellipse(40, 40, 8), "#ffffff")
    return s


def lightning():
    s = Svg("effLightning", 90, 300, (0.5, 0.05))
    pts = [(52, 0), (30, 110), (56, 112), (24, 210), (48, 210), (34, 300), (70, 190), (46, 188), (74, 96), (50, 96), (70, 0)]
    s.fill(poly(pts), "#a9dcf5", ' fill-opacity="0.5"')
    s.shape(poly([(x * 0.8 + 9, y) for x, y in pts]), "#fffbe0", ow=3, flat=True)
    return s


def flame(key, base, tip):
    s = Svg(key, 120, 140, (0.5, 0.1))
    s.shape(smooth([(60, 8), (88, 50), (104, 100), (82, 132), (60, 124), (38, 132), (16, 100), (32, 50)], tension=0.8),
            base, ow=3, k=6, hl=3)
    s.shape(smooth([(60, 40), (76, 80), (80, 110), (60, 124), (40, 110), (44, 80)], tension=0.8), tip, ow=0, flat=True)
    return s


def ice_burst():
    s = Svg("effIce", 160, 160)
    for a in range(0, 360, 45):
        r = math.radians(a)
        x, y = 80 + math.cos(r) * 60, 80 + math.sin(r) * 60
        s.shape(poly([(80 + math.cos(r + 0.25) * 18, 80 + math.sin(r + 0.25) * 18), (x, y),
                      (80 + math.cos(r - 0.25) * 18, 80 + math.sin(r - 0.25) * 18)]), "#bfe8ff", ow=2.5, k=3, hl=1.5)
    s.shape(ellipse(80, 80, 22), "#e6f6ff", ow=2.5, k=3, hl=1.5)
    return s


def smoke_puff():
    s = Svg("effPuff", 120, 100)
    for x, y, r in ((38, 58, 26), (64, 42, 30), (86, 60, 24), (60, 66, 24)):
        s.shape(ellipse(x, y, r), "#f4f0f8", ow=2.5, k=4, hl=2)
    for x, y in ((30, 26), (96, 30), (100, 80)):
        s.fill(rounded_star(x, y, 8, 3.5, 4), "#ffe38a")
    return s


def stun_stars():
    s = Svg("effStunStars", 90, 40)
    s.fill(ellipse(45, 20, 40, 12), "#fff4a0", ' fill-opacity="0.25"')
    for x, y in ((14, 22), (45, 12), (76, 22)):
        s.shape(rounded_star(x, y, 9, 4), "#ffe38a", ow=2, k=2, hl=1)
    return s


def boss_ring():
    s = Svg("bossRing", 180, 60)
    s.fill(ellipse(90, 30, 86, 26), "#ff5a3c", ' fill-opacity="0.28"')
    s.stroke(smooth_ellipse(90, 30, 78, 22), "#ffb040", 5)
    s.stroke(smooth_ellipse(90, 30, 64, 16), "#ffe38a", 2.5)
    return s


def smooth_ellipse(cx, cy, rx, ry):
    return ellipse(cx, cy, rx, ry)


def orb(key, base, core):
    s = Svg(key, 40, 40)
    s.fill(ellipse(20, 20, 19), base, ' fill-opacity="0.35"')
    s.shape(ellipse(20, 20, 11), base, ow=2, k=2.5, hl=1.5)
    s.fill(ellipse(17, 17, 4.5), core)
    return s


def skull_orb():
    s = orb("bulletOrbSkull", "#9a62d3", "#f4ead0")
    s.fill(ellipse(17, 19, 2), INK)
    s.fill(ellipse(23, 19, 2), INK)
    return s


def thrown_axe():
    s = Svg("bulletAxe", 44, 44)
    s.shape(rect(19, 4, 6, 36, 2), "#7a4a24", ow=2, flat=True)
    s.shape(smooth([(24, 6), (40, 4), (42, 18), (24, 20)]), "#d6dde4", ow=2, k=2, hl=1)
    return s


def rock():
    s = Svg("bulletRock", 30, 30)
    s.shape(smooth([(6, 14), (12, 5), (24, 7), (26, 20), (14, 26)], tension=0.7), "#8a8278", ow=2, k=2.5, hl=1.5)
    return s


def spear():
    s = Svg("bulletSpear", 90, 16, (0.5, 0.5))
    s.shape(rect(2, 6, 72, 4, 1.5), "#8a5a30", ow=2, flat=True)
    s.shape(poly([(72, 2), (88, 8), (72, 14)]), "#d6dde4", ow=2, flat=True)
    return s


def enemy_arrow(key, shaft, head, fletch):
    s = Svg(key, 64, 16, (0.5, 0.5))
    s.shape(rect(4, 6, 48, 3.5, 1.2), shaft, ow=1.8, flat=True)
    s.shape(poly([(50, 2), (62, 8), (50, 14)]), head, ow=1.8, flat=True)
    s.shape(poly([(2, 2), (12, 7), (12, 9), (2, 14), (6, 8)]), fletch, ow=1.8, flat=True)
    return s


def elf_bolt():
    s = Svg("bulletElfBolt", 60, 24, (0.5, 0.5))
    s.fill(smooth([(2, 12), (30, 4), (58, 12), (30, 20)], tension=0.8), "#9fe0ff", ' fill-opacity="0.45"')
    s.shape(smooth([(14, 12), (36, 7), (56, 12), (36, 17)], tension=0.8), "#e6f6ff", ow=2, flat=True)
    return s


def drop_mp():
    s = Svg("dropMP", 48, 48)
    s.fill(ellipse(24, 24, 23), "#4aa8e0", ' fill-opacity="0.3"')
    s.shape(smooth([(24, 6), (36, 24), (32, 38), (24, 42), (16, 38), (12, 24)], tension=0.7), "#4aa8e0", ow=2.5, k=3, hl=1.5)
    s.fill(ellipse(20, 24, 3.5, 6), "#e6f6ff")
    return s


def soul_glow():
    s = Svg("soulGlow", 100, 100)
    g = s.radial_gradient([(0, "#fff4d6", 0.9), (0.55, "#e08cff", 0.55), (1, "#9a62d3", 0)])
    s.add(f'<circle cx="50" cy="50" r="50" fill="{g}"/>')
    for a in range(0, 360, 60):
        r = math.radians(a)
        s.fill(rounded_star(50 + math.cos(r) * 40, 50 + math.sin(r) * 40, 5, 2, 4), "#fff4d6")
    return s


# --- Skeletons ---------------------------------------------------------------------------------------------
EASE = [0.3, 0, 0.7, 1]


def _k(keys, kind, ease=False):
    out = []
    for k in keys:
        key = {"time": k[0], "angle": k[1]} if kind == "rotate" else {"time": k[0], "x": k[1], "y": k[2]}
        if ease:
            key["curve"] = EASE
        out.append(key)
    return out


def crossbow_skeleton():
    skins = {}
    for n in range(1, 6):
        skins[f"Bow{n}"] = {
            "stock": {"stock": {"sprite": f"bowStock{n}"}},
            "limbs": {"limbs": {"sprite": f"bowLimb{n}"}},
            "bolt": {"bolt": {"sprite": "arrow" if n == 1 else f"arrow{n}"}},
        }
    return {
        "name": "crossbow",
        "bones": [{"name": "root"}, {"name": "stock", "parent": "root", "x": -0.12},
                  {"name": "limbs", "parent": "stock", "x": 0.62},
                  {"name": "string", "parent": "limbs", "x": -0.3},
                  {"name": "bolt", "parent": "stock", "x": 0.12, "y": 0.02}],
        "slots": [{"name": "string", "bone": "string", "attachment": "string"},
                  {"name": "stock", "bone": "stock", "attachment": "stock"},
                  {"name": "bolt", "bone": "bolt", "attachment": "bolt"},
                  {"name": "limbs", "bone": "limbs", "attachment": "limbs"}],
        "skins": {"default": {"string": {"string": {"sprite": "bowString"}},
                              "stock": {"stock": {"sprite": "bowStock1"}},
                              "limbs": {"limbs": {"sprite": "bowLimb1"}},
                              "bolt": {"bolt": {"sprite": "arrow"}}}, **skins},
        "animations": {
            "idle": {"duration": 1.0, "bones": {"stock": {"translate": _k([(0, 0, 0), (0.5, 0, 0.01), (1.0, 0, 0)], "t")}}},
            "attack": {"duration": 0.4, "bones": {
                "string": {"translate": _k([(0, 0, 0), (0.2, 0, 0), (0.23, 0.26, 0), (0.36, 0.26, 0), (0.4, 0, 0)], "t")},
                "stock": {"translate": _k([(0, 0, 0), (0.2, 0, 0), (0.25, -0.06, 0), (0.4, 0, 0)], "t")}},
                "slots": {"bolt": {"attachment": [{"time": 0, "name": "bolt"}, {"time": 0.2, "name": ""},
                                                   {"time": 0.38, "name": "bolt"}]}},
                "events": [{"name": "attack", "time": 0.2}]},
        },
    }


def effect_skeleton(name, sprite, duration, event_at, grow=(0.4, 1.2), spin=0, y=0.0):
    """A one-sprite effect that grows, fades and ends; `event_at` places its keyframe event."""
    bones = {"fx": {"scale": _k([(0, grow[0], grow[0]), (duration * 0.4, grow[1], grow[1]), (duration, grow[1] * 1.05,
                                                                                               grow[1] * 1.05)], "s")}}
    if spin:
        bones["fx"]["rotate"] = _k([(0, 0), (duration, spin)], "rotate")
    anim = {"duration": duration, "bones": bones,
            "slots": {"fx": {"color": [{"time": 0, "color": "ffffffff"}, {"time": duration * 0.6, "color": "ffffffee"},
                                       {"time": duration, "color": "ffffff00"}]}}}
    if event_at is not None:
        anim["events"] = [{"name": "hit", "time": event_at}]
    return {"name": name, "bones": [{"name": "root"}, {"name": "fx", "parent": "root", "y": y}],
            "slots": [{"name": "fx", "bone": "fx", "attachment": "fx"}],
            "skins": {"default": {"fx": {"fx": {"sprite": sprite}}}}, "animations": {"animation": anim}}


def build(skeleton_dir):
    for s in (hit_spark(), lightning(), flame("effFire", "#ee7d2b", "#ffe38a"), ice_burst(), smoke_puff(), stun_stars(),
              boss_ring()):
        write(s, FX)
    bullets = [orb("bulletOrbGreen", "#6cae3c", "#e8ffb0"), orb("bulletOrbPurple", "#9a62d3", "#f4e8ff"),
               orb("bulletOrbFire", "#ee7d2b", "#ffe38a"), skull_orb(), orb("bulletOrbShadow", "#3a2a4a", "#cfa9f0"),
               orb("bulletOrbWitch", "#b5dc74", "#ffffff"), orb("bulletGhostFire", "#7fd0ff", "#e6f6ff"), thrown_axe(), rock(),
               spear(), enemy_arrow("bulletEnemyArrow", "#6b4020", "#aaa49a", "#3e7a22"),
               enemy_arrow("bulletElfArrow", "#d8b87c", "#d6dde4", "#f5b72c"), elf_bolt()]
    for s in bullets:
        write(s, BULLETS)
    for s in (drop_mp(), soul_glow()):
        write(s, DROPS)
    files = {
        "crossbow": crossbow_skeleton(),
        "EffBrontel": effect_skeleton("EffBrontel", "effLightning", 0.5, 0.05, grow=(0.9, 1.0)),
        "EffPanda": effect_skeleton("EffPanda", "effFire", 0.55, 0.1, grow=(0.5, 1.4)),
        "EffGlacine": effect_skeleton("EffGlacine", "effIce", 0.5, 0.12, grow=(0.3, 1.5), spin=30),
        "EffSheep": effect_skeleton("EffSheep", "effPuff", 0.5, None, grow=(0.4, 1.3), y=0.3),
        "EffHit": effect_skeleton("EffHit", "effHit", 0.25, None, grow=(0.3, 0.8)),
    }
    for name, data in files.items():
        with open(os.path.join(skeleton_dir, name + ".json"), "w", encoding="utf-8", newline="\n") as out:
            json.dump(data, out, indent=1)
            out.write("\n")
