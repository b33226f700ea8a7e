"""Battle art of the heroes: skeleton attachments, projectiles, skill effects, the item badge and the
loading backdrop. Uses the shared art kit (tools/artgen/oakart.py) and the hero drawings of
tools/artgen/heroes.py, so every hero on the castle wears the face of its head and card.

  python3 assets/art/heroes/battle_art.py      # rewrites assets/art/heroes/{battle,loading}/*.svg
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "artgen"))

from oakart import INK, Svg, darker, ellipse, f, lighter, mix, poly, rect, smooth, star, write  # noqa: E402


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
    return made


if __name__ == "__main__":
    for p in build():
        print(p)
