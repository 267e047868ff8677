"""Small SVG toolkit shared by the sprite modules: palette, path helpers,
gradients and the outlined-shape renderer that gives every icon the same
dark outline and drop shadow."""

import math

# One palette for the whole UI. Every shape has the same dark navy outline;
# colour ramps run light (top, lit) -> mid -> dark (bottom) -> lip (3D edge).
OUT = "#1c2444"
WHITE = "#ffffff"

RAMPS = {
    "green": ("#a6f26e", "#55c83c", "#2f9a2c", "#1d6b24"),
    "blue": ("#8ad8ff", "#3d9ef2", "#2468cc", "#183f8c"),
    "red": ("#ff9c8a", "#f2554a", "#cc3035", "#8a1c29"),
    "grey": ("#d5dbe5", "#a4aec0", "#737f97", "#4b5468"),
    "yellow": ("#ffeb8a", "#ffc934", "#f29b1a", "#b06310"),
    "purple": ("#d2a8ff", "#a064ff", "#7438e0", "#4c2296"),
}

# panel body (dark blue so white text reads and grey text reads as "not yet")
PANEL_TOP = "#4a6cc2"
PANEL_BOTTOM = "#2d4690"
SLOT = "#27325e"        # empty star / empty pip / dark well
SLOT_LIGHT = "#3a4a86"
GOLD = ("#fff2a0", "#ffd23c", "#f2a516", "#c27406")
STEEL = ("#f2f5fa", "#c8d2e2", "#8e9bb3", "#5d6880")

# Default outline width in viewBox units (icons are drawn in a 128 box, so
# this is 6 px at 128 px).
OW = 6


