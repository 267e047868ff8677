"""Stage select tiles, theme and difficulty badges, upgrade pips, the ride
HUD's progress track and cursor, the tutorial hints and the soft textures
(particle dot, vignette, spinner, sky)."""

from svgkit import (OUT, WHITE, RAMPS, STEEL, SLOT, SLOT_LIGHT, Sprite, f, circ,
                    ellipse, rrect, poly, polar, arc, lin, rad, ramp_grad,
                    shadow_filter, path, outlined, L, F, R)
import icons


def tile_body(ramp, w=144, h=144, r=26, lip=10):
    """A square tile like the buttons: shadow, outline, lip, lit body, gloss."""
    defs = (ramp_grad("body", ramp, user=(0, 9, 0, h - 25)) +
            lin("gloss", [(0, WHITE, 0.6), (1, WHITE, 0.1)], user=(0, 12, 0, 34)))
    body = "".join([
        path(rrect(4, 10, w - 8, h - 14, r), fill="#000000", opacity=0.3),
        path(rrect(4, 4, w - 8, h - 14, r), fill=OUT),
        path(rrect(9, 9, w - 18, h - 24, r - 5), fill=ramp[3]),
        path(rrect(9, 9, w - 18, h - 24 - lip, r - 5), fill="url(#body)"),
        path(rrect(18, 13, w - 36, 20, 10), fill="url(#gloss)"),
    ])
    return defs, body


def nested(svg_pair, x, y, size, box=128):
    """Places another sprite's drawing (a 128-unit box) at x, y with size."""
    defs, body = svg_pair
    k = size / box
    return defs, f'<g transform="translate({f(x)} {f(y)}) scale({f(k)})">{body}</g>'


STAR_SLOTS = [(38, 99), (72, 99), (106, 99)]


LOCKED = ("#a3aec2", "#8591a8", "#647088", "#424a5e")   # slate: white numbers read on it


def stage_locked():
    defs, body = tile_body(LOCKED)
    ldefs, lock = nested(icons.i_lock(), 44, 64, 56)
    return defs + ldefs.replace('id="ds"', 'id="ds2"'), body + lock.replace("#ds)", "#ds2)")


def stage_open():
    defs, body = tile_body(RAMPS["yellow"])
    return defs, body


def stage_cleared():
    defs, body = tile_body(RAMPS["green"])
    tray = path(rrect(17, 81, 110, 36, 18), fill="#0e3a16", opacity=0.45)
    sdefs = icons.star_defs()
    slots = "".join(outlined([icons.star_parts(x, y, 15, False)], ow=2.5) for x, y in STAR_SLOTS)
    return defs + sdefs, body + tray + slots


def small_star(filled):
    return icons.icon([icons.star_parts(64, 66, 48, filled)], defs=icons.star_defs(), ow=11)


# ---- theme and difficulty badges ---------------------------------------------------

def badge(colours, emblem, emblem_defs=""):
    """A rounded-square badge; the emblem is clipped to the badge face."""
    top, bottom = colours
    defs = (lin("face", [(0, top), (1, bottom)], user=(0, 10, 0, 112)) +
            lin("gloss", [(0, WHITE, 0.5), (1, WHITE, 0)], user=(0, 10, 0, 50)) +
            f'<clipPath id="clip"><path d="{rrect(10, 10, 108, 104, 21)}"/></clipPath>' +
            emblem_defs)
    body = "".join([
        path(rrect(4, 10, 120, 114, 26), fill="#000000", opacity=0.3),
        path(rrect(4, 4, 120, 114, 26), fill=OUT),
        path(rrect(10, 10, 108, 102, 21), fill="url(#face)"),
        path(rrect(10, 10, 108, 44, 21), fill="url(#gloss)"),
        f'<g clip-path="url(#clip)">{emblem}</g>',
        path(rrect(10, 10, 108, 102, 21), stroke=WHITE, sw=3, opacity=0.35),
    ])
    return defs, body


