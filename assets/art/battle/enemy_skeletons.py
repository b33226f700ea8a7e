"""Skeletons of the enemies (assets/skeletons/enemy<N>.json and sheep.json).

Every one has "run" (looped), "stand" (looped) and "attack" (once, event "attack" where the blow
lands or the projectile leaves). The battle counts an enemy's attack interval from the end of its
attack animation, so attacks are short. Angles follow the engine: counter-clockwise positive; with
the enemies facing left, a limb swings forward with a negative angle and the body leans forward
with a positive one.
"""
import json
import os

from enemy_kinds import BIPEDS, biped_sizes

U = 0.01  # px -> world units
EASE = [0.3, 0, 0.7, 1]


def rot(keys):
    return [{"time": round(t, 3), "angle": round(a, 2)} for t, a in keys]


def xy(keys):
    return [{"time": round(t, 3), "x": round(x, 4), "y": round(y, 4)} for t, x, y in keys]


def eased(anim):
    """Eases every key of an animation. Only the attacks get it: walks and idles loop many times a
    second across a crowd, where linear keys cost far less to sample and look the same."""
    for timelines in anim.get("bones", {}).values():
        for keys in timelines.values():
            for k in keys:
                k["curve"] = EASE
    return anim


def cycle(d, a, b, phase=0):
    """A swing between a and b over d seconds."""
    return rot([(0, a if not phase else b), (d / 2, b if not phase else a), (d, a if not phase else b)])


def bob(d, h):
    return xy([(0, 0, 0), (d / 4, 0, h), (d / 2, 0, 0), (3 * d / 4, 0, h), (d, 0, 0)])


def attack_event(t):
    return [{"name": "attack", "time": t}]


# --- Bipeds ---------------------------------------------------------------------------------------------
# Rest angle of the weapon bone (relative to the arm) and of the front arm, by attack style.
WEAPON_REST = {"melee": -135, "heavy": -150, "thrust": -100, "throw": -140, "cast": -170, "bow": 0}
ARM_REST = {"bow": -50, "cast": -20}


