#!/usr/bin/env python3
"""Draws an SVG at several sizes with rsvg-convert and packs the PNGs into one .ico file.

usage: svg_to_ico.py IN.svg OUT.ico SIZE...
"""
import struct
import subprocess
import sys


def main():
    source, target, *sizes = sys.argv[1:]
    images = []
    for size in sorted(int(s) for s in sizes):
        png = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), source],
                             check=True, stdout=subprocess.PIPE).stdout
        images.append((size, png))
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for size, png in images:
        side = 0 if size >= 256 else size  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    with open(target, "wb") as out:
        out.write(header + entries + b"".join(png for _, png in images))


if __name__ == "__main__":
    main()
