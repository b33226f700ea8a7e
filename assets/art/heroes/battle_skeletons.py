"""Skeletons of the eleven heroes (assets/skeletons/hero_<word>.json): one rig for all, posed per hero.

Animations: "stand" (looped), "attack" (event "attack"), "attack2" (event "attack2"), "skill" (event
"skill"). The battle counts a hero's attack interval from the end of its attack, so the attack is
short (0.6 s, about what the balance assumes) and its event sits where the blow lands.
"""
import json
import os

from battle_bodies import HIPJOINT, LEG_H, SCALE

U = 0.01 * SCALE  # one grid unit of the body parts, in world units

# Bones, in world units. The hip sits on the boots' soles (0) plus the leg's length.
HIP_Y = round((LEG_H - 1.5 + HIPJOINT[1]) * U, 4)
NECK_Y = round(30 * U, 4)
SHOULDER = (round(14 * U, 4), round(25 * U, 4))
HAND_Y = round(-19 * U, 4)
LEG_X, LEG_Y = round(6 * U, 4), round(-2 * U, 4)

HEROES = {
    # word: (file, style, aura colour)
    "Sylwyn": ("hero_sylwyn", "bow", "8bcf5a"),
    "Brontel": ("hero_brontel", "swing", "fff27a"),
    "Korvak": ("hero_korvak", "throw", "ffc46a"),
    "LunaraNightshade": ("hero_lunara", "cast", "ffe38a"),
    "Kenshar": ("hero_kenshar", "dual", "ff6a4a"),
    "Panda": ("hero_panda", "throw", "ff7a2a"),
    "Corsaire": ("hero_corsaire", "pistol", "f5b72c"),
    "Frostelle": ("hero_frostelle", "cast", "9fe0ff"),
    "Valorim": ("hero_valorim", "swing", "b5dc74"),
    "DemonHunter": ("hero_demonhunter", "dual", "ff5a3c"),
    "Drizka": ("hero_drizka", "cast", "8fd05a"),
}

# Rest angles: front arm, back arm, front weapon (the bow is turned upright, the others hang as drawn).
REST = {"bow": (10, -8, 80), "pistol": (8, -8, 0)}
DEFAULT_REST = (8, -8, 0)


EASE = [0.3, 0, 0.7, 1]


def _rot(keys, rest, eased=True):
    """[(time, absolute angle)] -> rotate keys relative to the rest angle."""
    return [dict({"time": round(t, 3), "angle": round(a - rest, 2)}, **({"curve": EASE} if eased else {}))
            for t, a in keys]


def _xy(keys, eased=True):
    return [dict({"time": round(t, 3), "x": round(x, 4), "y": round(y, 4)}, **({"curve": EASE} if eased else {}))
            for t, x, y in keys]


def _color(keys, rgb):
    return [{"time": round(t, 3), "color": rgb + f"{round(a * 255):02x}"} for t, a in keys]


def _attach(keys):
    return [{"time": round(t, 3), "name": n} for t, n in keys]


def stand(style, rest):
    f, b, w = rest
    d = 1.2
    # Linear keys: the idle plays on every hero all the time, and a slow breath needs no easing.
    bones = {
        "hip": {"translate": _xy([(0, 0, 0), (d / 2, 0, -0.012), (d, 0, 0)], False)},
        "head": {"rotate": _rot([(0, 0), (d / 2, 2.5), (d, 0)], 0, False)},
        "arm_f": {"rotate": _rot([(0, f), (d / 2, f + 4), (d, f)], f, False)},
        "arm_b": {"rotate": _rot([(0, b), (d / 2, b - 4), (d, b)], b, False)},
        "hand_f": {"rotate": _rot([(0, w), (d, w)], w, False)},
        "body": {"rotate": _rot([(0, 0), (d, 0)], 0, False)},
    }
    return {"duration": d, "bones": bones, "slots": {"aura": {"attachment": _attach([(0, "")])}}}


