"""Panels, buttons, bars, tabs and the other sliceable frames of the UI."""

from svgkit import (OUT, WHITE, RAMPS, PANEL_TOP, PANEL_BOTTOM, SLOT, Sprite,
                    rrect, top_rrect, circ, lin, ramp_grad, path, outlined, L)


def gloss_grad(gid, y0, y1, a0=0.6, a1=0.12):
    return lin(gid, [(0, WHITE, a0), (1, WHITE, a1)], user=(0, y0, 0, y1))


def button_body(w, h, ramp, r=28, lip=10):
    """A rect button: soft shadow, navy outline, darker lip along the
    bottom, top-lit body and a gloss band. Everything that is not
    horizontally uniform sits within r + 12 px of the left and right edges,
    and the gloss stays in the top 40 px, so the middle slices stretch."""
    m = 2                       # margin for the outline's anti-aliasing
    oh = h - 8                  # the outlined body; 6 px of shadow below
    defs = (ramp_grad("body", ramp, user=(0, m + 5, 0, oh - lip)) +
            gloss_grad("gloss", 10, 36))
    body = "".join([
        path(rrect(m, 8, w - 2 * m, oh - m, r), fill="#000000", opacity=0.28),
        path(rrect(m, m, w - 2 * m, oh - m, r), fill=OUT),
        path(rrect(m + 5, m + 5, w - 2 * m - 10, oh - m - 10, r - 5), fill=ramp[3]),
        path(rrect(m + 5, m + 5, w - 2 * m - 10, oh - m - 10 - lip, r - 5), fill="url(#body)"),
        path(rrect(m + 14, m + 9, w - 2 * m - 28, 24, 12), fill="url(#gloss)"),
    ])
    return defs, body


def rect_button(name, ramp, note):
    return Sprite(f"UI/{name}", 300, 110, lambda: button_body(300, 110, RAMPS[ramp]),
                  border=[44, 44, 44, 44],
                  note=note + "; label centre at y 47, 8 px above the sprite centre (the lip)")


def round_button_body(ramp, glyph=None):
    """A 128-unit round button; the face centre is (64, 57)."""
    defs = (ramp_grad("body", ramp, user=(0, 10, 0, 106)) + gloss_grad("gloss", 16, 50))
    body = "".join([
        path(circ(64, 66, 57), fill="#000000", opacity=0.28),
        path(circ(64, 61, 57), fill=OUT),
        path(circ(64, 61, 52), fill=ramp[3]),
        path(circ(64, 57, 49), fill="url(#body)"),
        path("M28 44a40 30 0 0 1 72 0a46 22 0 0 0 -72 0Z", fill="url(#gloss)"),
        path("M30 42q34 -38 68 0q-34 -18 -68 0Z", fill="url(#gloss)"),
    ])
    if glyph:
        body += glyph
    return defs, body


def round_button(name, ramp, note):
    return Sprite(f"UI/{name}", 128, 128, lambda: round_button_body(RAMPS[ramp]),
                  note=note + "; face centre (64, 57): place glyphs 7 px above centre")


def close_glyph():
    return outlined([[L("M46 41L82 77", 16), L("M82 41L46 77", 16)]], ow=5)


def plus_glyph():
    return outlined([[L("M64 36V82", 16), L("M41 59H87", 16)]], ow=5)


def panel():
    defs = lin("body", [(0, PANEL_TOP), (1, PANEL_BOTTOM)], user=(0, 10, 0, 176))
    defs += lin("rim", [(0, WHITE, 0.45), (0.5, WHITE, 0.12), (1, WHITE, 0.22)],
                user=(0, 16, 0, 172))
    body = "".join([
        path(rrect(4, 12, 184, 176, 38), fill="#000000", opacity=0.3),
        path(rrect(4, 4, 184, 176, 38), fill=OUT),
        path(rrect(10, 10, 172, 164, 32), fill="url(#body)"),
        path(rrect(17, 17, 158, 150, 25), stroke="url(#rim)", sw=3),
    ])
    return defs, body


def panel_inner():
    body = "".join([
        path(rrect(2, 2, 124, 124, 22), fill="#0e1633", opacity=0.5),
        path(rrect(2, 2, 124, 124, 22), stroke="#0e1633", sw=2, opacity=0.35),
        path("M12 120H116", stroke=WHITE, sw=2, opacity=0.14),
    ])
    return "", body


