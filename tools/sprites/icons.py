"""Icons, drawn in a 128 box: white glyphs for the round buttons and
coloured item icons (currencies, stars, rewards, upgrade properties)."""

import math

from svgkit import (OUT, WHITE, RAMPS, GOLD, STEEL, SLOT, SLOT_LIGHT, Sprite, f,
                    circ, ellipse, rrect, poly, polar, star, star_pts, arc, arrow_head,
                    lin, shadow_filter, path, outlined, L, F, R)

RED = RAMPS["red"][1]
BLUE = RAMPS["blue"]
GREEN = RAMPS["green"]


def icon(groups, defs="", ow=6, extra="", scale=1.0, cy=64):
    """Outlined groups in a 128 box with the shared drop shadow; scale
    shrinks the drawing about (64, cy) and keeps the outline width."""
    inner = outlined(groups, ow=ow / scale) + extra
    if scale != 1.0:
        inner = (f'<g transform="translate(64 {f(cy)}) scale({f(scale)}) '
                 f'translate(-64 {f(-cy)})">{inner}</g>')
    return defs + shadow_filter("ds", 128, 128), f'<g filter="url(#ds)">{inner}</g>'



def glint(cx, cy, rx, ry, rot=-35, op=0.7):
    return path(ellipse(cx, cy, rx, ry), fill=WHITE, opacity=op,
                extra=f'transform="rotate({rot} {cx} {cy})"')


def sparkle(cx, cy, s, op=0.95):
    d = (f"M{f(cx)} {f(cy - s)}Q{f(cx + s * .18)} {f(cy - s * .18)} {f(cx + s)} {f(cy)}"
         f"Q{f(cx + s * .18)} {f(cy + s * .18)} {f(cx)} {f(cy + s)}"
         f"Q{f(cx - s * .18)} {f(cy + s * .18)} {f(cx - s)} {f(cy)}"
         f"Q{f(cx - s * .18)} {f(cy - s * .18)} {f(cx)} {f(cy - s)}Z")
    return path(d, fill=WHITE, opacity=op)


# ---- glyphs (white) ------------------------------------------------------------

def g_pause():
    return icon([[F(rrect(32, 24, 24, 78, 7)), F(rrect(72, 24, 24, 78, 7))]])


def g_play():
    return icon([[F("M44 26L102 63L44 100Z", rj=10)]])


def g_next():
    return icon([[F("M26 28L76 63L26 98Z", rj=10), F(rrect(84, 24, 20, 78, 6))]])


def g_retry():
    return icon([[L(arc(64, 64, 34, 35, 290), 17),
                  F(arrow_head(64, 64, 34, 290, 28, 22), rj=4)]])


def g_arrow(left):
    pts = [(16, 50), (60, 50), (60, 22), (110, 63), (60, 104), (60, 76), (16, 76)]
    if left:
        pts = [(128 - x, y) for x, y in pts]
    return icon([[F(poly(pts), rj=6)]])


def g_back():
    return icon([[L("M96 104V74A30 30 0 0 0 66 44H54", 18),
                  F(poly([(14, 44), (56, 14), (56, 74)]), rj=6)]])


def g_close():
    return icon([[L("M34 32L94 92", 24), L("M94 32L34 92", 24)]])


def g_check():
    return icon([[L("M26 66L52 92L102 38", 24, GREEN[1])]],
                extra=path("M30 62L52 84", stroke=WHITE, sw=5, opacity=0.35))


def g_plus():
    return icon([[L("M64 26V100", 24), L("M27 63H101", 24)]])


def g_home():
    d = poly([(64, 16), (116, 60), (102, 60), (102, 106), (76, 106), (76, 80), (52, 80),
              (52, 106), (26, 106), (26, 60), (12, 60)])
    return icon([[F(d, rj=6)]])


def g_list():
    rows = []
    for y in (30, 56, 82):
        rows.append(F(rrect(18, y, 18, 18, 5)))
        rows.append(F(rrect(46, y + 1, 64, 16, 6)))
    return icon([rows])