def _strike(style, rest, t_hit, d, big):
    """Arm, weapon and body keys of one blow landing at t_hit, over d seconds."""
    f, b, w = rest
    wind = t_hit * 0.55
    bones = {}
    if style in ("bow", "pistol"):
        aim = 88 if style == "bow" else 92
        bones["arm_f"] = {"rotate": _rot([(0, f), (wind, aim), (t_hit, aim), (t_hit + 0.06, aim + 10),
                                          (t_hit + 0.2, aim), (d, f)], f)}
        bones["hand_f"] = {"rotate": _rot([(0, w), (wind, 0), (d - 0.12, 0), (d, w)], w)}
        bones["body"] = {"rotate": _rot([(0, 0), (t_hit, -3), (t_hit + 0.08, 2), (d, 0)], 0)}
    elif style == "cast":
        bones["arm_f"] = {"rotate": _rot([(0, f), (wind, 75), (t_hit, 55), (t_hit + 0.15, 60), (d, f)], f)}
        bones["hand_f"] = {"rotate": _rot([(0, w), (wind, -20), (t_hit, -35), (d, w)], w)}
        bones["body"] = {"rotate": _rot([(0, 0), (wind, 4), (t_hit, -5), (d, 0)], 0)}
    else:
        end = 60 if style == "throw" else -30
        bones["arm_f"] = {"rotate": _rot([(0, f), (wind, 165), (t_hit, end), (t_hit + 0.12, end + 10), (d, f)], f)}
        bones["hand_f"] = {"rotate": _rot([(0, w), (d, w)], w)}
        bones["body"] = {"rotate": _rot([(0, 0), (wind, 7), (t_hit, -9), (d, 0)], 0)}
        if style == "dual":
            bones["arm_b"] = {"rotate": _rot([(0, b), (wind + 0.05, -150), (t_hit + 0.05, 35), (d, b)], b)}
    bones.setdefault("arm_b", {"rotate": _rot([(0, b), (t_hit, b - 12), (d, b)], b)})
    bones["head"] = {"rotate": _rot([(0, 0), (wind, 4), (t_hit, -4), (d, 0)], 0)}
    hop = 0.07 if big else 0.0
    bones["hip"] = {"translate": _xy([(0, 0, 0), (wind, 0, hop), (t_hit, 0, -0.01), (d, 0, 0)]),
                    "scale": _xy([(0, 1, 1), (wind, 0.96, 1.05), (t_hit, 1.05, 0.95), (d, 1, 1)])}
    return bones


def attack(style, rest):
    d, t = 0.6, 0.3
    return {"duration": d, "bones": _strike(style, rest, t, d, False),
            "slots": {"aura": {"attachment": _attach([(0, "")])}},
            "events": [{"name": "attack", "time": t}]}


def attack2(style, rest, rgb, word):
    # Destiny's second attack: five pulses run from 0.15 to 0.55 s after the event, so her
    # animation ends after them (its end resets the pulse counter).
    d, t = (0.9, 0.25) if word == "Corsaire" else (0.8, 0.4)
    return {"duration": d, "bones": _strike(style, rest, t, d, True),
            "slots": {"aura": {"attachment": _attach([(0, "HeroAura")]),
                               "color": _color([(0, 0), (t * 0.6, 0.85), (t + 0.1, 0.6), (d, 0)], rgb)},
                      "flash": {"attachment": _attach([(0, ""), (t - 0.02, "HeroFlash"), (t + 0.12, "")]),
                                "color": _color([(0, 1), (d, 1)], rgb)}},
            "events": [{"name": "attack2", "time": t}]}


def skill(style, rest, rgb, word):
    f, b, w = rest
    d, t = (2.3, 0.3) if word == "Corsaire" else (1.1, 0.55)
    bones = {
        "hip": {"translate": _xy([(0, 0, 0), (t * 0.5, 0, -0.03), (t, 0, 0.08), (t + 0.2, 0, 0), (d, 0, 0)])},
        "body": {"rotate": _rot([(0, 0), (t * 0.5, 5), (t, -4), (d, 0)], 0)},
        "head": {"rotate": _rot([(0, 0), (t, 6), (d, 0)], 0)},
        "arm_b": {"rotate": _rot([(0, b), (t * 0.6, -150), (d - 0.25, -150), (d, b)], b)},
    }
    if word == "Corsaire":
        # Ten volleys, 0.2 s apart: the pistol kicks with each.
        keys = [(0, f), (0.2, 92)]
        for i in range(10):
            keys += [(t + 0.2 * i, 92), (t + 0.2 * i + 0.06, 104)]
        keys += [(d, f)]
        bones["arm_f"] = {"rotate": _rot(keys, f)}
        bones["hand_f"] = {"rotate": _rot([(0, w), (d, w)], w)}
    elif style == "bow" or style == "pistol":
        bones["arm_f"] = {"rotate": _rot([(0, f), (t * 0.6, 100), (t, 92), (t + 0.1, 104), (d - 0.2, 92), (d, f)], f)}
        bones["hand_f"] = {"rotate": _rot([(0, w), (t * 0.6, 0), (d - 0.2, 0), (d, w)], w)}
    else:
        bones["arm_f"] = {"rotate": _rot([(0, f), (t * 0.6, 160), (t, 150), (d - 0.25, 150), (d, f)], f)}
        bones["hand_f"] = {"rotate": _rot([(0, w), (d, w)], w)}
    aura = [(0, 0), (t * 0.8, 1), (t + 0.15, 0.8), (d - 0.1, 0.5), (d, 0)]
    return {"duration": d, "bones": bones,
            "slots": {"aura": {"attachment": _attach([(0, "HeroAura")]), "color": _color(aura, rgb)},
                      "flash": {"attachment": _attach([(0, ""), (t - 0.04, "HeroFlash"), (t + 0.2, "")]),
                                "color": _color([(0, 1), (d, 1)], rgb)}},
            "events": [{"name": "skill", "time": t}]}