def f(v):
    """Short number text for path data."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def circ(cx, cy, r):
    return (f"M{f(cx - r)} {f(cy)}a{f(r)} {f(r)} 0 1 0 {f(2 * r)} 0"
            f"a{f(r)} {f(r)} 0 1 0 {f(-2 * r)} 0Z")


def ellipse(cx, cy, rx, ry):
    return (f"M{f(cx - rx)} {f(cy)}a{f(rx)} {f(ry)} 0 1 0 {f(2 * rx)} 0"
            f"a{f(rx)} {f(ry)} 0 1 0 {f(-2 * rx)} 0Z")


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{f(x + r)} {f(y)}H{f(x + w - r)}A{f(r)} {f(r)} 0 0 1 {f(x + w)} {f(y + r)}"
            f"V{f(y + h - r)}A{f(r)} {f(r)} 0 0 1 {f(x + w - r)} {f(y + h)}"
            f"H{f(x + r)}A{f(r)} {f(r)} 0 0 1 {f(x)} {f(y + h - r)}"
            f"V{f(y + r)}A{f(r)} {f(r)} 0 0 1 {f(x + r)} {f(y)}Z")


def top_rrect(x, y, w, h, r):
    """Rounded at the top corners only (tabs)."""
    return (f"M{f(x)} {f(y + h)}V{f(y + r)}A{f(r)} {f(r)} 0 0 1 {f(x + r)} {f(y)}"
            f"H{f(x + w - r)}A{f(r)} {f(r)} 0 0 1 {f(x + w)} {f(y + r)}V{f(y + h)}Z")


def poly(pts, close=True):
    d = "M" + "L".join(f"{f(x)} {f(y)}" for x, y in pts)
    return d + ("Z" if close else "")


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def star_pts(cx, cy, R, r, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        pts.append(polar(cx, cy, R if i % 2 == 0 else r, rot + i * 180 / n))
    return pts


def star(cx, cy, R, r=None, n=5):
    return poly(star_pts(cx, cy, R, r if r is not None else R * 0.48, n))


def arc(cx, cy, r, a0, a1):
    """Open arc path from angle a0 to a1 (degrees, screen coordinates:
    0 = right, 90 = down), clockwise on screen when a1 > a0."""
    x0, y0 = polar(cx, cy, r, a0)
    x1, y1 = polar(cx, cy, r, a1)
    large = 1 if abs(a1 - a0) > 180 else 0
    sweep = 1 if a1 > a0 else 0
    return f"M{f(x0)} {f(y0)}A{f(r)} {f(r)} 0 {large} {sweep} {f(x1)} {f(y1)}"


def arrow_head(cx, cy, r, a, length, half, clockwise=True):
    """Triangle at angle a on a circle, pointing along the tangent."""
    px, py = polar(cx, cy, r, a)
    ra = math.radians(a)
    tx, ty = (-math.sin(ra), math.cos(ra)) if clockwise else (math.sin(ra), -math.cos(ra))
    nx, ny = math.cos(ra), math.sin(ra)
    back = 4
    tip = (px + tx * length, py + ty * length)
    b1 = (px - tx * back + nx * half, py - ty * back + ny * half)
    b2 = (px - tx * back - nx * half, py - ty * back - ny * half)
    return poly([tip, b1, b2])


# ---- gradients -------------------------------------------------------------

def lin(gid, stops, x1=0, y1=0, x2=0, y2=1, user=None):
    """Linear gradient; stops = [(offset, colour[, opacity])]. With user =
    (x1, y1, x2, y2) the vector is in user space instead of the box."""
    if user:
        attrs = (f'gradientUnits="userSpaceOnUse" x1="{f(user[0])}" y1="{f(user[1])}" '
                 f'x2="{f(user[2])}" y2="{f(user[3])}"')
    else:
        attrs = f'x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}"'
    return f'<linearGradient id="{gid}" {attrs}>{_stops(stops)}</linearGradient>'


def rad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    fxy = ""
    if fx is not None:
        fxy = f' fx="{f(fx)}" fy="{f(fy)}"'
    return (f'<radialGradient id="{gid}"{units} cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{fxy}>'
            f'{_stops(stops)}</radialGradient>')


def _stops(stops):
    out = []
    for s in stops:
        op = f' stop-opacity="{f(s[2])}"' if len(s) > 2 else ""
        out.append(f'<stop offset="{f(s[0])}" stop-color="{s[1]}"{op}/>')
    return "".join(out)


def ramp_grad(gid, ramp, user=None):
    """Top-lit body gradient from a colour ramp."""
    light, mid, dark, _ = ramp
    return lin(gid, [(0, light), (0.45, mid), (1, dark)], user=user)


def shadow_filter(fid, w, h, dy=4, opacity=0.32):
    return (f'<filter id="{fid}" filterUnits="userSpaceOnUse" x="0" y="0" width="{f(w)}" '
            f'height="{f(h)}" color-interpolation-filters="sRGB">'
            f'<feOffset in="SourceAlpha" dy="{f(dy)}"/>'
            f'<feComponentTransfer><feFuncA type="linear" slope="{f(opacity)}"/>'
            f'</feComponentTransfer>'
            f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


# ---- elements ----------------------------------------------------------------

def path(d, fill="none", stroke=None, sw=None, opacity=None, rule=None, extra=""):
    a = [f'd="{d}"', f'fill="{fill}"']
    if stroke:
        a.append(f'stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" '
                 f'stroke-linecap="round"')
    if opacity is not None:
        a.append(f'opacity="{f(opacity)}"')
    if rule:
        a.append(f'fill-rule="{rule}"')
    if extra:
        a.append(extra)
    return f'<path {" ".join(a)}/>'


# Shapes for outlined(): L = stroked line, F = filled area, R = raw SVG drawn
# only in the fill pass (details inside the silhouette).
def L(d, w, col=WHITE):
    return ("L", d, w, col)


def F(d, col=WHITE, rj=0, rule=None):
    return ("F", d, col, rj, rule)


def R(svg):
    return ("R", svg)


def outlined(groups, ow=OW, outline=OUT):
    """Draws each group twice: first every shape in the outline colour,
    widened by ow on each side, then every shape in its own colour. Shapes
    of one group merge into one silhouette with one outline; a later group
    is outlined over the earlier ones."""
    out = []
    for g in groups:
        lines, fills = [], []
        for s in g:
            if s[0] == "L":
                _, d, w, col = s
                lines.append(path(d, stroke=outline, sw=w + 2 * ow))
                fills.append(path(d, stroke=col, sw=w))
            elif s[0] == "F":
                _, d, col, rj, rule = s
                lines.append(path(d, fill=outline, stroke=outline, sw=2 * ow + rj, rule=rule))
                fills.append(path(d, fill=col, stroke=col if rj else None, sw=rj, rule=rule))
            else:
                fills.append(s[1])
        out += lines + fills
    return "".join(out)


def document(w, h, body, vb=None, defs=""):
    vw, vh = vb if vb else (w, h)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {f(vw)} {f(vh)}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


class Sprite:
    """One sprite: its resource name under Sprites/, its pixel size, a build
    function returning (defs, body) in viewBox units, optional 9-slice
    borders [left, bottom, right, top] in pixels, and a note for the README.
    bleed: the drawing runs to the edges on purpose (fills, full textures)."""

    def __init__(self, name, w, h, build, border=None, note="", vb=None, bleed=False):
        self.name, self.w, self.h, self.build = name, w, h, build
        self.border, self.note, self.vb, self.bleed = border, note, vb, bleed

    def svg(self):
        defs, body = self.build()
        return document(self.w, self.h, body, self.vb, defs)