def gear_path(cx, cy, R, r, teeth, hole):
    pts = []
    step = 360 / teeth
    for i in range(teeth):
        a = i * step
        for rr, da in ((r, -step * 0.36), (R, -step * 0.19), (R, step * 0.19), (r, step * 0.36)):
            pts.append(polar(cx, cy, rr, a + da - 90))
    return poly(pts) + circ(cx, cy, hole)


def g_settings():
    return icon([[F(gear_path(64, 63, 52, 39, 8, 16), rj=5, rule="evenodd")]])


def speaker():
    return F("M16 48H38L64 24V102L38 78H16Z", rj=6)


def g_sound(on):
    groups = [[speaker()]]
    if on:
        groups[0] += [L(arc(62, 63, 20, -42, 42), 9), L(arc(62, 63, 38, -46, 46), 9)]
    else:
        groups.append([L("M80 48L108 78", 12, RED), L("M108 48L80 78", 12, RED)])
    return icon(groups)


def notes():
    return [F(ellipse(40, 92, 17, 13)), F(ellipse(92, 80, 17, 13)),
            F(rrect(48, 30, 11, 62, 3)), F(rrect(100, 18, 11, 62, 3)),
            F("M48 28L111 14V34L48 48Z", rj=3)]


def g_music(on):
    rot = 'transform="translate(64 68) scale(0.86) rotate(-12) translate(-64 -64)"'
    groups = [notes()]
    body = outlined(groups)
    if not on:
        body += outlined([[L("M18 22L110 106", 13, RED)]])
    return shadow_filter("ds", 128, 128), f'<g filter="url(#ds)"><g {rot}>{body}</g></g>'


def g_help():
    return icon([[L("M42 46A22 22 0 1 1 75 65Q64 71 64 80", 18), F(circ(64, 103, 10))]])


def g_globe():
    d = lin("sea", [(0, BLUE[0]), (1, BLUE[2])])
    lat = math.sqrt(46 ** 2 - 22 ** 2)
    lines = "".join([
        path(ellipse(64, 64, 20, 46), stroke=WHITE, sw=5, opacity=0.9),
        path("M64 18V110", stroke=WHITE, sw=5, opacity=0.9),
        path("M18 64H110", stroke=WHITE, sw=5, opacity=0.9),
        path(f"M{f(64 - lat)} 42H{f(64 + lat)}M{f(64 - lat)} 86H{f(64 + lat)}",
             stroke=WHITE, sw=5, opacity=0.9),
        glint(44, 38, 12, 6, -35, 0.5),
    ])
    return icon([[F(circ(64, 64, 46), "url(#sea)"), R(lines)]], defs=d)


def cloud():
    return [F(circ(44, 72, 24)), F(circ(70, 54, 30)), F(circ(94, 76, 20)),
            F(rrect(22, 68, 90, 34, 17))]


def g_cloud(up):
    ar = [(64, 56), (86, 78), (73, 78), (73, 100), (55, 100), (55, 78), (42, 78)]
    if not up:
        ar = [(x, 156 - y) for x, y in ar]
    return icon([cloud(), [F(poly(ar), BLUE[1], rj=4)]])


def g_support():
    bubble = [F(rrect(12, 18, 104, 72, 26)), F(poly([(34, 84), (26, 112), (62, 86)]), rj=6)]
    dots = "".join(path(circ(x, 54, 8), fill=BLUE[1]) for x in (40, 64, 88))
    return icon([bubble + [R(dots)]])


def g_social():
    back = [F(circ(86, 40, 17), "#c9d6ee"),
            F("M58 100Q58 66 86 66Q114 66 114 100Z", "#c9d6ee", rj=8)]
    front = [F(circ(50, 48, 20)), F("M14 110Q14 76 50 76Q86 76 86 110Z", rj=8)]
    return icon([back, front])


# ---- coloured item icons --------------------------------------------------------------

