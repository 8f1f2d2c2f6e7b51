#!/usr/bin/env python3
"""Writes the gallery scene's small test pictures (assets/UI/Gallery/); same bytes on every run."""
import os
import struct
import sys
import zlib


def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                + chunk(b"IEND", b""))


def frame(x, y):
    # 48×48: a 16-pixel dark blue border around a pale centre, for sliced drawing.
    edge = x < 16 or y < 16 or x >= 32 or y >= 32
    return (0x22, 0x55, 0xAA, 0xFF) if edge else (0xDD, 0xE8, 0xFF, 0xFF)


def badge(x, y):
    # 64×64: a yellow disc on transparent.
    dx, dy = x - 31.5, y - 31.5
    return (0xFF, 0xCC, 0x00, 0xFF) if dx * dx + dy * dy <= 30 * 30 else (0, 0, 0, 0)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../../assets/UI/Gallery")
    os.makedirs(root, exist_ok=True)
    png(os.path.join(root, "frame.png"), 48, 48, frame)
    png(os.path.join(root, "badge.png"), 64, 64, badge)
    with open(os.path.join(root, "frame.meta.json"), "w") as f:
        f.write('{"border": [16, 16, 16, 16]}\n')


if __name__ == "__main__":
    main()
