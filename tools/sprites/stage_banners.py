"""The stage select's theme pictures: one landscape per theme, a road running
into it from the bottom edge, framed with the navy outline and rounded corners."""

import math
import random

from svgkit import OUT, WHITE, Sprite, f, circ, ellipse, rrect, poly, star, lin, rad, path

W, H = 500, 250
HZ = 120  # the horizon, from the top
FRAME = rrect(4, 4, W - 8, H - 8, 26)


def road(colour_far, colour_near, edge, dashes=True):
    cx = W / 2
    parts = [path(poly([(cx - 6, HZ), (cx + 6, HZ), (cx + 120, H), (cx - 120, H)]),
                  fill="url(#road)")]
    parts.append(path(f"M{cx - 6} {HZ}L{cx - 120} {H}M{cx + 6} {HZ}L{cx + 120} {H}",
                      stroke=edge, sw=4))
    if dashes:
        for k in range(6):
            t0, t1 = (k / 6) ** 1.6, ((k + 0.45) / 6) ** 1.6
            y0, y1 = HZ + (H - HZ) * t0, HZ + (H - HZ) * t1
            parts.append(path(poly([(cx - 0.5 - 4 * t0, y0), (cx + 0.5 + 4 * t0, y0),
                                    (cx + 0.5 + 4 * t1, y1), (cx - 0.5 - 4 * t1, y1)]),
                              fill="#ffe27a"))
    defs = lin("road", [(0, colour_far), (1, colour_near)], user=(0, HZ, 0, H))
    return defs, "".join(parts)


def hills(y, amp, period, colour, seed, opacity=None):
    rnd = random.Random(seed)
    d = f"M-10 {H}V{y}"
    x = -10
    while x < W + 10:
        d += f"Q{f(x + period / 2)} {f(y - amp * (0.6 + 0.8 * rnd.random()))} {f(x + period)} {f(y)}"
        x += period
    return path(d + f"V{H}Z", fill=colour, opacity=opacity)


def peaks(base, tops, colour, cap=None):
    pts = [(-10, base)] + tops + [(W + 10, base)]
    out = path(poly(pts), fill=colour)
    if cap:
        for x, y in tops:
            if base - y > 70:
                out += path(poly([(x - 16, y + 18), (x, y), (x + 16, y + 20), (x + 6, y + 14),
                                  (x - 3, y + 22)]), fill=cap, opacity=0.9)
    return out


def tree(x, y, s, crown, trunk="#6b4424"):
    return (path(poly([(x - 3 * s, y), (x + 3 * s, y), (x + 2 * s, y - 18 * s),
                       (x - 2 * s, y - 18 * s)]), fill=trunk) +
            path(ellipse(x, y - 26 * s, 14 * s, 16 * s), fill=crown))


def palm(x, y, s):
    out = path(f"M{f(x)} {f(y)}Q{f(x + 6 * s)} {f(y - 30 * s)} {f(x + 2 * s)} {f(y - 56 * s)}",
               stroke="#7a5230", sw=5 * s)
    tx, ty = x + 2 * s, y - 56 * s
    for a in (-160, -120, -60, -20, 20):
        r = math.radians(a)
        ex, ey = tx + 34 * s * math.cos(r), ty + 30 * s * math.sin(r) + 12 * s
        mx, my = tx + 18 * s * math.cos(r), ty + 18 * s * math.sin(r) - 8 * s
        out += path(f"M{f(tx)} {f(ty)}Q{f(mx)} {f(my)} {f(ex)} {f(ey)}", stroke="#2f9a3c",
                    sw=7 * s)
    return out


def pine(x, y, s, colour="#2f6e5a", snow=WHITE):
    out = path(poly([(x - 2 * s, y), (x + 2 * s, y), (x + 2 * s, y - 8 * s), (x - 2 * s, y - 8 * s)]),
               fill="#5a3a22")
    for k, (w, top) in enumerate(((16, 34), (12, 48), (8, 60))):
        base = y - 8 * s - k * 12 * s
        out += path(poly([(x - w * s, base), (x + w * s, base), (x, y - top * s)]), fill=colour)
        out += path(poly([(x - w * s * 0.45, y - (top - 8) * s), (x + w * s * 0.45,
                                                                    y - (top - 8) * s),
                          (x, y - top * s)]), fill=snow, opacity=0.9)
    return out


def sun(x, y, r, core, glow):
    return (path(circ(x, y, r * 2.6), fill="url(#glow)") + path(circ(x, y, r), fill=core),
            rad("glow", [(0, glow, 0.8), (1, glow, 0)], cx=x, cy=y, r=r * 2.6, user=True))


