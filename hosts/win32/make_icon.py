#!/usr/bin/env python3
"""Writes icon.ico, the .exe's icon: two domains of spins on an 8 x 8 lattice, in 16,
32 and 48 pixels. Needs ImageMagick's convert. Usage: make_icon.py OUT.ico"""
import subprocess
import sys
import tempfile

UP, DOWN, EDGE = (255, 255, 85), (0, 0, 170), (255, 255, 255)  # palette 14, 1, 15
# A domain wall across the lattice, with a few spins flipped on either side.
LATTICE = ["++++++--",
           "+++++---",
           "++-++---",
           "++++--+-",
           "+++-----",
           "++------",
           "+----+--",
           "--------"]


def picture(size):
    cell = size // 8
    edge = lambda v: v == 0 or v == size - 1
    pixels = [EDGE if edge(x) or edge(y) else UP if LATTICE[y // cell][x // cell] == "+"
              else DOWN for y in range(size) for x in range(size)]
    return b"P6\n%d %d\n255\n" % (size, size) + bytes(c for p in pixels for c in p)


def main():
    with tempfile.TemporaryDirectory() as d:
        names = []
        for size in (16, 32, 48):
            names.append("%s/%d.ppm" % (d, size))
            with open(names[-1], "wb") as f:
                f.write(picture(size))
        subprocess.run(["convert"] + names + [sys.argv[1]], check=True)


if __name__ == "__main__":
    main()