def coin_parts(cx, cy, r):
    """A gold coin: a thick rim below the face, an inner ring, a V stamp."""
    k = r / 48
    shapes = [F(circ(cx, cy + 5 * k, r), GOLD[3]), F(circ(cx, cy, r), "url(#coin)")]
    vx = [(cx - 16 * k, cy - 17 * k), (cx, cy + 19 * k), (cx + 16 * k, cy - 17 * k)]
    vd = poly(vx, close=False)
    detail = "".join([
        path(circ(cx, cy, r * 0.74), fill="url(#coin2)", stroke="#e69a0e", sw=4 * k),
        path(vd, stroke="#fff4b0", sw=10 * k,
             extra=f'transform="translate({f(-1.5 * k)} {f(-2 * k)})"'),
        path(vd, stroke="#d98400", sw=10 * k),
        glint(cx - 20 * k, cy - 24 * k, 12 * k, 6 * k, -40, 0.75),
    ])
    return shapes + [R(detail)]


def coin_defs():
    return (lin("coin", [(0, GOLD[0]), (0.4, GOLD[1]), (1, GOLD[2])]) +
            lin("coin2", [(0, "#ffc21e"), (1, "#ffe46a")]))


def i_gold():
    return icon([coin_parts(64, 60, 48)], defs=coin_defs())


def i_cash():
    """A small stack of green banknotes: the game's cash is notes in every language."""
    back = F(rrect(22, 30, 88, 50, 6), "#1f9a52")
    front = F(rrect(14, 46, 96, 54, 7), "#3ccb74")
    detail = path(rrect(22, 54, 80, 38, 5), stroke="#1b7d44", sw=3)
    detail += path(circ(62, 73, 13), fill="#8ff0b4")
    detail += path(circ(62, 73, 13), stroke="#1b7d44", sw=3)
    detail += path("M62 65V81M57 69H65Q68 69 68 72Q68 75 62 75Q56 75 56 78Q56 81 59 81H67",
                   stroke="#1b7d44", sw=3)
    detail += path(circ(32, 73, 4), fill="#1b7d44") + path(circ(92, 73, 4), fill="#1b7d44")
    detail += glint(40, 52, 14, 3, rot=0, op=0.45)
    return icon([[back], [front, R(detail)]])


def star_defs():
    return (lin("star", [(0, "#fff07a"), (0.5, "#ffcf2a"), (1, "#ffa414")]) +
            lin("slot", [(0, SLOT), (1, SLOT_LIGHT)]))


def star_parts(cx, cy, rad_, filled):
    outer = star(cx, cy, rad_, rad_ * 0.5)
    if filled:
        # the lower right halves of the arms a shade darker give it a bevel
        pts = star_pts(cx, cy, rad_, rad_ * 0.5)
        shade = "".join(path(poly([(cx, cy), pts[i], pts[(i + 1) % 10]]), fill="#f29b1a",
                             opacity=0.35) for i in range(1, 10, 2))
        detail = shade + path(star(cx, cy - rad_ * 0.02, rad_ * 0.5, rad_ * 0.25), fill="#fff6b8",
                              opacity=0.45) + glint(cx - rad_ * 0.28, cy - rad_ * 0.36, rad_ * 0.16,
                                                    rad_ * 0.09, -35, 0.8)
        return [F(outer, "url(#star)", rj=rad_ * 0.14), R(detail)]
    detail = path(star(cx, cy + rad_ * 0.04, rad_ * 0.55, rad_ * 0.27), fill="#000000",
                  opacity=0.18)
    return [F(outer, "url(#slot)", rj=rad_ * 0.14), R(detail)]


def i_star(filled, ow=6, rad_=54):
    return icon([star_parts(64, 67 - (54 - rad_) * 0.4, rad_, filled)], defs=star_defs(), ow=ow)


