"""The menu's pictures: the backdrop behind the menu (sky, hills and the road
into the distance), the art of the shop's four gold packs, the reward popup's
light rays and the twinkle of the reward button."""

import math

from svgkit import (OUT, WHITE, GOLD, RAMPS, Sprite, f, circ, ellipse, rrect, poly, star,
                    lin, rad, shadow_filter, path, outlined, F, L, R)
from icons import coin_parts, coin_defs, glint, sparkle


# ---- the backdrop --------------------------------------------------------------

def backdrop():
    """Wide enough for a landscape screen (1800 of the canvas's 750 units): the
    menu shows its middle, the road in the centre, whatever the window's shape."""
    W, H = 1800, 1334
    cx = W / 2
    hz = 700  # the horizon, from the top
    defs = (lin("sky", [(0, "#2b4f9e"), (0.45, "#5f8fd8"), (0.8, "#f6b36c"), (1, "#ffd98a")],
                user=(0, 0, 0, hz)) +
            rad("sun", [(0, "#fff6c8"), (0.35, "#ffe08a", 0.95), (1, "#ffb45a", 0)],
                cx=cx, cy=hz - 40, r=320, user=True) +
            lin("far", [(0, "#6d7fc0"), (1, "#8a8fc4")]) +
            lin("mid", [(0, "#3f8f5a"), (1, "#2f6e48")]) +
            lin("near", [(0, "#4fae4a"), (1, "#2f7a36")], user=(0, hz, 0, H)) +
            lin("road", [(0, "#5a5f78"), (1, "#2e3248")], user=(0, hz, 0, H)) +
            lin("fade", [(0, "#0e1630", 0), (1, "#0e1630", 0.55)], user=(0, 900, 0, H)))
    parts = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
             path(circ(cx, hz - 40, 320), fill="url(#sun)"),
             path(circ(cx, hz - 40, 70), fill="#fff3c0", opacity=0.9)]
    for x, cy, s in ((-760, 300, 0.9), (-235, 260, 1.0), (225, 180, 0.8), (145, 420, 0.6),
                     (-285, 520, 0.5), (560, 330, 1.0), (780, 210, 0.7)):
        c = cx + x
        d = (ellipse(c, cy, 90 * s, 26 * s) + ellipse(c - 40 * s, cy - 14 * s, 44 * s, 30 * s) +
             ellipse(c + 30 * s, cy - 20 * s, 52 * s, 36 * s))
        parts.append(path(d, fill=WHITE, opacity=0.55))
    # far mountains (peaks every 100 to 200 units), then rolling hills
    peaks = [(-900, 140), (-800, 220), (-700, 130), (-590, 240), (-470, 150), (-375, 120),
             (-285, 210), (-205, 140), (-115, 250), (-15, 150), (65, 200), (165, 110),
             (265, 230), (375, 130), (470, 210), (580, 120), (690, 240), (800, 150), (900, 190)]
    far = [(0, hz)] + [(cx + x, hz - y) for x, y in peaks] + [(W, hz)]
    parts.append(path(poly(far), fill="url(#far)"))
    for x, y in peaks:
        if y >= 220:
            px, py = cx + x, hz - y
            cap = [(px - 22, py + 22), (px, py), (px + 22, py + 24), (px + 10, py + 18),
                   (px - 2, py + 28)]
            parts.append(path(poly(cap), fill=WHITE, opacity=0.85))
    mid = f"M0 {hz}V{hz - 70}"
    x = 0
    while x < W:
        mid += f"Q{f(x + 120)} {hz - 140 + (x // 240 % 2) * 30} {f(x + 240)} {hz - 65}"
        x += 240
    mid += f"V{hz}Z"
    parts.append(path(mid, fill="url(#mid)"))
    parts.append(f'<rect y="{hz}" width="{W}" height="{H - hz}" fill="url(#near)"/>')
    # the road runs from the bottom edge to a point on the horizon
    road = poly([(cx - 8, hz), (cx + 8, hz), (cx + 265, H), (cx - 265, H)])
    parts.append(path(road, fill="url(#road)"))
    kerb_l = poly([(cx - 8, hz), (cx - 4, hz), (cx - 235, H), (cx - 265, H)])
    kerb_r = poly([(cx + 4, hz), (cx + 8, hz), (cx + 265, H), (cx + 235, H)])
    parts.append(path(kerb_l + kerb_r, fill="#f2f2f2", opacity=0.9))
    # dashes in the middle, longer as they come near
    y = hz + 14
    while y < H:
        t = (y - hz) / (H - hz)
        length = 10 + 110 * t
        w0, w1 = 2 + 14 * t, 2 + 14 * min(1, (y + length - hz) / (H - hz))
        parts.append(path(poly([(cx - w0 / 2, y), (cx + w0 / 2, y), (cx + w1 / 2, y + length),
                                (cx - w1 / 2, y + length)]), fill="#ffd23c", opacity=0.9))
        y += length * 2.1
    # trees across the fields, small far away
    for x, y, s in ((-315, hz + 40, 0.7), (-185, hz + 20, 0.5), (185, hz + 25, 0.55),
                    (315, hz + 50, 0.8), (-345, hz + 200, 1.2), (345, hz + 230, 1.3),
                    (-560, hz + 30, 0.6), (-700, hz + 120, 0.9), (-820, hz + 40, 0.5),
                    (560, hz + 60, 0.7), (690, hz + 20, 0.5), (800, hz + 150, 1.0),
                    (-520, hz + 330, 1.5), (540, hz + 380, 1.6)):
        x += cx
        trunk = rrect(x - 5 * s, y - 10 * s, 10 * s, 30 * s, 3 * s)
        crown = ellipse(x, y - 40 * s, 34 * s, 46 * s)
        parts.append(path(trunk, fill="#6b4a2e"))
        parts.append(path(crown, fill="#2f7a36"))
        parts.append(path(ellipse(x - 10 * s, y - 52 * s, 14 * s, 18 * s), fill="#5cbf55",
                          opacity=0.8))
    # the lower part darkens so the buttons read
    parts.append(f'<rect y="900" width="{W}" height="{H - 900}" fill="url(#fade)"/>')
    return defs, "".join(parts)


