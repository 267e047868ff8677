#!/usr/bin/python3
"""Writes the UI sprite set: every sprite as an SVG under tools/sprites/svg/,
rendered with rsvg-convert to assets/Sprites/<name>.png, a <name>.slice.json
next to each sliceable sprite, the sprite list in tools/sprites/README.md and
a contact sheet of all of them in docs/sprites.png.

    /usr/bin/python3 tools/sprites/make_sprites.py [--only SUBSTRING]

Needs rsvg-convert (scripts/install-tools)."""

import argparse
import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SVG_DIR = os.path.join(HERE, "svg")
OUT_DIR = os.path.join(ROOT, "assets", "Sprites")
SHEET = os.path.join(ROOT, "docs", "sprites.png")
README = os.path.join(HERE, "README.md")

sys.path.insert(0, HERE)
import pngcheck       # noqa: E402
import ui_pieces      # noqa: E402
import icons          # noqa: E402
import game_pieces    # noqa: E402
import menu_pieces    # noqa: E402
import stage_banners  # noqa: E402

SPRITES = (ui_pieces.SPRITES + icons.SPRITES + game_pieces.SPRITES + menu_pieces.SPRITES +
           stage_banners.SPRITES)


def render(svg_path, png_path, w, h):
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", png_path, svg_path],
                   check=True)


def png_size(png_path):
    with open(png_path, "rb") as fp:
        head = fp.read(24)
    return struct.unpack(">II", head[16:24])


def write_sprite(s):
    svg_path = os.path.join(SVG_DIR, s.name + ".svg")
    os.makedirs(os.path.dirname(svg_path), exist_ok=True)
    with open(svg_path, "w", encoding="utf-8") as fp:
        fp.write(s.svg())
    png_path = os.path.join(OUT_DIR, s.name + ".png")
    render(svg_path, png_path, s.w, s.h)
    if png_size(png_path) != (s.w, s.h):
        raise SystemExit(f"{s.name}: rendered {png_size(png_path)}, expected {(s.w, s.h)}")
    slice_path = os.path.join(OUT_DIR, s.name + ".slice.json")
    if s.border:
        l, b, r, t = s.border
        if l + r > s.w or b + t > s.h:
            raise SystemExit(f"{s.name}: slice borders {s.border} do not fit {s.w}x{s.h}")
        with open(slice_path, "w", encoding="utf-8") as fp:
            fp.write(json.dumps({"border": s.border}) + "\n")
    elif os.path.exists(slice_path):
        os.remove(slice_path)
    return [f"{s.name}: {p}" for p in pngcheck.problems(png_path, s.border, s.bleed)]


def remove_stale():
    """Drops outputs of sprites that are no longer in the list."""
    wanted = {s.name for s in SPRITES}
    for base, ext in ((OUT_DIR, (".png", ".slice.json")), (SVG_DIR, (".svg",))):
        for dirpath, _, files in os.walk(base):
            for fn in files:
                for e in ext:
                    if fn.endswith(e):
                        name = os.path.relpath(os.path.join(dirpath, fn[:-len(e)]), base)
                        if name not in wanted:
                            os.remove(os.path.join(dirpath, fn))