def frame(defs, body):
    clip = f'<clipPath id="frame"><path d="{FRAME}"/></clipPath>'
    return (defs + clip,
            f'<g clip-path="url(#frame)">{body}</g>'
            + path(FRAME, stroke=OUT, sw=8)
            + path(rrect(12, 12, W - 24, H - 24, 20), stroke=WHITE, sw=3, opacity=0.35))


def sky(stops):
    return lin("sky", stops, user=(0, 0, 0, HZ)), f'<rect width="{W}" height="{HZ + 2}" fill="url(#sky)"/>'


def wheat_field():
    sdefs, sbody = sky([(0, "#3f78d0"), (0.7, "#8cc0f0"), (1, "#ffe3a0")])
    s, sdef = sun(390, 60, 22, "#fff3c0", "#ffd36a")
    rdefs, rbody = road("#8a8fa8", "#4a4f68", "#e8e8f0")
    body = [sbody, s, peaks(HZ, [(40, 80), (120, 95), (200, 70), (300, 92), (420, 75)],
                            "#8a98c8"),
            hills(HZ + 4, 18, 90, "#7cb342", 1),
            f'<rect y="{HZ + 4}" width="{W}" height="{H}" fill="url(#field)"/>']
    rnd = random.Random(4)
    for _ in range(70):  # ears of wheat across the field, larger nearer
        x, t = rnd.uniform(0, W), rnd.random()
        y = HZ + 10 + (H - HZ) * t
        if abs(x - W / 2) < 20 + 130 * t:
            continue
        h = 6 + 18 * t
        body.append(path(f"M{f(x)} {f(y)}L{f(x + 1)} {f(y - h)}", stroke="#c98a1e", sw=1 + t))
        body.append(path(ellipse(x + 1, y - h, 1.5 + 2.5 * t, 3 + 5 * t), fill="#ffe08a"))
    body += [rbody, tree(70, 150, 1.1, "#3f8f3a"), tree(448, 160, 1.3, "#4a9a40")]
    for x, y in ((90, 40), (250, 30)):
        body.append(path(ellipse(x, y, 34, 10) + ellipse(x + 14, y - 6, 18, 11), fill=WHITE,
                         opacity=0.8))
    defs = sdefs + sdef + rdefs + lin("field", [(0, "#f2c24e"), (1, "#d8922a")],
                                      user=(0, HZ, 0, H))
    return frame(defs, "".join(body))


def jungle():
    sdefs, sbody = sky([(0, "#2f7a6a"), (1, "#bfe8b0")])
    rdefs, rbody = road("#8a6a48", "#5a3f28", "#3f2a18", dashes=False)
    body = [sbody, hills(HZ, 40, 70, "#3f8f5a", 2), hills(HZ + 10, 24, 60, "#2f7a44", 3),
            f'<rect y="{HZ + 12}" width="{W}" height="{H}" fill="#3f9a3c"/>', rbody]
    for x, y, s in ((40, 200, 1.3), (110, 150, 0.8), (400, 150, 0.8), (465, 210, 1.4),
                    (160, 132, 0.5), (340, 132, 0.5)):
        body.append(palm(x, y, s))
    for x, y, s in ((20, 250, 1.6), (480, 250, 1.6), (90, 248, 1.0), (412, 248, 1.0)):
        body.append(path(ellipse(x, y, 34 * s, 16 * s), fill="#2f8f3a"))
    for k in range(14):  # rain
        x = 30 + k * 34
        body.append(path(f"M{x} {20 + (k * 37) % 60}l-6 22", stroke=WHITE, sw=2, opacity=0.4))
    return frame(sdefs + rdefs, "".join(body))