def biped(n):
    k = BIPEDS[n]
    z = biped_sizes(n)
    key = f"e{n}"
    style = k["style"]
    ll, th, al = z["ll"] * U, z["th"] * U, z["al"] * U
    s = z["head"] / 40
    arm_rest = ARM_REST.get(style, 0)
    bones = [
        {"name": "root"},
        {"name": "hip", "parent": "root", "y": round(ll, 4)},
        {"name": "body", "parent": "hip"},
        {"name": "head", "parent": "body", "y": round(th - 0.02, 4)},
        {"name": "back", "parent": "body", "x": round(z["tw"] * 0.45 * U, 4), "y": round(th * 0.55, 4)},
        {"name": "arm_b", "parent": "body", "x": round(z["tw"] * 0.12 * U, 4), "y": round(th * 0.86, 4), "rotation": -6},
        {"name": "hand_b", "parent": "arm_b", "y": round(-al, 4)},
        {"name": "arm_f", "parent": "body", "x": round(-z["tw"] * 0.1 * U, 4), "y": round(th * 0.86, 4),
         "rotation": arm_rest},
        {"name": "hand_f", "parent": "arm_f", "y": round(-al, 4), "rotation": WEAPON_REST[style]},
        {"name": "leg_b", "parent": "hip", "x": round(z["lw"] * 0.35 * U, 4)},
        {"name": "leg_f", "parent": "hip", "x": round(-z["lw"] * 0.35 * U, 4)},
    ]
    slots = []
    if k.get("back"):
        slots.append({"name": "back", "bone": "back", "attachment": key + "Back"})
    slots += [
        {"name": "leg_b", "bone": "leg_b", "attachment": key + "Leg", "color": "c8c0c0"},
        {"name": "arm_b", "bone": "arm_b", "attachment": key + "Arm", "color": "c8c0c0"},
    ]
    if "offhand" in k:
        slots.append({"name": "offhand", "bone": "hand_b", "attachment": key + "Offhand", "color": "d8d0d0"})
    slots += [
        {"name": "body", "bone": "body", "attachment": key + "Body"},
        {"name": "leg_f", "bone": "leg_f", "attachment": key + "Leg"},
        {"name": "head", "bone": "head", "attachment": key + "Head"},
    ]
    if "shield" in k:
        slots.append({"name": "shield", "bone": "hand_b", "attachment": key + "Shield"})
    slots += [
        {"name": "arm_f", "bone": "arm_f", "attachment": key + "Arm"},
        {"name": "weapon", "bone": "hand_f", "attachment": key + "Weapon"},
    ]
    skin = {sl["name"]: {sl["attachment"]: {}} for sl in slots}

    d = 0.6
    swing = 10 if style in ("bow", "cast") else 22
    run = {"duration": d, "bones": {
        "hip": {"translate": bob(d, 0.03 * s)},
        "body": {"rotate": rot([(0, 6), (d, 6)])},
        "leg_f": {"rotate": cycle(d, -28, 28)},
        "leg_b": {"rotate": cycle(d, 28, -28)},
        "arm_f": {"rotate": cycle(d, swing, -swing)},
        "arm_b": {"rotate": cycle(d, -25, 25)},
        "head": {"rotate": rot([(0, -4), (d / 2, 0), (d, -4)])},
    }}
    ds = 1.2
    stand = {"duration": ds, "bones": {
        "hip": {"translate": xy([(0, 0, 0), (ds / 2, 0, -0.012 * s), (ds, 0, 0)])},
        "head": {"rotate": rot([(0, 0), (ds / 2, 3), (ds, 0)])},
        "arm_f": {"rotate": rot([(0, 0), (ds / 2, -4), (ds, 0)])},
        "arm_b": {"rotate": rot([(0, 0), (ds / 2, 4), (ds, 0)])},
    }}
    da, hit = 0.6, 0.35
    bones_a = {"head": {"rotate": rot([(0, 0), (0.2, -4), (hit, 6), (da, 0)])}}
    if style in ("melee", "heavy"):
        lift = 125 if style == "melee" else 140
        bones_a["arm_f"] = {"rotate": rot([(0, 0), (0.2, 150), (hit, -70), (0.45, -60), (da, 0)])}
        bones_a["hand_f"] = {"rotate": rot([(0, 0), (0.2, lift), (hit, lift), (0.5, lift / 2), (da, 0)])}
        bones_a["body"] = {"rotate": rot([(0, 0), (0.2, -8), (hit, 12), (da, 0)])}
        if "offhand" in k:
            bones_a["arm_b"] = {"rotate": rot([(0, 0), (0.25, 140), (hit + 0.05, -60), (da, 0)])}
    elif style == "thrust":
        bones_a["arm_f"] = {"rotate": rot([(0, 0), (0.2, 30), (hit, -80), (0.45, -75), (da, 0)])}
        bones_a["hand_f"] = {"rotate": rot([(0, 0), (0.2, -30), (hit, 80), (0.45, 75), (da, 0)])}
        bones_a["hip"] = {"translate": xy([(0, 0, 0), (0.2, 0.04, 0), (hit, -0.06, 0), (da, 0, 0)])}
    elif style == "throw":
        bones_a["arm_f"] = {"rotate": rot([(0, 0), (0.22, 160), (hit, -40), (0.45, -30), (da, 0)])}
        bones_a["body"] = {"rotate": rot([(0, 0), (0.22, -10), (hit, 12), (da, 0)])}
    elif style == "cast":
        bones_a["arm_f"] = {"rotate": rot([(0, 0), (0.2, -40), (hit, -75), (0.5, -70), (da, 0)])}
        bones_a["hand_f"] = {"rotate": rot([(0, 0), (0.2, 20), (hit, 45), (da, 0)])}
        bones_a["arm_b"] = {"rotate": rot([(0, 0), (0.2, -30), (hit, -60), (da, 0)])}
        bones_a["body"] = {"rotate": rot([(0, 0), (0.2, -6), (hit, 8), (da, 0)])}
    else:  # bow
        bones_a["arm_f"] = {"rotate": rot([(0, 0), (0.15, -40), (0.4, -40), (0.5, -30), (da, 0)])}
        bones_a["arm_b"] = {"rotate": rot([(0, 0), (0.15, -80), (0.33, -70), (0.36, -20), (da, 0)])}
        bones_a["body"] = {"rotate": rot([(0, 0), (0.15, -4), (hit, -2), (da, 0)])}
    attack = eased({"duration": da, "bones": bones_a, "events": attack_event(hit)})
    return {"name": key, "bones": bones, "slots": slots, "skins": {"default": skin},
            "animations": {"run": run, "stand": stand, "attack": attack}}