def theme_wheat():
    rot = []
    for y in (44, 57, 70, 83):
        rot.append((52, y, -32))
        rot.append((76, y, 32))
    # each grain is outlined on its own, since each has its own angle
    out = []
    stem = outlined([[L("M64 116V40", 6, "#c98a1e"),
                      L("M64 104Q46 96 34 104", 5, "#7cb342"),
                      L("M64 96Q82 86 96 92", 5, "#7cb342")]], ow=3.5)
    out.append(stem)
    layer_o, layer_f = [], []
    for (x, y, a) in rot + [(64, 30, 0)]:
        d = ellipse(x, y, 8.5, 13.5)
        t = f'transform="rotate({a} {x} {y})"'
        layer_o.append(path(d, fill=OUT, stroke=OUT, sw=7, extra=t))
        layer_f.append(path(d, fill="url(#grain)", extra=t))
        layer_f.append(path(f"M{x} {y - 8}V{y + 8}", stroke="#d9a441", sw=2, extra=t))
    out += layer_o + layer_f
    defs = lin("grain", [(0, "#fff6d2"), (1, "#f5cd72")])
    hills = path("M-4 112Q40 96 132 108V130H-4Z", fill="#e0952a", opacity=0.8)
    sun = path(circ(100, 30, 12), fill="#fff4c2", opacity=0.9)
    return badge(("#ffd76a", "#f0a030"), sun + hills + "".join(out), defs)


def theme_jungle():
    leaf = "M64 14C102 30 110 74 64 114C18 74 26 30 64 14Z"
    veins = "".join(
        path(f"M64 {y}Q{64 + s * 16} {y - 8} {64 + s * 30} {y - 20}", stroke="#2f8f3a", sw=3.5)
        for y in (48, 66, 84) for s in (-1, 1))
    back = [F("M22 118C10 88 16 66 34 52C36 78 38 98 30 118Z", "#2f9a3c", rj=3),
            F("M106 118C118 88 112 66 94 52C92 78 90 98 98 118Z", "#2f9a3c", rj=3)]
    front = [F(leaf, "url(#leaf)", rj=3),
             R(path("M64 26V112", stroke="#2f8f3a", sw=4) + veins +
               path("M52 30Q40 44 40 62", stroke=WHITE, sw=4, opacity=0.35))]
    defs = lin("leaf", [(0, "#b6f27a"), (1, "#56c443")])
    return badge(("#3fbf62", "#13703e"), outlined([back], ow=4) + outlined([front], ow=4), defs)


def theme_railroad():
    sleepers = []
    for i, (y, hw, hh) in enumerate(((106, 46, 7), (86, 37, 6), (69, 30, 5), (55, 24, 4),
                                     (44, 19, 3.5), (35, 15, 3))):
        sleepers.append(F(rrect(64 - hw, y - hh / 2, 2 * hw, hh, 1.5), "#8a5630"))
    rails = [L("M30 124L58 22", 6, "url(#rail)"), L("M98 124L70 22", 6, "url(#rail)")]
    ground = path("M-4 60H132V130H-4Z", fill="#c98a52", opacity=0.55)
    sky = path(circ(64, 26, 10), fill="#fff1c4", opacity=0.9)
    defs = lin("rail", [(0, STEEL[0]), (1, STEEL[1])])
    return badge(("#ffc48a", "#b86a3a"),
                 sky + ground + outlined([sleepers], ow=2.5) + outlined([rails], ow=3), defs)


