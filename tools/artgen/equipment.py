"""The equipment screens of the world map (assets/art/meta/equipment/): the hero row strip, the slot
sockets, the selection frame laid over the chosen slot or bag icon, the item information card and the
pieces of the upgrade panel's decoration (an anvil under a slowly turning ring of runes, with embers).
"""
import math

from oakart import INK, PALETTE as P, Svg, ellipse, poly, rect, rounded_star, smooth, star, write
from talents import selection_frame

FOLDER = "meta/equipment"


def row_strip():
    """equipRow: the parchment strip of one hero row, a darker band where the slots sit."""
    s = Svg("equipRow", 570, 88)
    s.shape(rect(2, 2, 566, 84, 18), P["parchment"], ow=3, light=P["cream"], shade=P["parchment_dark"], k=4, hl=2)
    s.fill(rect(214, 8, 348, 72, 14), "#c9a86e", ' fill-opacity="0.45"')
    return s


def slot_socket(key, special):
    """equipSlot / equipSlotSpecial: the carved socket of a slot; the special slot has a gold rim."""
    s = Svg(key, 100, 100)
    s.shape(rect(3, 3, 94, 94, 18), "#8a6a3a", ow=3, light="#b08a52", shade="#5e4424", k=4, hl=1.5)
    s.fill(rect(11, 11, 78, 78, 13), "#5e4424", ' fill-opacity="0.55"')
    if special:
        s.stroke(rect(7, 7, 86, 86, 15), P["gold"], 3.5)
        s.shape(rounded_star(50, 50, 14, 6, points=4, rotation=0), P["gold_light"], ow=2, k=2, hl=1)
    else:
        s.shape(ellipse(50, 50, 7), "#b08a52", ow=2, k=2, hl=1)
    return s


def info_card():
    """equipInfo: the card that holds one item's picture, name, stars and effect text."""
    s = Svg("equipInfo", 440, 500)
    s.shape(rect(3, 3, 434, 494, 22), P["cream"], ow=3.5, light="#ffffff", shade=P["parchment_dark"], k=5, hl=2)
    s.stroke(rect(13, 13, 414, 474, 16), P["gold_dark"], 2, ' stroke-opacity="0.6"')
    s.fill(rect(24, 150, 392, 3, 1.5), P["parchment_dark"])
    return s


def anvil():
    """equipAnvil: the smith's anvil at the heart of the upgrade panel."""
    s = Svg("equipAnvil", 200, 140, pivot=(0.5, 0))
    s.shape(poly([(70, 138), (130, 138), (118, 108), (82, 108)]), P["stone_dark"], ow=4)
    s.shape(poly([(86, 108), (114, 108), (110, 74), (90, 74)]), P["stone"], ow=4)
    top = smooth([(14, 46), (40, 36), (170, 36), (192, 44), (176, 58), (150, 74), (50, 74), (30, 60)])
    s.shape(top, "#8d97a6", ow=4, light="#d3dae4", shade="#5a6270", k=6, hl=2.5)
    return s


def rune_ring():
    """equipRunes: a ring of glowing runes that turns slowly behind the item."""
    s = Svg("equipRunes", 240, 240)
    s.stroke(ellipse(120, 120, 104), P["gold"], 5, ' stroke-opacity="0.75"')
    s.stroke(ellipse(120, 120, 88), P["gold_light"], 2.5, ' stroke-opacity="0.6"')
    for i in range(8):
        a = i * math.pi / 4
        x, y = 120 + 96 * math.cos(a), 120 + 96 * math.sin(a)
        s.shape(rounded_star(x, y, 11, 4.5, points=4, rotation=i * 45), P["gold_light"], ow=2, k=2, hl=1)
    return s


def ember():
    """equipEmber: one ember rising from the anvil."""
    s = Svg("equipEmber", 30, 30)
    s.fill(ellipse(15, 15, 14), s.radial_gradient([(0, "#fff2b0", 1), (0.5, "#ffb040", 0.8), (1, "#ff7020", 0)]))
    return s


def scroll_arrow(key, down):
    """equipArrowUp / equipArrowDown: the marks at the bag's edge while more rows wait beyond it; the
    shape of the panels' arrow icons, turned."""
    s = Svg(key, 60, 60)
    pts = [(30, 6), (54, 30), (40, 30), (40, 54), (20, 54), (20, 30), (6, 30)]
    if down:
        pts = [(x, 60 - y) for x, y in pts]
    s.shape(poly(pts), P["ember"], ow=3.5, light="#ffc070", shade=P["ember_dark"], k=4, hl=2)
    return s


def build():
    made = [write(row_strip(), FOLDER),
            write(slot_socket("equipSlot", False), FOLDER),
            write(slot_socket("equipSlotSpecial", True), FOLDER),
            write(selection_frame("equipSelected", 120, 120, 22), FOLDER),
            write(info_card(), FOLDER),
            write(anvil(), FOLDER),
            write(rune_ring(), FOLDER),
            write(ember(), FOLDER),
            write(scroll_arrow("equipArrowUp", False), FOLDER),
            write(scroll_arrow("equipArrowDown", True), FOLDER)]
    return made