def i_lock():
    d = (lin("lockb", [(0, "#ffe07a"), (0.5, "#ffbf2e"), (1, "#e88a12")]))
    shackle = [L("M42 60V46A22 22 0 0 1 86 46V60", 14, STEEL[1])]
    body = [F(rrect(24, 56, 80, 58, 14), "url(#lockb)"),
            R(path(rrect(32, 62, 64, 10, 5), fill=WHITE, opacity=0.4) +
              path(circ(64, 80, 9) + rrect(59.5, 82, 9, 18, 4.5), fill=OUT))]
    return icon([shackle, body], defs=d)


def i_shop():
    d = lin("bag", [(0, "#ff9a52"), (1, "#e0482a")])
    handle = [L("M46 50V40A18 18 0 0 1 82 40V50", 9, "#ffd7a6")]
    bag = [F("M24 44H104L110 108Q110 114 104 114H24Q18 114 18 108Z", "url(#bag)", rj=4),
           R(path("M24 44H104L105 56H23Z", fill="#b83a1e", opacity=0.35) +
             path(circ(46, 56, 4) + circ(82, 56, 4), fill=OUT) +
             path("M30 64L27 104", stroke=WHITE, sw=5, opacity=0.35))]
    coin = coin_parts(66, 84, 17)
    return icon([handle, bag, coin], defs=d + coin_defs(), extra="")


def i_ad():
    d = (lin("tv", [(0, RAMPS["purple"][0]), (0.5, RAMPS["purple"][1]), (1, RAMPS["purple"][2])]) +
         lin("scr", [(0, "#3a1d82"), (1, "#5a2fb8")]))
    ant = [L("M46 16L62 32", 7, STEEL[1]), L("M84 16L66 32", 7, STEEL[1])]
    tv = [F(rrect(12, 30, 104, 74, 18), "url(#tv)"), F(rrect(30, 98, 14, 14, 4), "url(#tv)"),
          F(rrect(84, 98, 14, 14, 4), "url(#tv)"),
          R(path(rrect(22, 40, 84, 54, 10), fill="url(#scr)") +
            path(rrect(28, 44, 40, 8, 4), fill=WHITE, opacity=0.25))]
    play = [F("M55 52L83 67L55 82Z", WHITE, rj=6)]
    return icon([ant, tv, play], defs=d, ow=6)


def i_trophy():
    d = (lin("cup", [(0, GOLD[0]), (0.45, GOLD[1]), (1, GOLD[2])]) +
         lin("base", [(0, "#a8643a"), (1, "#6e3a1e")]))
    handles = [L("M36 34Q14 32 18 52Q22 66 42 66", 9, GOLD[1]),
               L("M92 34Q114 32 110 52Q106 66 86 66", 9, GOLD[1])]
    cup = [F("M32 18H96L94 50Q90 82 64 86Q38 82 34 50Z", "url(#cup)", rj=4),
           F(rrect(56, 82, 16, 16, 3), GOLD[2]),
           R(path("M44 26Q42 56 54 72", stroke=WHITE, sw=6, opacity=0.45) +
             path(star(64, 48, 15, 7), fill="#fff3b0", stroke="#e69a0e", sw=2.5))]
    base = [F(rrect(34, 94, 60, 22, 6), "url(#base)"),
            R(path(rrect(50, 100, 28, 10, 3), fill=GOLD[1]))]
    return icon([handles, cup, base], defs=d)


def i_more_games():
    cols = (RAMPS["red"], RAMPS["yellow"], RAMPS["green"], RAMPS["blue"])
    d = "".join(lin(f"t{i}", [(0, c[0]), (1, c[2])]) for i, c in enumerate(cols))
    groups = []
    for i, (x, y) in enumerate(((16, 16), (68, 16), (16, 68), (68, 68))):
        groups.append([F(rrect(x, y, 44, 44, 11), f"url(#t{i})"),
                       R(path(rrect(x + 7, y + 6, 30, 9, 4.5), fill=WHITE, opacity=0.45))])
    return icon(groups, defs=d)