def theme_lava():
    cone = [F("M6 124L46 52Q64 42 82 52L122 124Z", "url(#rock)", rj=3),
            R(path("M46 52Q56 60 64 52Q72 62 82 52L86 60Q80 76 74 70Q70 88 64 74Q58 92 54 70"
                   "Q48 80 42 62Z", fill="url(#lava)") +
              path("M34 92L46 74", stroke="#7a5a66", sw=4, opacity=0.6))]
    blobs = [F(circ(64, 30, 9), "url(#lava)"), F(circ(44, 20, 6), "url(#lava)"),
             F(circ(86, 22, 7), "url(#lava)")]
    defs = (lin("rock", [(0, "#6a5060"), (1, "#2e2232")]) +
            lin("lava", [(0, "#fff07a"), (0.5, "#ffa01e"), (1, "#f0461e")]))
    return badge(("#ff8a4a", "#a82418"), outlined([blobs], ow=3) + outlined([cone], ow=4), defs)


def theme_snow():
    arms = []
    for k in range(6):
        a = k * 60 - 90
        x1, y1 = polar(64, 62, 42, a)
        arms.append(L(f"M64 62L{f(x1)} {f(y1)}", 8))
        for dist, ln in ((24, 13), (34, 9)):
            bx, by = polar(64, 62, dist, a)
            for side in (-45, 45):
                ex, ey = polar(bx, by, ln, a + side)
                arms.append(L(f"M{f(bx)} {f(by)}L{f(ex)} {f(ey)}", 6))
    arms.append(F(circ(64, 62, 9)))
    hills = path("M-4 108Q34 90 70 104Q100 94 132 104V130H-4Z", fill=WHITE, opacity=0.55)
    return badge(("#bdeeff", "#3f97e0"), hills + outlined([arms], ow=3.5))


def difficulty(ramp, n):
    defs = (lin("face", [(0, ramp[0]), (0.5, ramp[1]), (1, ramp[2])], user=(0, 10, 0, 112)) +
            shadow_filter("ds", 128, 128))
    chevrons = []
    gap = 22 if n < 3 else 19
    top = 62 - (n - 1) * gap / 2
    for i in range(n):
        y = top + i * gap
        chevrons.append(L(f"M40 {f(y + 11)}L64 {f(y - 9)}L88 {f(y + 11)}", 12 if n < 3 else 11))
    body = outlined([[F(circ(64, 61, 52), "url(#face)"),
                      R(path("M28 44a40 30 0 0 1 72 0a46 22 0 0 0 -72 0Z", fill=WHITE,
                             opacity=0.35))]])
    body += outlined([chevrons], ow=5)
    return defs, f'<g filter="url(#ds)">{body}</g>'


# ---- upgrade pips, HUD ---------------------------------------------------------

def pip(on):
    if on:
        defs = lin("p", [(0, "#fff07a"), (0.5, "#ffc934"), (1, "#f28a1a")])
        body = (path(rrect(3, 3, 34, 34, 9), fill="url(#p)", stroke=OUT, sw=3.5) +
                path(rrect(9, 7, 22, 7, 3.5), fill=WHITE, opacity=0.55))
    else:
        defs = lin("p", [(0, SLOT), (1, SLOT_LIGHT)])
        body = (path(rrect(3, 3, 34, 34, 9), fill="url(#p)", stroke=OUT, sw=3.5) +
                path("M9 10H31", stroke="#000000", sw=3, opacity=0.25))
    return defs, body


def progress_track():
    """The ride's progress bar: 500 px of travel between the start dot and
    the finish flag, centred in the sprite (cursor x from -250 to 250)."""
    x0, x1, y = 30, 530, 32
    ticks = "".join(path(f"M{x} {y - 4}V{y + 4}", stroke=WHITE, sw=3, opacity=0.5)
                    for x in (155, 280, 405))
    fx = x1 + 1
    cells = ""
    for r in range(3):
        for c in range(3):
            col = OUT if (r + c) % 2 else WHITE
            cells += path(rrect(fx + 3 + c * 6, 6 + r * 6, 6, 6, 0), fill=col)
    flag = [path(f"M{fx} {y + 6}V5", stroke=OUT, sw=7),
            path(rrect(fx + 1, 4, 23, 22, 3), fill=OUT), cells,
            path(f"M{fx} {y + 6}V5", stroke=STEEL[0], sw=3)]
    body = "".join([
        path(rrect(x0 - 10, y - 11 + 3, x1 - x0 + 20, 22, 11), fill="#000000", opacity=0.28),
        path(rrect(x0 - 10, y - 11, x1 - x0 + 20, 22, 11), fill=OUT),
        path(rrect(x0 - 6, y - 7, x1 - x0 + 12, 14, 7), fill="#0c1230", opacity=0.85),
        path(rrect(x0 - 6, y - 7, x1 - x0 + 12, 6, 3), fill=WHITE, opacity=0.12),
        ticks,
        path(circ(x0, y, 7), fill=RAMPS["green"][1], stroke=OUT, sw=3),
    ] + flag)
    return "", body