def contact_sheet(sprites, out_png, width, cols=10, cell=150, label=26):
    """All sprites on one sheet, each scaled to fit its cell, with its name."""
    rows = (len(sprites) + cols - 1) // cols
    W, H = cols * cell, rows * (cell + label) + 8
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" '
             f'xmlns:xlink="http://www.w3.org/1999/xlink" width="{W}" height="{H}">',
             f'<rect width="{W}" height="{H}" fill="#3f4f73"/>']
    for i, s in enumerate(sprites):
        cx, cy = (i % cols) * cell, (i // cols) * (cell + label) + 4
        parts.append(f'<rect x="{cx + 3}" y="{cy}" width="{cell - 6}" height="{cell + label - 4}" '
                     f'rx="8" fill="#5a6d96"/>')
        box = cell - 16
        k = min(1.0, box / s.w, box / s.h)
        w, h = s.w * k, s.h * k
        with open(os.path.join(OUT_DIR, s.name + ".png"), "rb") as fp:
            data = base64.b64encode(fp.read()).decode("ascii")
        parts.append(f'<image x="{cx + (cell - w) / 2:.1f}" y="{cy + 8 + (box - h) / 2:.1f}" '
                     f'width="{w:.1f}" height="{h:.1f}" preserveAspectRatio="none" '
                     f'xlink:href="data:image/png;base64,{data}"/>')
        short = s.name.split("/", 1)[1]
        parts.append(f'<text x="{cx + cell / 2}" y="{cy + cell + 6}" font-family="DejaVu Sans" '
                     f'font-size="12" fill="#ffffff" text-anchor="middle">{short}</text>')
        parts.append(f'<text x="{cx + cell / 2}" y="{cy + cell + 19}" font-family="DejaVu Sans" '
                     f'font-size="10" fill="#c9d4ea" text-anchor="middle">{s.w}x{s.h}</text>')
    parts.append("</svg>\n")
    with tempfile.TemporaryDirectory() as tmp:
        svg = os.path.join(tmp, "sheet.svg")
        with open(svg, "w", encoding="utf-8") as fp:
            fp.write("".join(parts))
        os.makedirs(os.path.dirname(out_png), exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(width), "-o", out_png, svg], check=True)


README_HEAD = """# UI sprites

Generated by `make_sprites.py` (run with `/usr/bin/python3
tools/sprites/make_sprites.py`; needs `rsvg-convert` from `librsvg2-bin`,
installed by `scripts/install-tools`). The script writes each sprite as an SVG
into `svg/` and renders it to `assets/Sprites/<name>.png`; the resource path is
`Sprites/<name>` (no extension). Do not edit the PNGs or SVGs by hand: change
the script and run it again. `docs/sprites.png` is the contact sheet of the
whole set.

## Style

- The UI is laid out on a 750 x 1334 canvas; sprites are drawn 1:1 for it.
- One dark navy outline (`#1c2444`, 6 px on a 128 px icon) around every
  shape, with a soft drop shadow 4 px below.
- Colours are lit from the top: each colour ramp goes light, mid, dark, with
  a darker lip along the bottom of buttons and tiles and a white gloss band
  across their top.
- Buttons: green confirms, blue is neutral, red declines or closes, grey is
  disabled or secondary, yellow pays. Panels are dark blue with a pale inner
  rim, so white labels read on them and grey labels read as "not yet".
- Glyph icons (arrows, pause, play, gear, ...) are white with the outline, to
  sit on the round button backings `UI/btn_round_*` (draw the glyph at about
  70 px on a 128 px backing, 7 px above its centre). Item icons (coin, gem,
  star, trophy, ...) carry their own colours.
- No sprite contains text: every label is a localised text on top.

## 9-slice borders

Sliceable sprites have `assets/Sprites/<name>.slice.json` next to the PNG:
`{"border": [left, bottom, right, top]}` in pixels of the PNG. A border of 0
on both sides of an axis means: do not stretch that axis (the middle slice is
the whole height or width).

## Sprites

| Resource path | Size (px) | Slice [l, b, r, t] | What it is |
|---|---|---|---|
"""


def write_readme():
    rows = []
    for s in SPRITES:
        border = f"{s.border}" if s.border else ""
        rows.append(f"| `Sprites/{s.name}` | {s.w} x {s.h} | {border} | {s.note} |")
    with open(README, "w", encoding="utf-8") as fp:
        fp.write(README_HEAD + "\n".join(rows) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", help="render only sprites whose name contains this")
    ap.add_argument("--sheet", help="also write a full-size contact sheet here")
    args = ap.parse_args()
    if not shutil.which("rsvg-convert"):
        raise SystemExit("rsvg-convert is missing: run scripts/install-tools")
    names = [s.name for s in SPRITES]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        raise SystemExit(f"duplicate sprite names: {sorted(dup)}")
    chosen = [s for s in SPRITES if not args.only or args.only in s.name]
    issues = []
    for s in chosen:
        issues += write_sprite(s)
    if issues:
        raise SystemExit("\n".join(issues))
    if args.sheet:
        contact_sheet(chosen, args.sheet, width=10 * 150)
    if not args.only:
        remove_stale()
        write_readme()
        contact_sheet(SPRITES, SHEET, width=900)
    print(f"{len(chosen)} sprites written")


if __name__ == "__main__":
    main()