def panel_header():
    """A title ribbon: the folded tails live in the 112 px end slices."""
    w = 480
    defs = lin("band", [(0, "#ffd25a"), (0.5, "#ffaf2e"), (1, "#f07f1e")], user=(0, 10, 0, 86))
    defs += lin("tail", [(0, "#f0902a"), (1, "#c25a14")], user=(0, 30, 0, 104))
    defs += gloss_grad("gloss", 14, 36, 0.55, 0.1)

    def tail(mirror):
        x = (lambda v: w - v) if mirror else (lambda v: v)
        pts = [(x(6), 32), (x(96), 32), (x(96), 104), (x(6), 104), (x(30), 68)]
        fold = [(x(70), 88), (x(96), 104), (x(96), 88)]
        d = "M" + "L".join(f"{a} {b}" for a, b in pts) + "Z"
        dfold = "M" + "L".join(f"{a} {b}" for a, b in fold) + "Z"
        return (path(d, fill="#000000", opacity=0.25, extra='transform="translate(0 6)"') +
                path(d, fill="url(#tail)", stroke=OUT, sw=5) +
                path(dfold, fill="#7a3308", stroke=OUT, sw=5))

    band = rrect(70, 10, w - 140, 78, 14)
    body = "".join([
        tail(False), tail(True),
        path(band, fill="#000000", opacity=0.28, extra='transform="translate(0 6)"'),
        path(band, fill="url(#band)", stroke=OUT, sw=5),
        path(rrect(80, 16, w - 160, 20, 10), fill="url(#gloss)"),
        path("M76 80H404", stroke="#b8560e", sw=3, opacity=0.6),
    ])
    return defs, body


def pill():
    body = "".join([
        path(rrect(2, 2, 236, 64, 32), fill="#0c1230", opacity=0.62),
        path(rrect(3.5, 3.5, 233, 61, 30.5), stroke=WHITE, sw=3, opacity=0.3),
    ])
    return "", body


def bar_frame(w, h, socket=False):
    """A capsule track with a dark well; with socket, a round badge socket
    at the left end for the boost icon."""
    r = (h - 4) / 2
    x0 = 2
    out = []
    if socket:
        x0 = 36
        r = 20
        out.append(path(rrect(x0, 10, w - x0 - 2, 44, 22), fill="#000000", opacity=0.28,
                        extra='transform="translate(0 3)"'))
        out.append(path(rrect(x0, 10, w - x0 - 2, 44, 22), fill=OUT))
        out.append(path(rrect(x0 + 5, 15, w - x0 - 12, 34, 17), fill=SLOT))
        out.append(path("M{} 19H{}".format(x0 + 18, w - 22), stroke="#000000", sw=3, opacity=0.25))
        out.append(path(circ(32, 34, 29), fill="#000000", opacity=0.28))
        out.append(path(circ(32, 31, 29), fill=OUT))
        out.append(path(circ(32, 31, 24), fill="url(#sock)"))
        out.append(path(
            "M36 12L20 35H30L26 50L44 26H33Z", fill=WHITE, stroke=OUT, sw=4))
        defs = lin("sock", [(0, "#8ad8ff"), (1, "#2468cc")], user=(0, 8, 0, 54))
        return defs, "".join(out)
    out.append(path(rrect(x0, 2, w - 4, h - 4, r), fill=OUT))
    out.append(path(rrect(x0 + 5, 7, w - 14, h - 14, r - 5), fill=SLOT))
    out.append(path("M{} 11H{}".format(x0 + r, w - r - 2), stroke="#000000", sw=3, opacity=0.28))
    return "", "".join(out)


def bar_fill(w, h, ramp):
    defs = (lin("fill", [(0, ramp[0]), (0.5, ramp[1]), (1, ramp[2])], user=(0, 0, 0, h)) +
            gloss_grad("gloss", 2, 2 + h * 0.4, 0.65, 0.15))
    r = h / 2
    body = "".join([
        path(rrect(0, 0, w, h, r), fill="url(#fill)"),
        path(rrect(r * 0.6, 3, w - r * 1.2, h * 0.32, h * 0.16), fill="url(#gloss)"),
        path(f"M{r * 0.5} {h - 2.5}H{w - r * 0.5}", stroke=ramp[3], sw=2, opacity=0.5),
    ])
    return defs, body