def progress_cursor():
    """A map pin with the rider's helmet; its tip is at the bottom centre."""
    defs = (lin("pin", [(0, "#ff9a6a"), (1, "#e0402a")]) +
            lin("helm", [(0, WHITE), (1, "#cfd8e8")]) + shadow_filter("ds", 64, 80, dy=3))
    pin = [F("M32 70L18 44A20 20 0 1 1 46 44Z", "url(#pin)", rj=4)]
    helmet = ("M18 34Q18 16 34 15Q48 15 48 30V36H36L34 42H22Q18 42 18 34Z")
    visor = "M34 22Q46 22 48 30V34H34Z"
    detail = (path(helmet, fill="url(#helm)", stroke=OUT, sw=2.5) +
              path(visor, fill="#27325e", stroke=OUT, sw=2) +
              path("M22 28Q24 20 30 18", stroke=RAMPS["red"][1], sw=3))
    body = outlined([pin + [R(detail)]], ow=3)
    return defs, f'<g filter="url(#ds)">{body}</g>'


# ---- tutorial hints ----------------------------------------------------------------

def finger():
    """A white glove pointing up, with tap rings at the fingertip."""
    defs = (lin("glove", [(0, WHITE), (1, "#d8e0ee")]) + shadow_filter("ds", 160, 208))
    rings = "".join(path(arc(78, 46, r, a0, a1), stroke=WHITE, sw=6, opacity=op)
                    for r, a0, a1, op in ((26, 215, 325, 0.95), (40, 220, 320, 0.6)))
    palm = [F(rrect(42, 100, 84, 72, 28), "url(#glove)")]
    index = [F(rrect(62, 38, 30, 96, 15), "url(#glove)"),
             R(path("M70 50Q70 46 74 46", stroke=WHITE, sw=3))]
    folded = [[F(rrect(84, y, w, 22, 11), "url(#glove)")]
              for y, w in ((98, 42), (119, 44), (140, 38))]
    thumb = [L("M44 132L72 150", 22, "url(#glove)")]
    cuff = [F(rrect(52, 164, 76, 28, 8), RAMPS["blue"][1]),
            R(path("M58 172H122", stroke=WHITE, sw=3, opacity=0.45))]
    body = outlined([palm, index] + folded + [thumb, cuff])
    return defs, f'<g filter="url(#ds)">{rings}{body}</g>'


def swipe():
    pts = [(12, 46), (54, 14), (54, 34), (202, 34), (202, 14), (244, 46), (202, 78), (202, 58),
           (54, 58), (54, 78)]
    defs = shadow_filter("ds", 256, 96)
    dots = "".join(path(circ(x, 46, 5), fill=RAMPS["blue"][1]) for x in (100, 128, 156))
    return defs, f'<g filter="url(#ds)">{outlined([[F(poly(pts), rj=6), R(dots)]])}</g>'


# ---- soft textures ---------------------------------------------------------------

def soft_dot():
    defs = rad("g", [(0, WHITE, 1), (0.35, WHITE, 0.75), (0.7, WHITE, 0.22), (1, WHITE, 0)])
    return defs, path(circ(32, 32, 32), fill="url(#g)")