# --- Other rigs -------------------------------------------------------------------------------------------
def crawler():
    key = "e17"
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": 0.3},
             {"name": "head", "parent": "body", "x": -0.44, "y": 0.0}]
    slots = []
    legs = [("lb1", -0.26, -1), ("lb2", 0.0, 1), ("lb3", 0.26, -1), ("lf1", -0.3, 1), ("lf2", -0.04, -1), ("lf3", 0.22, 1)]
    for name, x, _ in legs:
        bones.append({"name": name, "parent": "body", "x": x + (0.04 if name.startswith("lb") else 0), "y": -0.04})
    for name, _, _ in legs[:3]:
        slots.append({"name": name, "bone": name, "attachment": key + "Leg", "color": "b8b0c0"})
    slots += [{"name": "body", "bone": "body", "attachment": key + "Body"},
              {"name": "head", "bone": "head", "attachment": key + "Head"}]
    for name, _, _ in legs[3:]:
        slots.append({"name": name, "bone": name, "attachment": key + "Leg"})
    d = 0.36
    run = {"duration": d, "bones": {"body": {"translate": bob(d, 0.02)}}}
    for name, _, sign in legs:
        run["bones"][name] = {"rotate": cycle(d, 22 * sign, -22 * sign)}
    stand = {"duration": 1.0, "bones": {"body": {"translate": xy([(0, 0, 0), (0.5, 0, -0.01), (1, 0, 0)])},
                                        "head": {"rotate": rot([(0, 0), (0.5, 4), (1, 0)])}}}
    attack = {"duration": 0.5, "bones": {
        "head": {"translate": xy([(0, 0, 0), (0.18, 0.06, 0.02), (0.28, -0.14, -0.02), (0.5, 0, 0)]),
                 "rotate": rot([(0, 0), (0.18, -10), (0.28, 14), (0.5, 0)])},
        "body": {"translate": xy([(0, 0, 0), (0.18, 0.04, 0), (0.28, -0.06, 0), (0.5, 0, 0)])}},
        "events": attack_event(0.28)}
    return _file(key, bones, slots, run, stand, attack)


def scorpion():
    key = "e18"
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": 0.28},
             {"name": "head", "parent": "body", "x": -0.42, "y": 0.02},
             {"name": "claw", "parent": "head", "x": -0.1, "y": -0.04},
             {"name": "tail1", "parent": "body", "x": 0.42, "y": 0.08, "rotation": 10},
             {"name": "tail2", "parent": "tail1", "x": 0.2, "y": 0.16, "rotation": 30},
             {"name": "tail3", "parent": "tail2", "x": 0.2, "y": 0.16, "rotation": 40},
             {"name": "sting", "parent": "tail3", "x": 0.2, "y": 0.16, "rotation": 40}]
    legs = [("lb1", -0.22, -1), ("lb2", 0.02, 1), ("lb3", 0.26, -1), ("lf1", -0.26, 1), ("lf2", -0.02, -1), ("lf3", 0.22, 1)]
    for name, x, _ in legs:
        bones.append({"name": name, "parent": "body", "x": x, "y": -0.06})
    slots = [{"name": n, "bone": n, "attachment": key + "Leg", "color": "c0b0a0"} for n, _, _ in legs[:3]]
    slots += [{"name": "tail1", "bone": "tail1", "attachment": key + "Tail"},
              {"name": "tail2", "bone": "tail2", "attachment": key + "Tail"},
              {"name": "tail3", "bone": "tail3", "attachment": key + "Tail"},
              {"name": "sting", "bone": "sting", "attachment": key + "Sting"},
              {"name": "body", "bone": "body", "attachment": key + "Body"},
              {"name": "head", "bone": "head", "attachment": key + "Head"},
              {"name": "claw", "bone": "claw", "attachment": key + "Claw"}]
    slots += [{"name": n, "bone": n, "attachment": key + "Leg"} for n, _, _ in legs[3:]]
    d = 0.4
    run = {"duration": d, "bones": {"body": {"translate": bob(d, 0.015)},
                                    "tail3": {"rotate": cycle(d, -6, 6)}}}
    for name, _, sign in legs:
        run["bones"][name] = {"rotate": cycle(d, 20 * sign, -20 * sign)}
    stand = {"duration": 1.2, "bones": {"tail1": {"rotate": rot([(0, 0), (0.6, 5), (1.2, 0)])},
                                        "claw": {"rotate": rot([(0, 0), (0.6, -8), (1.2, 0)])}}}
    attack = {"duration": 0.6, "bones": {
        "tail1": {"rotate": rot([(0, 0), (0.22, -10), (0.34, 40), (0.6, 0)])},
        "tail2": {"rotate": rot([(0, 0), (0.22, -10), (0.34, 30), (0.6, 0)])},
        "tail3": {"rotate": rot([(0, 0), (0.22, -15), (0.34, 35), (0.6, 0)])},
        "claw": {"rotate": rot([(0, 0), (0.2, 20), (0.34, -20), (0.6, 0)])}},
        "events": attack_event(0.34)}
    return _file(key, bones, slots, run, stand, attack)