def tab(ramp, selected):
    """A folder tab: rounded top corners, flat bottom that meets the panel."""
    w, h = 220, 88
    defs = ramp_grad("body", ramp, user=(0, 4, 0, 86)) + gloss_grad("gloss", 10, 34)
    body = [path(top_rrect(2, 2, w - 4, h - 2, 26), fill=OUT),
            path(top_rrect(7, 7, w - 14, h - 7, 21), fill="url(#body)")]
    if selected:
        body.append(path(rrect(16, 11, w - 32, 22, 11), fill="url(#gloss)"))
    else:
        body.append(path(f"M7 {h - 1}H{w - 7}", stroke="#000000", sw=6, opacity=0.18))
    return defs, "".join(body)


def checkbox():
    defs = lin("box", [(0, "#dfe6f2"), (0.3, WHITE), (1, "#f4f7fb")], user=(0, 8, 0, 72))
    body = "".join([
        path(rrect(4, 8, 72, 70, 16), fill="#000000", opacity=0.28),
        path(rrect(4, 4, 72, 70, 16), fill=OUT),
        path(rrect(9, 9, 62, 60, 11), fill="url(#box)"),
        path("M15 15H65", stroke="#9aa6bd", sw=3, opacity=0.6),
    ])
    return defs, body


def page_dot():
    return "", path(circ(16, 16, 12), fill=WHITE, stroke=OUT, sw=3)


SPRITES = [
    Sprite("UI/panel", 192, 192, panel, border=[56, 56, 56, 56],
           note="9-slice window body (dark blue, inner rim); content inset 20 px"),
    Sprite("UI/panel_inner", 128, 128, panel_inner, border=[30, 30, 30, 30],
           note="9-slice dark well for rows and lists inside a panel"),
    Sprite("UI/panel_header", 480, 116, panel_header, border=[112, 0, 112, 0],
           note="title ribbon; stretch horizontally only, title on the band (y 10-88)"),
    Sprite("UI/pill", 240, 68, pill, border=[34, 33, 34, 33],
           note="9-slice translucent counter plate (currencies, HUD values)"),
    rect_button("btn_green", "green", "9-slice confirm button"),
    rect_button("btn_blue", "blue", "9-slice neutral button"),
    rect_button("btn_red", "red", "9-slice cancel / decline button"),
    rect_button("btn_grey", "grey", "9-slice disabled or secondary button"),
    rect_button("btn_yellow", "yellow", "9-slice buy / pay button"),
    round_button("btn_round_green", "green", "round button backing"),
    round_button("btn_round_blue", "blue", "round button backing"),
    round_button("btn_round_red", "red", "round button backing"),
    round_button("btn_round_yellow", "yellow", "round button backing"),
    round_button("btn_round_grey", "grey", "round button backing"),
    Sprite("UI/btn_close", 96, 96, lambda: round_button_body(RAMPS["red"], close_glyph()),
           vb=(128, 128), note="red round close cross, ready to use"),
    Sprite("UI/btn_close_grey", 96, 96, lambda: round_button_body(RAMPS["grey"], close_glyph()),
           vb=(128, 128), note="grey round close cross"),
    Sprite("UI/btn_plus", 64, 64, lambda: round_button_body(RAMPS["green"], plus_glyph()),
           vb=(128, 128), note="small green plus (currency pills open the shop)"),
    Sprite("UI/bar_frame", 520, 48, lambda: bar_frame(520, 48), border=[26, 0, 26, 0],
           note="progress bar frame; the fill goes inside at an inset of 7 px"),
    Sprite("UI/bar_fill", 506, 34, lambda: bar_fill(506, 34, RAMPS["green"]),
           border=[18, 0, 18, 0], bleed=True, note="progress bar fill (green); slice or crop"),
    Sprite("HUD/boost_frame", 360, 64, lambda: bar_frame(360, 64, socket=True),
           border=[72, 0, 28, 0],
           note="boost gauge frame with the bolt socket; the fill sits at (52, 17)"),
    Sprite("HUD/boost_fill", 296, 30, lambda: bar_fill(296, 30, RAMPS["yellow"]),
           border=[15, 0, 15, 0], bleed=True, note="boost gauge fill (hot yellow); slice or crop"),
    Sprite("Stage/tab_on", 220, 88, lambda: tab(RAMPS["blue"], True), border=[34, 0, 34, 34],
           bleed=True, note="selected difficulty tab (blue)"),
    Sprite("Stage/tab_off", 220, 88, lambda: tab(RAMPS["grey"], False), border=[34, 0, 34, 34],
           bleed=True, note="other difficulty tabs (grey)"),
    Sprite("UI/checkbox", 80, 80, checkbox, note="empty check box; UI/icon_check goes on top"),
    Sprite("UI/page_dot", 32, 32, page_dot,
           note="white page indicator; tint it for the inactive pages"),
]