def vignette():
    defs = rad("g", [(0, "#000000", 0), (0.55, "#000000", 0), (0.8, "#000000", 0.28),
                     (1, "#000000", 0.7)], cx=0.5, cy=0.5, r=0.72)
    return defs, '<rect width="375" height="667" fill="url(#g)"/>'


def spinner():
    dots = []
    for i in range(12):
        x, y = polar(64, 64, 46, -90 + i * 30)
        op = 0.15 + 0.85 * (i / 11)
        rr = 6 + 4 * (i / 11)
        dots.append(path(circ(x, y, rr), fill=WHITE, opacity=op))
    return "", "".join(dots)


def sky():
    defs = lin("g", [(0, "#2f7fd8"), (0.45, "#6fb6f0"), (0.8, "#bfe4fb"), (1, "#fff1d6")])
    return defs, '<rect width="64" height="512" fill="url(#g)"/>'


THEMES = (("WheatField", theme_wheat), ("Jungle", theme_jungle), ("Railroad", theme_railroad),
          ("Lava", theme_lava), ("Snow", theme_snow))

SPRITES = [
    Sprite("Stage/stage_locked", 144, 144, stage_locked,
           note="stage button, locked: lock in the lower half, number above (centre y 40)"),
    Sprite("Stage/stage_open", 144, 144, stage_open,
           note="stage button, open: number in the face centre (y 64)"),
    Sprite("Stage/stage_cleared", 144, 144, stage_cleared,
           note="stage button, cleared: number at y 46; empty star slots centred at "
                "(38, 99), (72, 99), (106, 99)"),
    Sprite("Stage/star_small_on", 36, 36, lambda: small_star(True), vb=(128, 128),
           note="star on a cleared stage button, centred on a slot"),
    Sprite("Stage/star_small_off", 36, 36, lambda: small_star(False), vb=(128, 128),
           note="empty star, same size"),
] + [
    Sprite(f"Stage/theme_{name}", 128, 128, fn, note=f"theme badge / tab: {name}")
    for name, fn in THEMES
] + [
    Sprite("Stage/difficulty_Easy", 96, 96, lambda: difficulty(RAMPS["green"], 1), vb=(128, 128),
           note="difficulty emblem: Easy (one chevron)"),
    Sprite("Stage/difficulty_Normal", 96, 96, lambda: difficulty(RAMPS["yellow"], 2),
           vb=(128, 128), note="difficulty emblem: Normal (two chevrons)"),
    Sprite("Stage/difficulty_Hard", 96, 96, lambda: difficulty(RAMPS["red"], 3), vb=(128, 128),
           note="difficulty emblem: Hard (three chevrons)"),
    Sprite("UI/pip_on", 40, 40, lambda: pip(True), note="upgrade level pip, reached"),
    Sprite("UI/pip_off", 40, 40, lambda: pip(False), note="upgrade level pip, not reached"),
    Sprite("HUD/progress_track", 560, 48, progress_track,
           note="ride progress track: start dot at x 30, finish flag at x 530 (cursor travel "
                "-250..250 about the centre), bar centre y 32"),
    Sprite("HUD/progress_cursor", 64, 80, progress_cursor,
           note="rider marker (pin with helmet); the tip is at (32, 70)"),
    Sprite("UI/tutorial_finger", 160, 208, finger,
           note="tap hint: glove pointing up, fingertip at (77, 38)"),
    Sprite("UI/tutorial_swipe", 256, 96, swipe, note="swipe hint: double arrow left-right"),
    Sprite("UI/spinner", 128, 128, spinner, note="loading spinner (rotate it); white, tint freely"),
    Sprite("FX/soft_dot", 64, 64, soft_dot, note="white dot with radial alpha for particles"),
    Sprite("FX/vignette", 375, 667, vignette,
           bleed=True,
           note="full-screen vignette (black, alpha at the edges); stretch to the screen"),
    Sprite("FX/sky_gradient", 64, 512, sky, bleed=True,
           note="vertical sky gradient texture (top = zenith)"),
]
