"""Checks on the rendered PNGs: a sprite must not be cut off at its edges,
and the stretched middle of a 9-slice sprite must be uniform across."""

import struct
import zlib


def decode(png_path):
    """Returns (width, height, channels, rows) of an 8-bit RGB/RGBA PNG."""
    with open(png_path, "rb") as fp:
        data = fp.read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{png_path}: unsupported PNG format")
        elif kind == b"IDAT":
            idat += body
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(h):
        ft = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            if ft == 1:
                line[x] = (line[x] + a) & 255
            elif ft == 2:
                line[x] = (line[x] + b) & 255
            elif ft == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif ft == 4:
                c = prev[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, bpp, rows


def problems(png_path, border, bleed):
    """Describes what is wrong with one rendered sprite (empty when fine)."""
    w, h, bpp, rows = decode(png_path)
    out = []
    if bpp == 4 and not bleed:
        edges = {"top": rows[0][3::4], "bottom": rows[-1][3::4],
                 "left": bytes(r[3] for r in rows), "right": bytes(r[-1] for r in rows)}
        cut = [k for k, v in edges.items() if max(v) > 8]
        if cut:
            out.append("drawing reaches the edge (cut off?): " + ", ".join(cut))
    if border:
        left, _, right, _ = border
        if left + right and left + right < w:
            for y, row in enumerate(rows):
                ref = row[left * bpp:(left + 1) * bpp]
                for x in range(left + 1, w - right):
                    px = row[x * bpp:(x + 1) * bpp]
                    if max(abs(p - q) for p, q in zip(px, ref)) > 3:
                        out.append(f"middle slice not uniform across at row {y}, x {x}")
                        break
                else:
                    continue
                break
    return out