def ghost():
    key = "e16"
    bones = [{"name": "root"}, {"name": "hip", "parent": "root", "y": 0.5}, {"name": "body", "parent": "hip"},
             {"name": "head", "parent": "body", "y": 0.5},
             {"name": "arm_b", "parent": "body", "x": 0.08, "y": 0.4, "rotation": -10},
             {"name": "arm_f", "parent": "body", "x": -0.08, "y": 0.4, "rotation": -20},
             {"name": "chain", "parent": "arm_f", "y": -0.36}]
    slots = [{"name": "arm_b", "bone": "arm_b", "attachment": key + "Arm", "color": "b8c0d0"},
             {"name": "body", "bone": "body", "attachment": key + "Body"},
             {"name": "head", "bone": "head", "attachment": key + "Head"},
             {"name": "arm_f", "bone": "arm_f", "attachment": key + "Arm"},
             {"name": "chain", "bone": "chain", "attachment": key + "Chain"}]
    d = 1.0
    run = {"duration": d, "bones": {"hip": {"translate": xy([(0, 0, 0), (d / 2, 0, 0.06), (d, 0, 0)])},
                                    "body": {"rotate": rot([(0, 10), (d, 10)])},
                                    "arm_f": {"rotate": cycle(d, -10, 10)}, "arm_b": {"rotate": cycle(d, 10, -10)}}}
    stand = {"duration": 1.6, "bones": {"hip": {"translate": xy([(0, 0, 0), (0.8, 0, 0.05), (1.6, 0, 0)])},
                                        "head": {"rotate": rot([(0, 0), (0.8, 5), (1.6, 0)])}}}
    attack = {"duration": 0.6, "bones": {
        "arm_f": {"rotate": rot([(0, 0), (0.2, 40), (0.35, -80), (0.6, 0)])},
        "arm_b": {"rotate": rot([(0, 0), (0.2, 30), (0.35, -70), (0.6, 0)])},
        "body": {"rotate": rot([(0, 0), (0.2, -8), (0.35, 12), (0.6, 0)])}}, "events": attack_event(0.35)}
    return _file(key, bones, slots, run, stand, attack)


