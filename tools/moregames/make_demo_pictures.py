#!/usr/bin/python3
"""Draws the demo content server's pictures: the more-games page (background,
close, more and start buttons, the icon frame, the installed badge) and the
icons of five made-up games, as SVG rendered to PNG with rsvg-convert.

Run: /usr/bin/python3 tools/moregames/make_demo_pictures.py
Writes tools/moregames/content/*.png (committed; the server only reads them).
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "content")
NAVY = "#1c2444"
FONT = "Noto Sans, DejaVu Sans, sans-serif"

# name, title lines, sky colours, ground colour, emblem
GAMES = [
    ("pebble_pilots", ["PEBBLE", "PILOTS"], ("#8ad8ff", "#3d9ef2"), "#55c83c", "plane"),
    ("lantern_drift", ["LANTERN", "DRIFT"], ("#2b2260", "#6a3aa8"), "#1d3b6b", "lantern"),
    ("orchard_dash", ["ORCHARD", "DASH"], ("#ffeb8a", "#f29b1a"), "#2f9a2c", "apple"),
    ("tiny_tugboat", ["TINY", "TUGBOAT"], ("#a6e8ff", "#56b4e8"), "#2468cc", "boat"),
    ("glacier_golf", ["GLACIER", "GOLF"], ("#e8f6ff", "#9fd0f0"), "#f2f5fa", "flag"),
]


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{body}</svg>')


def render(name, w, h, body):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg(w, h, body))
        src = f.name
    try:
        out = os.path.join(OUT, name + ".png")
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", out, src], check=True)
        print("wrote", os.path.relpath(out, os.path.dirname(os.path.dirname(HERE))))
    finally:
        os.unlink(src)


def gradient(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>')


def text(x, y, s, size, fill="#ffffff", weight="bold", stroke=NAVY, sw=0):
    outline = f' stroke="{stroke}" stroke-width="{sw}" paint-order="stroke"' if sw else ""
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" '
            f'font-weight="{weight}" fill="{fill}" text-anchor="middle"{outline}>{s}</text>')


def background():
    stripes = "".join(
        f'<rect x="{-400 + i * 120}" y="-100" width="50" height="1700" fill="#ffffff" '
        f'opacity="0.05" transform="rotate(20 375 667)"/>' for i in range(14))
    body = (f'<defs>{gradient("bg", "#3b5bb8", "#1b2656")}</defs>'
            f'<rect width="750" height="1334" fill="url(#bg)"/>{stripes}'
            f'<rect x="40" y="60" width="670" height="150" rx="36" fill="#0e1636" opacity="0.55"/>'
            + text(375, 165, "MORE GAMES", 76, sw=8) +
            text(375, 250, "from the Vondrel studio", 34, fill="#cfe0ff", weight="normal"))
    render("bg_more_games", 750, 1334, body)


def round_button(name, size, ramp, glyph):
    top, bottom = ramp
    body = (f'<defs>{gradient("b", top, bottom)}</defs>'
            f'<circle cx="{size / 2}" cy="{size / 2 + 4}" r="{size / 2 - 6}" fill="{NAVY}"/>'
            f'<circle cx="{size / 2}" cy="{size / 2}" r="{size / 2 - 8}" fill="url(#b)" '
            f'stroke="{NAVY}" stroke-width="6"/>{glyph}')
    render(name, size, size, body)


def pill_button(name, w, h, ramp, caption):
    top, bottom = ramp
    body = (f'<defs>{gradient("b", top, bottom)}</defs>'
            f'<rect x="4" y="10" width="{w - 8}" height="{h - 14}" rx="{(h - 14) / 2}" fill="{NAVY}"/>'
            f'<rect x="6" y="4" width="{w - 12}" height="{h - 16}" rx="{(h - 16) / 2}" '
            f'fill="url(#b)" stroke="{NAVY}" stroke-width="6"/>'
            + text(w / 2, h / 2 + 10, caption, 40, sw=6))
    render(name, w, h, body)


def frame():
    body = ('<rect x="6" y="6" width="248" height="248" rx="44" fill="#0e1636" opacity="0.6"/>'
            '<rect x="12" y="12" width="236" height="236" rx="40" fill="none" stroke="#ffd23c" '
            'stroke-width="10"/>')
    render("icon_frame", 260, 260, body)


def badge():
    body = (f'<circle cx="48" cy="48" r="42" fill="#55c83c" stroke="{NAVY}" stroke-width="6"/>'
            f'<path d="M26 50 L42 66 L72 32" fill="none" stroke="#ffffff" stroke-width="12" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')
    render("got_it", 96, 96, body)


def emblem(kind):
    if kind == "plane":
        return ('<path d="M60 96 L150 84 L176 60 L188 64 L174 88 L196 92 L196 102 L174 104 '
                'L188 128 L176 132 L150 110 L60 104 Z" fill="#ffffff" stroke="#1c2444" '
                'stroke-width="5"/><circle cx="70" cy="150" r="14" fill="#a4aec0"/>'
                '<circle cx="150" cy="160" r="10" fill="#a4aec0"/>')
    if kind == "lantern":
        return ('<rect x="86" y="60" width="48" height="10" fill="#1c2444"/>'
                '<path d="M80 72 Q110 50 140 72 L146 132 Q110 150 74 132 Z" fill="#ffc934" '
                'stroke="#1c2444" stroke-width="5"/><circle cx="110" cy="102" r="16" '
                'fill="#fff2a0"/><circle cx="40" cy="60" r="4" fill="#ffffff"/>'
                '<circle cx="180" cy="40" r="3" fill="#ffffff"/>')
    if kind == "apple":
        return ('<path d="M110 76 C80 56 52 80 58 112 C64 146 92 158 110 146 C128 158 156 146 '
                '162 112 C168 80 140 56 110 76 Z" fill="#f2554a" stroke="#1c2444" '
                'stroke-width="5"/><path d="M110 76 Q114 56 128 48" stroke="#1c2444" '
                'stroke-width="6" fill="none"/><ellipse cx="134" cy="58" rx="14" ry="7" '
                'fill="#55c83c" stroke="#1c2444" stroke-width="4"/>')
    if kind == "boat":
        return ('<path d="M48 118 L172 118 L156 146 L64 146 Z" fill="#f2554a" stroke="#1c2444" '
                'stroke-width="5"/><rect x="86" y="86" width="52" height="32" fill="#ffffff" '
                'stroke="#1c2444" stroke-width="5"/><rect x="118" y="62" width="16" height="26" '
                'fill="#ffc934" stroke="#1c2444" stroke-width="5"/>')
    return ('<path d="M40 150 Q110 110 180 150 Z" fill="#ffffff" stroke="#1c2444" '
            'stroke-width="5"/><rect x="108" y="54" width="6" height="84" fill="#1c2444"/>'
            '<path d="M114 56 L154 70 L114 84 Z" fill="#f2554a" stroke="#1c2444" '
            'stroke-width="4"/><circle cx="80" cy="140" r="8" fill="#ffffff" stroke="#1c2444" '
            'stroke-width="3"/>')


def game_icon(name, lines, sky, ground, kind):
    title = "".join(text(110, 184 + 26 * i, line, 24, sw=5) for i, line in enumerate(lines))
    body = (f'<defs>{gradient("s", sky[0], sky[1])}<clipPath id="c"><rect width="220" '
            f'height="220" rx="36"/></clipPath></defs><g clip-path="url(#c)">'
            f'<rect width="220" height="220" fill="url(#s)"/>'
            f'<rect y="150" width="220" height="70" fill="{ground}"/>'
            f'{emblem(kind)}<rect y="160" width="220" height="60" fill="#0e1636" opacity="0.45"/>'
            f'{title}</g>')
    render(name, 220, 220, body)


def main():
    os.makedirs(OUT, exist_ok=True)
    background()
    round_button("btn_x", 110, ("#ff9c8a", "#cc3035"),
                 '<path d="M36 36 L74 74 M74 36 L36 74" stroke="#ffffff" stroke-width="14" '
                 'stroke-linecap="round"/>')
    pill_button("btn_more", 260, 110, ("#8ad8ff", "#2468cc"), "MORE")
    pill_button("btn_start", 260, 110, ("#a6f26e", "#2f9a2c"), "START")
    frame()
    badge()
    for game in GAMES:
        game_icon(*game)
    return 0


if __name__ == "__main__":
    sys.exit(main())