def i_gift():
    d = (lin("box", [(0, "#ff7a6e"), (1, "#c8262e")]) +
         lin("lid", [(0, "#ff9a8a"), (1, "#e0383a")]) +
         lin("rib", [(0, "#fff09a"), (1, "#ffc21e")]))
    bow = [F(ellipse(46, 30, 18, 12), "url(#rib)"), F(ellipse(82, 30, 18, 12), "url(#rib)")]
    box = [F(rrect(22, 60, 84, 54, 8), "url(#box)"),
           R(path(rrect(56, 60, 16, 54, 0), fill="url(#rib)"))]
    lid = [F(rrect(14, 42, 100, 24, 8), "url(#lid)"),
           R(path(rrect(56, 42, 16, 24, 0), fill="url(#rib)") +
             path("M22 48H106", stroke=WHITE, sw=4, opacity=0.4))]
    knot = [F(circ(64, 38, 9), "url(#rib)")]
    body = outlined([bow]) + outlined([box]) + outlined([lid]) + outlined([knot])
    return d + shadow_filter("ds", 128, 128), f'<g filter="url(#ds)">{body}</g>'


def i_shield():
    d = lin("sh", [(0, "#8ae0ff"), (0.5, "#3d9ef2"), (1, "#2060c0")])
    outer = "M64 12L106 26Q106 82 64 112Q22 82 22 26Z"
    inner = "M64 24L95 35Q94 78 64 100Q34 78 33 35Z"
    detail = (path(inner, stroke=WHITE, sw=4, opacity=0.55) +
              path("M64 24L64 100Q34 78 33 35Z", fill=WHITE, opacity=0.18) +
              path(star(64, 62, 20, 9.5), fill=WHITE))
    return icon([[F(outer, "url(#sh)", rj=4), R(detail)]], defs=d)


def i_clock():
    d = lin("rim", [(0, "#ff9a6a"), (1, "#e04a2a")])
    top = [F(rrect(54, 8, 20, 14, 4), STEEL[1]), F(rrect(60, 18, 8, 12, 2), STEEL[2]),
           L("M98 28L106 20", 9, STEEL[1])]
    ticks = "".join(
        path(f"M{f(polar(64, 70, 30, a)[0])} {f(polar(64, 70, 30, a)[1])}"
             f"L{f(polar(64, 70, 25, a)[0])} {f(polar(64, 70, 25, a)[1])}",
             stroke=OUT, sw=4) for a in range(0, 360, 90))
    face = [F(circ(64, 70, 44), "url(#rim)"),
            R(path(circ(64, 70, 33), fill=WHITE) + ticks +
              path("M64 70L64 49M64 70L80 78", stroke=OUT, sw=6) +
              path(circ(64, 70, 5), fill=RED) + glint(44, 50, 10, 5, -40, 0.5))]
    return icon([top, face], defs=d)


def i_badge_alert():
    return icon([[F(circ(64, 62, 50), RED),
                  R(path(rrect(55, 26, 18, 48, 9) + circ(64, 92, 10), fill=WHITE) +
                    glint(44, 38, 12, 6, -40, 0.35))]], ow=8)


# ---- upgrade property icons ---------------------------------------------------------

def i_engine():
    """An air-cooled cylinder with its fins over the crankcase."""
    d = (lin("fin", [(0, STEEL[0]), (0.55, STEEL[1]), (1, STEEL[2])], 0, 0, 1, 0) +
         lin("case", [(0, "#8e9bb3"), (1, "#4e5870")]) +
         lin("cover", [(0, "#ffb25a"), (1, "#e0641e")]))
    plug = [F(rrect(57, 8, 14, 12, 3), "#e85a3a"), F(rrect(61, 17, 6, 8, 1), STEEL[2])]
    cyl = [F(rrect(40, 22, 48, 50, 4), "#6e7a93")]
    for y in (24, 35, 46, 57):
        cyl.append(F(rrect(24, y, 80, 7, 3.5), "url(#fin)"))
    case = [F("M16 68H112L106 104Q105 110 99 110H29Q23 110 22 104Z", "url(#case)", rj=4),
            R(path("M24 76H104", stroke=WHITE, sw=3, opacity=0.3) +
              path(circ(94, 92, 4) + circ(76, 100, 4), fill="#353d52"))]
    cover = [F(circ(46, 89, 16), "url(#cover)"),
             R(path(circ(46, 89, 6.5), fill=OUT, opacity=0.6) + glint(40, 83, 6, 3, -40, 0.6))]
    return icon([plug, cyl, case, cover], defs=d)


