#!/usr/bin/env python3
"""Decodes a GIF with Pillow, for the tests: writes to standard output one line
"WIDTH HEIGHT FRAMES LOOP", then per frame a line "DELAY_CS" and the whole picture as
composed so far, WIDTH * HEIGHT * 3 bytes of RGB.

Usage: gif_frames.py FILE.gif
"""
import sys

from PIL import Image

im = Image.open(sys.argv[1])
assert im.format == "GIF", im.format
out = sys.stdout.buffer
out.write(b"%d %d %d %d\n" % (im.width, im.height, im.n_frames, im.info.get("loop", -1)))
for k in range(im.n_frames):
    im.seek(k)
    # Pillow gives the delay in milliseconds, read from the file's hundredths.
    out.write(b"%d\n" % (im.info["duration"] // 10))
    out.write(im.convert("RGB").tobytes())
