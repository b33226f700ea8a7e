"""Battle art of the heroes: skeleton attachments, projectiles, skill effects, the item badge and the
loading backdrop. Uses the shared art kit (tools/artgen/oakart.py) and the hero drawings of
tools/artgen/heroes.py, so every hero on the castle wears the face of its head and card.

  python3 assets/art/heroes/battle_art.py      # rewrites assets/art/heroes/{battle,loading}/*.svg
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "artgen"))
sys.path.insert(0, HERE)

import battle_bodies  # noqa: E402
import battle_fx  # noqa: E402
import battle_skeletons  # noqa: E402
import heroes  # noqa: E402
from oakart import INK, Svg, darker, ellipse, f, lighter, mix, poly, rect, smooth, star, write  # noqa: E402

BATTLE = "heroes/battle"


# --- Heads cut from the hero drawings -----------------------------------------------------------------
class _Recorder(Svg):
    """Records the drawing one top-level call at a time (a begin ... end group counts as one), so a
    head can be rebuilt from some of the calls of a hero's drawing."""

    def __init__(self, key, w, h):
        super().__init__(key, w, h)
        self.ops, self._depth, self._open, self._start = [], 0, 0, None

    def _call(self, name, *a, **k):
        top = self._depth == 0 and self._open == 0
        if top:
            self._start = len(self.body)
        self._depth += 1
        getattr(Svg, name)(self, *a, **k)
        self._depth -= 1
        if self._depth == 0:
            if name in ("begin", "begin_clip"):
                self._open += 1
            elif name == "end":
                self._open -= 1
        if self._depth == 0 and self._open == 0 and self._start is not None:
            self.ops.append(self.body[self._start:])
            self._start = None
        return self


for _name in ("fill", "stroke", "line", "shape", "begin", "begin_clip", "end"):
    setattr(_Recorder, _name, (lambda n: lambda self, *a, **k: self._call(n, *a, **k))(_name))

# The neck base in character space: where a battle head sits on its body.
NECK = (100, 150)
HEAD_VIEW = (10, -15, 190, 162)
# Per hero: the calls that make the hair or cloak behind the body, the calls of the head (first,
# last inclusive), and the view of each in character space (x0, y0, x1, y1).
HEAD_CALLS = {
    "Sylwyn": ([10], (13, 39), None),
    "Brontel": ([], (8, 46), (10, -15, 190, 252)),
    "Korvak": ([0], (6, 41), None),
    "LunaraNightshade": ([0, 1], (8, 33), None),
    "Kenshar": ([], (10, 37), None),
    "Panda": ([], (5, 23), (10, -15, 190, 162)),
    "Corsaire": ([0], (5, 35), None),
    "Frostelle": ([0], (3, 32), None),
    "Valorim": ([0], (6, 33), None),
    "DemonHunter": ([4], (10, 31), None),
    "Drizka": ([4], (7, 41), None),
}
BACK_VIEW = (14, 20, 186, 250)
# Character units to sprite pixels: a face (92 units) about 33 px tall on a 1.25-unit hero.
HEAD_SCALE = 0.36


def _cut(word, key, calls, view):
    draw = next(d for w, d, _ in heroes.HEROES if w == word)
    rec = _Recorder(key, 1, 1)
    draw(rec, False)
    x0, y0, x1, y1 = view
    w, h = round((x1 - x0) * HEAD_SCALE), round((y1 - y0) * HEAD_SCALE)
    pivot = ((NECK[0] - x0) / (x1 - x0), (y1 - NECK[1]) / (y1 - y0))
    s = Svg(key, w, h, pivot)
    s.defs = rec.defs
    s.begin_clip(rect(0, 0, w, h))
    s.begin(f"scale({f(HEAD_SCALE)}) translate({f(-x0)} {f(-y0)})")
    for i in calls:
        s.body.extend(rec.ops[i])
    s.end().end()
    return s


