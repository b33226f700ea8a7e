"""Contact sheet of sprites for looking at the art: inlines SVGs into one sheet and rasterises it with
the atlas cooker (so what you see is what the game gets).

  python3 tools/artgen/preview.py --cooker build/ci/tools/atlascook/atlascook --out /tmp/sheet.png \
      [--scale 1.5] [--bg "#3d5a3a"] assets/art/ui assets/art/heroes
"""
import argparse
import os
import re
import shutil
import subprocess
import tempfile


def collect(paths):
    files = []
    for p in paths:
        if os.path.isdir(p):
            for root, _, names in os.walk(p):
                files += [os.path.join(root, n) for n in names if n.endswith(".svg")]
        else:
            files.append(p)
    return sorted(files, key=lambda p: os.path.basename(p))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cooker", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--scale", type=float, default=1.0)
    ap.add_argument("--bg", default="#4a6b45")
    ap.add_argument("--width", type=int, default=1400)
    ap.add_argument("paths", nargs="+")
    a = ap.parse_args()

    cells, x, y, row_h = [], 10, 10, 0
    for path in collect(a.paths):
        text = open(path, encoding="utf-8").read()
        m = re.search(r'<svg[^>]*width="([\d.]+)"[^>]*height="([\d.]+)"', text)
        w, h = float(m.group(1)) * a.scale, float(m.group(2)) * a.scale
        if x + w > a.width - 10:
            x, y, row_h = 10, y + row_h + 26, 0
        inner = re.sub(r"^.*?<svg[^>]*>", "", text, flags=re.S).rsplit("</svg>", 1)[0]
        vb = f"0 0 {m.group(1)} {m.group(2)}"
        name = os.path.splitext(os.path.basename(path))[0]
        cells.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="none" stroke="#ffffff" stroke-opacity="0.15"/>'
                     f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{vb}">{inner}</svg>'
                     f'<text x="{x}" y="{y + h + 14}" font-family="DejaVu Sans" font-size="11" fill="#ffffff">{name}</text>')
        x += w + 14
        row_h = max(row_h, h)
    total_h = int(y + row_h + 30)
    sheet = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{a.width}" height="{total_h}">'
             f'<rect width="100%" height="100%" fill="{a.bg}"/>{"".join(cells)}</svg>')
    tmp = tempfile.mkdtemp()
    try:
        src = os.path.join(tmp, "sheet.svg")
        open(src, "w", encoding="utf-8").write(sheet)
        subprocess.run([a.cooker, "--out", os.path.join(tmp, "out"), "--page-size", "4096", "--exact-pages", src], check=True,
                       stdout=subprocess.DEVNULL)
        # The cooker pads the page to a power of two; the sheet sits at (2, 2).
        shutil.copy(os.path.join(tmp, "out", "atlas0.png"), a.out)
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