# ---- gold packs ----------------------------------------------------------------

def coins(spots):
    """One outlined group per coin, back to front."""
    return [coin_parts(x, y, r) for x, y, r in spots]


def pack(groups, defs, extra=""):
    body = "".join(outlined([g]) for g in groups) + extra
    return (defs + coin_defs() + shadow_filter("ds", 256, 200),
            f'<g filter="url(#ds)">{body}</g>')


def pack_pouch():
    d = lin("pouch", [(0, "#e8b07a"), (1, "#a8683a")])
    sack = [F("M84 92Q70 120 74 150Q80 178 128 178Q176 178 182 150Q186 120 172 92Z",
              "url(#pouch)", rj=6),
            R(path("M96 104Q88 130 94 160", stroke=WHITE, sw=6, opacity=0.3))]
    neck = [F(rrect(98, 74, 60, 24, 10), "#c98a52", rj=2), L("M96 96H160", 8, "#7a4a26")]
    spill = coins([(66, 168, 18), (192, 166, 20)])
    top = coins([(128, 60, 22)])
    return pack([sack, neck] + spill + top, d, sparkle(200, 60, 12))


def pack_bag():
    d = lin("bag", [(0, "#7fc6ff"), (1, "#2468cc")])
    heap = coins([(70, 160, 22), (104, 150, 24), (150, 152, 24), (186, 160, 22),
                  (88, 126, 22), (128, 122, 24), (168, 128, 22)])
    bag = [F("M92 60Q80 80 84 100H172Q176 80 164 60Z", "url(#bag)", rj=6),
           L("M96 62H160", 8, "#183f8c")]
    crown = coins([(110, 96, 20), (148, 92, 22), (128, 70, 20)])
    return pack(heap[:4] + [bag] + heap[4:] + crown, d,
                sparkle(52, 70, 14) + sparkle(212, 96, 10))


def pack_chest():
    d = (lin("wood", [(0, "#c9864a"), (1, "#8a4e24")]) +
         lin("lid", [(0, "#dc9a5a"), (1, "#9c5a2a")]) +
         lin("band", [(0, GOLD[0]), (1, GOLD[2])]))
    box = [F(rrect(48, 104, 160, 78, 10), "url(#wood)", rj=4),
           R(path(rrect(48, 118, 160, 10, 0) + rrect(48, 160, 160, 10, 0), fill="url(#band)") +
             path(rrect(116, 116, 24, 30, 5), fill="url(#band)", stroke=OUT, sw=3))]
    pile = coins([(80, 102, 22), (120, 94, 24), (160, 100, 22), (100, 80, 20), (144, 76, 22),
                  (124, 58, 20)])
    lid = [F("M44 104Q44 30 128 30Q212 30 212 104L196 98Q194 46 128 46Q62 46 60 98Z",
             "url(#lid)", rj=4)]
    return pack(pile[:3] + [lid] + pile[3:] + [box], d,
                sparkle(40, 46, 14) + sparkle(222, 60, 16) + sparkle(204, 150, 9))


