"""Battle art: enemies, battlefield, castle, crossbow, HUD, totems, effects, projectiles, pickups and
equipment icons, plus the skeletons of the enemies, the crossbow and the animated effects.
Uses the shared art kit (tools/artgen/oakart.py).

  python3 assets/art/battle/battle_art.py     # rewrites assets/art/battle/**/*.svg and the skeletons
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "artgen"))
sys.path.insert(0, HERE)

import enemy_kinds  # noqa: E402
import enemy_skeletons  # noqa: E402
import fx_art  # noqa: E402
import item_icons  # noqa: E402
import scene_art  # noqa: E402

SKELETONS = os.path.normpath(os.path.join(HERE, "..", "..", "skeletons"))


def main():
    os.makedirs(SKELETONS, exist_ok=True)
    enemy_kinds.build()
    enemy_skeletons.build(SKELETONS)
    scene_art.build()
    fx_art.build(SKELETONS)
    item_icons.build()


if __name__ == "__main__":
    main()