def skeleton(word, has_hair, back_item):
    name, style, rgb = HEROES[word]
    rest = REST.get(style, DEFAULT_REST)
    f, b, w = rest
    bones = [
        {"name": "root"},
        {"name": "hip", "parent": "root", "y": HIP_Y},
        {"name": "body", "parent": "hip"},
        {"name": "head", "parent": "body", "y": NECK_Y},
        {"name": "arm_b", "parent": "body", "x": -SHOULDER[0], "y": SHOULDER[1], "rotation": b},
        {"name": "hand_b", "parent": "arm_b", "y": HAND_Y},
        {"name": "arm_f", "parent": "body", "x": SHOULDER[0], "y": SHOULDER[1], "rotation": f},
        {"name": "hand_f", "parent": "arm_f", "y": HAND_Y, "rotation": w},
        {"name": "leg_b", "parent": "hip", "x": -LEG_X, "y": LEG_Y},
        {"name": "leg_f", "parent": "hip", "x": LEG_X, "y": LEG_Y},
        {"name": "aura", "parent": "root", "y": 0.55},
    ]
    slots = [{"name": "aura", "bone": "aura", "color": rgb + "00"}]
    if has_hair:
        slots.append({"name": "hair", "bone": "head", "attachment": f"{word}BattleHair"})
    slots.append({"name": "arm_b", "bone": "arm_b", "attachment": f"{word}BattleArm", "color": "d8d0d0"})
    if back_item:
        slots.append({"name": "item_b", "bone": "hand_b", "attachment": back_item})
    slots += [
        {"name": "leg_b", "bone": "leg_b", "attachment": f"{word}BattleLeg", "color": "d8d0d0"},
        {"name": "leg_f", "bone": "leg_f", "attachment": f"{word}BattleLeg"},
        {"name": "body", "bone": "body", "attachment": f"{word}BattleBody"},
        {"name": "head", "bone": "head", "attachment": f"{word}BattleHead"},
        {"name": "arm_f", "bone": "arm_f", "attachment": f"{word}BattleArm"},
        {"name": "weapon", "bone": "hand_f", "attachment": f"{word}BattleWeapon"},
        {"name": "flash", "bone": "hand_f"},
    ]
    skin = {s["name"]: {s["attachment"]: {}} for s in slots if s.get("attachment")}
    skin["aura"] = {"HeroAura": {}}
    skin["flash"] = {"HeroFlash": {"y": -0.22 if style in ("bow", "pistol") else 0.32}}
    return name, {
        "name": name,
        "bones": bones,
        "slots": slots,
        "skins": {"default": skin},
        "animations": {
            "stand": stand(style, rest),
            "attack": attack(style, rest),
            "attack2": attack2(style, rest, rgb, word),
            "skill": skill(style, rest, rgb, word),
        },
    }


def build(art_dir):
    out_dir = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "skeletons"))
    os.makedirs(out_dir, exist_ok=True)
    made = []
    for word in HEROES:
        has_hair = os.path.exists(os.path.join(art_dir, f"{word}BattleHair.svg"))
        back = {"Kenshar": "KensharBattleWeapon", "DemonHunter": "DemonHunterBattleWeapon",
                "Valorim": "ValorimBattleShield"}.get(word)
        name, data = skeleton(word, has_hair, back)
        path = os.path.join(out_dir, name + ".json")
        with open(path, "w", encoding="utf-8", newline="\n") as fh:
            json.dump(data, fh, indent=1)
            fh.write("\n")
        made.append(path)
    return made
