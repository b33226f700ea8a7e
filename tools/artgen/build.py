"""Regenerates every generated SVG under assets/art/ (run after changing a generator; commit the result).

  python3 tools/artgen/build.py
"""
import chests
import equipment
import heroes
import icons
import map as map_art
import menu
import talents
import ui


def main():
    made = (ui.build() + heroes.build() + menu.build() + icons.build() + talents.build() + map_art.build()
            + equipment.build() + chests.build())
    print(f"artgen: wrote {len(made)} SVG files")


if __name__ == "__main__":
    main()