def battle_heads():
    made = []
    for word, (back, (first, last), view) in HEAD_CALLS.items():
        made.append(write(_cut(word, f"{word}BattleHead", range(first, last + 1), view or HEAD_VIEW), BATTLE))
        if back:
            made.append(write(_cut(word, f"{word}BattleHair", back, BACK_VIEW), BATTLE))
    return made


# --- Loading backdrop ---------------------------------------------------------------------------------
def loading_backdrop():
    """Dusk over the oak forest with the castle on its hill; the lower band stays calm for the bar."""
    W, H = 1280, 720
    s = Svg("LoadingBackdrop", W, H)
    sky = s.linear_gradient([(0, "#2b3566"), (0.55, "#8a5a8e"), (1, "#f2a65a")])
    s.fill(rect(0, 0, W, H), sky)
    s.fill(ellipse(980, 470, 120), "#ffd98a", ' fill-opacity="0.85"')
    s.fill(ellipse(980, 470, 170), "#ffd98a", ' fill-opacity="0.25"')
    for x, y, r in ((120, 80, 3), (260, 150, 2.5), (420, 60, 3.5), (610, 120, 2.5), (760, 50, 3), (1130, 90, 3),
                    (1220, 180, 2.5), (330, 230, 2), (880, 160, 2)):
        s.shape(star(x, y, r * 2.2, r * 0.8, points=4, rotation=0), "#fff6c0", ow=0, flat=True)
    # Far hills with pointed firs, then the near hill carrying the castle.
    s.fill(smooth([(-20, 470), (150, 420), (330, 455), (520, 400), (720, 440), (900, 395), (1100, 430),
                   (1300, 400), (1300, 720), (-20, 720)]), "#5a4f7e")
    for x, h in ((60, 90), (110, 60), (420, 80), (470, 110), (640, 70), (800, 95), (1180, 85), (1230, 60)):
        s.fill(poly([(x - 22, 470), (x, 470 - h - 40), (x + 22, 470)]), "#4a416c")
    s.fill(smooth([(-20, 540), (200, 500), (420, 520), (700, 490), (980, 515), (1300, 495), (1300, 720),
                   (-20, 720)]), "#3e5a45")
    # The castle: two towers, a wall and a flag, in a warm silhouette with lit windows.
    wall = "#2f3a4a"
    s.fill(rect(150, 360, 240, 160), wall)
    for x in (120, 360):
        s.fill(rect(x, 300, 90, 220), wall)
        for i in range(4):
            s.fill(rect(x + i * 24, 284, 16, 20), wall)
        s.fill(rect(x + 36, 360, 18, 28, 9), "#ffcf6a")
    for i in range(9):
        s.fill(rect(150 + i * 27, 346, 16, 18), wall)
    s.fill(rect(245, 430, 50, 90, 25), "#1e2530")
    s.stroke("M405 300V220", "#1e2530", 5)
    s.fill(poly([(405, 222), (455, 236), (405, 252)]), "#d9483b")
    # Foreground oaks framing the scene.
    for cx, cy, r, col in ((1150, 560, 150, "#2f4a34"), (1040, 610, 110, "#355a3a"), (40, 600, 130, "#2f4a34")):
        s.fill(ellipse(cx, cy, r, r * 0.8), col)
    s.fill(smooth([(-20, 640), (300, 610), (640, 630), (980, 605), (1300, 625), (1300, 720), (-20, 720)]), "#243a2c")
    # A soft dark band under the bar.
    band = s.radial_gradient([(0, "#000000", 0.35), (1, "#000000", 0)], cx=0.5, cy=1, r=0.6)
    s.fill(rect(0, 560, W, 160), band)
    return s


def build():
    made = [write(loading_backdrop(), "heroes/loading")]
    made += battle_heads()
    made += battle_bodies.build(write, BATTLE)
    made += battle_skeletons.build(os.path.join(HERE, "battle"))
    made += battle_fx.build(write, "heroes/fx")
    return made


if __name__ == "__main__":
    for p in build():
        print(p)
