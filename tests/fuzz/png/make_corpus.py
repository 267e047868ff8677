#!/usr/bin/env python3
"""Writes the seed corpus of the png fuzz target: small pictures of every colour
type and bit depth, interlaced and not, with a palette, transparency and gamma,
and two of the game's sprites. Each file starts with the two bytes that set the
target's width and height limits (64 x 64 here).
    tests/fuzz/png/make_corpus.py"""
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE / "corpus"
LIMITS = bytes([63, 63])


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(width, height, colour, depth, rows, interlace=0, extra=()):
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + b"".join(extra) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def rows_of(width, height, channels, depth):
    bits = width * channels * depth
    size = (bits + 7) // 8
    return [bytes((x * 37 + y * 11) & 0xFF for x in range(size)) for y in range(height)]


def main():
    OUT.mkdir(exist_ok=True)
    seeds = {
        "gray1": png(9, 3, 0, 1, rows_of(9, 3, 1, 1)),
        "gray4-trns": png(5, 4, 0, 4, rows_of(5, 4, 1, 4),
                          extra=[chunk(b"tRNS", b"\x00\x03")]),
        "gray16-gamma": png(3, 3, 0, 16, rows_of(3, 3, 1, 16),
                            extra=[chunk(b"gAMA", struct.pack(">I", 45455))]),
        "rgb8": png(4, 4, 2, 8, rows_of(4, 4, 3, 8)),
        "palette2-trns": png(6, 2, 3, 2, rows_of(6, 2, 1, 2),
                             extra=[chunk(b"PLTE", bytes(range(12))), chunk(b"tRNS", b"\x80\x00")]),
        "graya8-srgb": png(2, 5, 4, 8, rows_of(2, 5, 2, 8), extra=[chunk(b"sRGB", b"\x00")]),
        "rgba8": png(3, 2, 6, 8, rows_of(3, 2, 4, 8)),
        "rgba16": png(2, 2, 6, 16, rows_of(2, 2, 4, 16)),
    }
    # Adam7 passes of a 7 x 7 RGB 16-bit picture, each with its own filter bytes
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
              (0, 1, 1, 2)]
    raw = b""
    for x0, y0, dx, dy in passes:
        w = len(range(x0, 7, dx))
        h = len(range(y0, 7, dy))
        if w and h:
            raw += b"".join(b"\x00" + bytes((i * 5) & 0xFF for i in range(w * 6)) for _ in range(h))
    header = struct.pack(">IIBBBBB", 7, 7, 16, 2, 0, 0, 1)
    seeds["rgb16-interlaced"] = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                                 chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
    for name, data in seeds.items():
        (OUT / f"{name}.png").write_bytes(LIMITS + data)
    assets = HERE.parents[2] / "assets" / "Sprites"
    for sprite in ("UI/pip_on.png", "Stage/star_small_off.png"):
        (OUT / ("sprite-" + sprite.replace("/", "-"))).write_bytes(
            LIMITS + (assets / sprite).read_bytes())


if __name__ == "__main__":
    main()