def railroad():
    sdefs, sbody = sky([(0, "#e07a3a"), (0.6, "#ffb46a"), (1, "#ffe3a0")])
    s, sdef = sun(250, 96, 30, "#fff0b0", "#ffc060")
    body = [sbody, s, peaks(HZ, [(60, 70), (130, 92), (380, 66), (450, 88)], "#b86a4a"),
            f'<rect y="{HZ}" width="{W}" height="{H}" fill="url(#sand)"/>']
    cx = W / 2
    # sleepers and the two rails into the distance
    for k in range(12):
        t = (k / 12) ** 1.7
        y = HZ + (H - HZ) * t
        w = 10 + 130 * t
        body.append(path(rrect(cx - w, y - 1 - 3 * t, 2 * w, 2 + 6 * t, 1), fill="#7a4a2a"))
    for side in (-1, 1):
        body.append(path(f"M{cx + side * 4} {HZ}L{cx + side * 90} {H}", stroke="#cfd6e0", sw=5))
        body.append(path(f"M{cx + side * 4} {HZ}L{cx + side * 90} {H}", stroke="#5a6478", sw=2))
    for x, y, s in ((60, 170, 1.0), (440, 180, 1.1)):  # telegraph poles
        body.append(path(f"M{x} {y}V{y - 70 * s}M{x - 14 * s} {y - 62 * s}H{x + 14 * s}",
                         stroke="#5a3a22", sw=4 * s))
    body.append(path(f"M60 108Q250 130 440 106", stroke="#3a2a20", sw=1.5, opacity=0.7))
    for x, y, s in ((20, 230, 1.4), (480, 240, 1.6)):  # cactus
        body.append(path(f"M{x} {y}V{y - 40 * s}M{x} {y - 20 * s}h{10 * s}v{-12 * s}",
                         stroke="#3f8f4a", sw=7 * s))
    defs = sdefs + sdef + lin("sand", [(0, "#e8a86a"), (1, "#c07840")], user=(0, HZ, 0, H))
    return frame(defs, "".join(body))


def lava():
    sdefs, sbody = sky([(0, "#2a1020"), (0.7, "#6a2030"), (1, "#c0402a")])
    rdefs, rbody = road("#5a4a58", "#2e2232", "#ff8a3a", dashes=False)
    body = [sbody,
            path("M120 122L205 42Q230 30 255 42L340 122Z", fill="#3e2a3a"),
            path("M205 42Q220 56 230 44Q240 58 255 42L262 52Q250 80 240 66Q232 96 226 70"
                 "Q214 90 210 62Z", fill="url(#lava)"),
            path(circ(230, 24, 10) + circ(214, 12, 6) + circ(250, 14, 7), fill="url(#lava)"),
            peaks(HZ, [(30, 90), (80, 104), (420, 96), (470, 84)], "#4a3040"),
            f'<rect y="{HZ}" width="{W}" height="{H}" fill="#2e2232"/>']
    rnd = random.Random(7)
    for _ in range(9):  # glowing pools beside the road
        x = rnd.choice([rnd.uniform(20, 150), rnd.uniform(350, 480)])
        y = rnd.uniform(HZ + 20, H - 10)
        t = (y - HZ) / (H - HZ)
        body.append(path(ellipse(x, y, 10 + 30 * t, 3 + 8 * t), fill="url(#lava)"))
    body.append(rbody)
    for k in range(16):  # embers
        x, y = rnd.uniform(20, 480), rnd.uniform(20, 200)
        body.append(path(circ(x, y, rnd.uniform(1.2, 2.8)), fill="#ffb03a", opacity=0.8))
    defs = sdefs + rdefs + lin("lava", [(0, "#fff07a"), (0.5, "#ffa01e"), (1, "#f0461e")])
    return frame(defs, "".join(body))


def snow():
    sdefs, sbody = sky([(0, "#3f78c8"), (0.8, "#a8d4f4"), (1, "#e8f6ff")])
    rdefs, rbody = road("#a8b8d0", "#6a7a98", WHITE)
    body = [sbody, peaks(HZ, [(20, 50), (110, 34), (190, 70), (290, 30), (380, 62), (470, 40)],
                         "#8aa0c8", cap=WHITE),
            hills(HZ + 4, 16, 100, "#e8f4ff", 5),
            f'<rect y="{HZ + 4}" width="{W}" height="{H}" fill="url(#snowfield)"/>', rbody]
    for x, y, s in ((40, 190, 1.3), (95, 150, 0.8), (130, 132, 0.5), (405, 150, 0.8),
                    (455, 196, 1.4), (365, 132, 0.5)):
        body.append(pine(x, y, s))
    rnd = random.Random(11)
    for _ in range(40):  # falling snow
        body.append(path(circ(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(1, 2.6)),
                         fill=WHITE, opacity=0.85))
    defs = sdefs + rdefs + lin("snowfield", [(0, "#f4faff"), (1, "#c8dcf0")], user=(0, HZ, 0, H))
    return frame(defs, "".join(body))


BANNERS = (("WheatField", wheat_field), ("Jungle", jungle), ("Railroad", railroad),
           ("Lava", lava), ("Snow", snow))

SPRITES = [Sprite(f"Stage/banner_{name}", W, H, fn, bleed=True,
                  note=f"stage select picture: {name}") for name, fn in BANNERS]