def i_handling():
    """Handlebars seen from the saddle, with the steering arrows above."""
    d = lin("bar", [(0, STEEL[0]), (1, STEEL[2])])
    blue = RAMPS["blue"][1]
    arrows = [L(arc(64, 130, 86, 240, 300), 10, blue),
              F(arrow_head(64, 130, 86, 240, 18, 14, clockwise=False), blue, rj=3),
              F(arrow_head(64, 130, 86, 300, 18, 14, clockwise=True), blue, rj=3)]
    bar = [L("M26 96Q42 76 64 76Q86 76 102 96", 10, "url(#bar)")]
    grips = [L("M26 96L14 110", 16, "#3a4258"), L("M102 96L114 110", 16, "#3a4258")]
    clamp = [F(rrect(50, 70, 28, 16, 5), "#5d6880"),
             R(path("M56 74H72", stroke=WHITE, sw=3, opacity=0.35))]
    return icon([arrows, bar, grips, clamp], defs=d, scale=0.86, cy=70)


def i_boost():
    d = (lin("fl", [(0, "#ffe04a"), (0.55, "#ff8a1e"), (1, "#f0461e")]) +
         lin("fi", [(0, "#ffffff"), (1, "#ffe46a")]))
    outer = ("M64 8C72 30 94 40 98 66C102 92 84 116 64 116C44 116 26 100 28 76"
             "C30 58 42 52 44 36C52 44 54 52 54 60C60 46 60 26 64 8Z")
    inner = ("M64 58C70 70 80 78 80 92C80 104 72 110 64 110C56 110 48 104 48 94"
             "C48 84 56 80 58 70C60 76 62 78 62 80C64 74 64 66 64 58Z")
    return icon([[F(outer, "url(#fl)", rj=4), R(path(inner, fill="url(#fi)"))]], defs=d,
                scale=0.9, cy=62)


def i_extra_gold():
    d = coin_defs() + lin("edge", [(0, GOLD[2]), (1, GOLD[3])])
    stack = []
    for i, y in enumerate((98, 82, 66)):
        stack.append(F(ellipse(52, y + 6, 34, 12), "url(#edge)"))
        stack.append(F(ellipse(52, y, 34, 12), "url(#coin)"))
    detail = "".join(path(ellipse(52, y, 22, 7), stroke="#e69a0e", sw=3) for y in (66,))
    plus_bg = [F(circ(96, 40, 22), GREEN[1]),
               R(path("M96 28V52M84 40H108", stroke=WHITE, sw=8))]
    return icon([stack + [R(detail)], plus_bg], defs=d)