def pack_vault():
    d = (lin("steel", [(0, "#f2f5fa"), (0.5, "#b8c4d8"), (1, "#6e7b96")]) +
         lin("gem", [(0, "#b8ffd2"), (0.5, "#3fe08a"), (1, "#119a55")]))
    heap = coins([(40, 168, 22), (80, 160, 26), (128, 156, 28), (176, 160, 26), (216, 168, 22),
                  (60, 132, 24), (104, 126, 26), (152, 126, 26), (196, 132, 24),
                  (84, 98, 24), (128, 92, 26), (172, 98, 24), (106, 66, 22), (150, 66, 22)])
    crown = [F(poly([(96, 44), (110, 18), (128, 36), (146, 18), (160, 44)]), "url(#band2)", rj=6),
             R(path(circ(128, 30, 6), fill="url(#gem)", stroke=OUT, sw=3))]
    d += lin("band2", [(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[2])])
    rays = "".join(
        path(poly([(128, 100), (128 + 92 * math.cos(math.radians(a - 6)),
                                100 + 92 * math.sin(math.radians(a - 6))),
                   (128 + 92 * math.cos(math.radians(a + 6)),
                    100 + 92 * math.sin(math.radians(a + 6)))]),
             fill="#fff3a0", opacity=0.35)
        for a in range(180, 361, 30))
    body = rays + "".join(outlined([g]) for g in heap + [crown])
    body += sparkle(30, 80, 16) + sparkle(226, 70, 14) + sparkle(128, 150, 10, 0.7)
    body = f'<g transform="translate(128 96) scale(0.9) translate(-128 -104)">{body}</g>'
    return (d + coin_defs() + shadow_filter("ds", 256, 200), f'<g filter="url(#ds)">{body}</g>')


# ---- reward popup and button -------------------------------------------------------

def rays():
    n, r = 16, 250
    d = rad("glow", [(0, "#fff7c2", 0.95), (0.5, "#ffd23c", 0.45), (1, "#ffb020", 0)],
            cx=256, cy=256, r=256, user=True)
    beams = []
    for i in range(n):
        a = 360 / n * i
        p1 = (256 + r * math.cos(math.radians(a - 6)), 256 + r * math.sin(math.radians(a - 6)))
        p2 = (256 + r * math.cos(math.radians(a + 6)), 256 + r * math.sin(math.radians(a + 6)))
        beams.append(poly([(256, 256), p1, p2]))
    body = (path("".join(beams), fill="#fff1a0", opacity=0.55) +
            path(circ(256, 256, 256), fill="url(#glow)"))
    return d, body


def twinkle():
    d = rad("tw", [(0, WHITE), (0.4, "#fff2a0"), (1, "#ffd23c", 0)], user=True,
            cx=32, cy=32, r=32)
    s = 30
    shape = (f"M32 {32 - s}Q35 29 {32 + s} 32Q35 35 32 {32 + s}Q29 35 {32 - s} 32Q29 29 32 "
             f"{32 - s}Z")
    return d, path(circ(32, 32, 16), fill="url(#tw)") + path(shape, fill="#fffbe0")


SPRITES = [
    Sprite("Menu/backdrop", 1800, 1334, backdrop, bleed=True,
           note="the menu's backdrop: sky, hills and the road to the horizon"),
    Sprite("Menu/pack_gold_1", 256, 200, pack_pouch, note="shop pack 1: a pouch of gold"),
    Sprite("Menu/pack_gold_2", 256, 200, pack_bag, note="shop pack 2: a bag of gold"),
    Sprite("Menu/pack_gold_3", 256, 200, pack_chest, note="shop pack 3: a chest of gold"),
    Sprite("Menu/pack_gold_4", 256, 200, pack_vault, note="shop pack 4: a vault of gold"),
    Sprite("Menu/reward_rays", 512, 512, rays, bleed=True,
           note="light rays behind the reward popup's icon"),
    Sprite("Menu/twinkle", 64, 64, twinkle, bleed=True,
           note="one twinkle of the reward button's sparkle"),
]