def dragon(n):
    key = f"e{n}"
    bones = [{"name": "root"}, {"name": "hip", "parent": "root", "y": 0.62}, {"name": "body", "parent": "hip"},
             {"name": "neck", "parent": "body", "x": -0.62, "y": 0.22},
             {"name": "head", "parent": "neck", "x": -0.22, "y": 0.56},
             {"name": "jaw", "parent": "head", "x": -0.02, "y": -0.1},
             {"name": "wing_b", "parent": "body", "x": 0.12, "y": 0.36, "rotation": 6},
             {"name": "wing_f", "parent": "body", "x": -0.04, "y": 0.32, "rotation": -4},
             {"name": "tail", "parent": "body", "x": 0.72, "y": 0.0, "rotation": -8},
             {"name": "leg_b", "parent": "hip", "x": 0.42, "y": -0.1},
             {"name": "leg_f", "parent": "hip", "x": -0.38, "y": -0.1}]
    slots = [{"name": "wing_b", "bone": "wing_b", "attachment": key + "Wing", "color": "b0a8a0"},
             {"name": "leg_b", "bone": "leg_b", "attachment": key + "Leg", "color": "c0b8b0"},
             {"name": "tail", "bone": "tail", "attachment": key + "Tail"},
             {"name": "body", "bone": "body", "attachment": key + "Body"},
             {"name": "neck", "bone": "neck", "attachment": key + "Neck"},
             {"name": "jaw", "bone": "jaw", "attachment": key + "Jaw"},
             {"name": "head", "bone": "head", "attachment": key + "Head"},
             {"name": "leg_f", "bone": "leg_f", "attachment": key + "Leg"},
             {"name": "wing_f", "bone": "wing_f", "attachment": key + "Wing"}]
    d = 0.9
    run = {"duration": d, "bones": {
        "hip": {"translate": bob(d, 0.04)}, "leg_f": {"rotate": cycle(d, -22, 22)}, "leg_b": {"rotate": cycle(d, 22, -22)},
        "wing_f": {"rotate": cycle(d, 0, 24)}, "wing_b": {"rotate": cycle(d, 0, 20)}, "tail": {"rotate": cycle(d, -6, 8)},
        "neck": {"rotate": cycle(d, 0, -6)}}}
    ds = 1.6
    stand = {"duration": ds, "bones": {
        "hip": {"translate": xy([(0, 0, 0), (ds / 2, 0, -0.02), (ds, 0, 0)])}, "wing_f": {"rotate": cycle(ds, 0, 10)},
        "wing_b": {"rotate": cycle(ds, 0, 8)}, "tail": {"rotate": cycle(ds, 0, 6)}, "head": {"rotate": cycle(ds, 0, 4)}}}
    da, hit = 0.8, 0.45
    attack = {"duration": da, "bones": {
        "neck": {"rotate": rot([(0, 0), (0.3, -20), (hit, 28), (0.6, 20), (da, 0)])},
        "head": {"rotate": rot([(0, 0), (0.3, -10), (hit, 14), (da, 0)])},
        "jaw": {"rotate": rot([(0, 0), (0.3, 28), (hit, 4), (0.55, 20), (da, 0)])},
        "wing_f": {"rotate": rot([(0, 0), (0.3, 30), (hit, -6), (da, 0)])},
        "wing_b": {"rotate": rot([(0, 0), (0.3, 26), (hit, -4), (da, 0)])},
        "body": {"rotate": rot([(0, 0), (0.3, -5), (hit, 6), (da, 0)])}}, "events": attack_event(hit)}
    return _file(key, bones, slots, run, stand, attack)


def sheep():
    key = "e29"
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": 0.3},
             {"name": "head", "parent": "body", "x": -0.34, "y": 0.1}]
    legs = [("lb1", -0.2), ("lb2", 0.22), ("lf1", -0.24), ("lf2", 0.18)]
    for name, x in legs:
        bones.append({"name": name, "parent": "body", "x": x, "y": -0.1})
    slots = [{"name": n, "bone": n, "attachment": key + "Leg", "color": "b8b0a8"} for n, _ in legs[:2]]
    slots += [{"name": "body", "bone": "body", "attachment": key + "Body"},
              {"name": "head", "bone": "head", "attachment": key + "Head"}]
    slots += [{"name": n, "bone": n, "attachment": key + "Leg"} for n, _ in legs[2:]]
    d = 0.5
    run = {"duration": d, "bones": {"body": {"translate": bob(d, 0.02)}}}
    for i, (name, _) in enumerate(legs):
        run["bones"][name] = {"rotate": cycle(d, 20 if i % 2 else -20, -20 if i % 2 else 20)}
    stand = {"duration": 1.4, "bones": {"head": {"rotate": rot([(0, 0), (0.5, 18), (0.7, 14), (0.9, 18), (1.4, 0)])}}}
    attack = {"duration": 0.5, "bones": {"head": {"rotate": rot([(0, 0), (0.2, -14), (0.3, 16), (0.5, 0)])},
                                        "body": {"translate": xy([(0, 0, 0), (0.2, 0.05, 0), (0.3, -0.06, 0), (0.5, 0, 0)])}},
              "events": attack_event(0.3)}
    return _file("sheep", bones, slots, run, stand, attack)


def _file(name, bones, slots, run, stand, attack):
    attack = eased(attack)
    skin = {sl["name"]: {sl["attachment"]: {}} for sl in slots}
    return {"name": name, "bones": bones, "slots": slots, "skins": {"default": skin},
            "animations": {"run": run, "stand": stand, "attack": attack}}


def build(out_dir):
    files = {f"enemy{n}": biped(n) for n in BIPEDS}
    files["enemy17"] = crawler()
    files["enemy18"] = scorpion()
    files["enemy16"] = ghost()
    files["enemy27"] = dragon(27)
    files["enemy28"] = dragon(28)
    files["sheep"] = sheep()
    for name, data in files.items():
        data["name"] = name
        with open(os.path.join(out_dir, name + ".json"), "w", encoding="utf-8", newline="\n") as out:
            json.dump(data, out, indent=1)
            out.write("\n")
    return sorted(files)