SPRITES = [
    Sprite("UI/icon_gold", 128, 128, i_gold, note="gold coin"),
    Sprite("UI/icon_cash", 128, 128, i_cash, note="cash (green banknotes)"),
    Sprite("UI/icon_star", 128, 128, lambda: i_star(True), note="star, filled"),
    Sprite("UI/icon_star_empty", 128, 128, lambda: i_star(False), note="star, empty slot"),
    Sprite("UI/star_big_on", 192, 192, lambda: i_star(True, ow=5), vb=(128, 128),
           note="big result star, filled"),
    Sprite("UI/star_big_off", 192, 192, lambda: i_star(False, ow=5), vb=(128, 128),
           note="big result star, empty"),
    Sprite("UI/star_mission_on", 56, 56, lambda: i_star(True, ow=9, rad_=48), vb=(128, 128),
           note="mission row star, achieved"),
    Sprite("UI/star_mission_off", 56, 56, lambda: i_star(False, ow=9, rad_=48), vb=(128, 128),
           note="mission row star, not achieved"),
    Sprite("UI/icon_check", 128, 128, g_check, note="green tick (missions, check boxes)"),
    Sprite("UI/icon_lock", 128, 128, i_lock, note="padlock"),
    Sprite("UI/icon_arrow_left", 128, 128, lambda: g_arrow(True), note="glyph: arrow left"),
    Sprite("UI/icon_arrow_right", 128, 128, lambda: g_arrow(False), note="glyph: arrow right"),
    Sprite("UI/icon_back", 128, 128, g_back, note="glyph: back (return arrow)"),
    Sprite("UI/icon_close", 128, 128, g_close, note="glyph: close cross"),
    Sprite("UI/icon_pause", 128, 128, g_pause, note="glyph: pause"),
    Sprite("UI/icon_play", 128, 128, g_play, note="glyph: play / resume"),
    Sprite("UI/icon_retry", 128, 128, g_retry, note="glyph: retry / restart"),
    Sprite("UI/icon_next", 128, 128, g_next, note="glyph: next stage"),
    Sprite("UI/icon_home", 128, 128, g_home, note="glyph: home / menu"),
    Sprite("UI/icon_list", 128, 128, g_list, note="glyph: stage list"),
    Sprite("UI/icon_settings", 128, 128, g_settings, note="glyph: settings gear"),
    Sprite("UI/icon_sound_on", 128, 128, lambda: g_sound(True), note="glyph: sound effects on"),
    Sprite("UI/icon_sound_off", 128, 128, lambda: g_sound(False), note="glyph: sound effects off"),
    Sprite("UI/icon_music_on", 128, 128, lambda: g_music(True), note="glyph: music on"),
    Sprite("UI/icon_music_off", 128, 128, lambda: g_music(False), note="glyph: music off"),
    Sprite("UI/icon_help", 128, 128, g_help, note="glyph: help / how to play"),
    Sprite("UI/icon_plus", 128, 128, g_plus, note="glyph: plus"),
    Sprite("UI/icon_globe", 128, 128, g_globe, note="language"),
    Sprite("UI/icon_cloud_save", 128, 128, lambda: g_cloud(True), note="cloud save"),
    Sprite("UI/icon_cloud_load", 128, 128, lambda: g_cloud(False), note="cloud load"),
    Sprite("UI/icon_support", 128, 128, g_support, note="user support (chat bubble)"),
    Sprite("UI/icon_social", 128, 128, g_social, note="social page"),
    Sprite("UI/icon_shop", 128, 128, i_shop, note="shop bag"),
    Sprite("UI/icon_ad", 128, 128, i_ad, note="rewarded video (TV with play)"),
    Sprite("UI/icon_trophy", 128, 128, i_trophy, note="achievements"),
    Sprite("UI/icon_more_games", 128, 128, i_more_games, note="more games"),
    Sprite("UI/icon_gift", 128, 128, i_gift, note="gift (reward door, rewards)"),
    Sprite("UI/icon_shield", 128, 128, i_shield, note="shield offer"),
    Sprite("UI/icon_clock", 128, 128, i_clock, note="stopwatch (ride time, +20 s)"),
    Sprite("UI/badge_alert", 48, 48, i_badge_alert, vb=(128, 128),
           note="hint marker: a bike can be unlocked"),
    Sprite("UI/upgrade_engine", 128, 128, i_engine, note="upgrade property: engine"),
    Sprite("UI/upgrade_handling", 128, 128, i_handling, note="upgrade property: handling"),
    Sprite("UI/upgrade_boost", 128, 128, i_boost, note="upgrade property: boost"),
    Sprite("UI/upgrade_gold", 128, 128, i_extra_gold, note="upgrade property: extra gold"),
]
