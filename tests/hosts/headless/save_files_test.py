#!/usr/bin/env python3
"""ising-headless --save as a process: the files it keeps against its own state dump and screen.

Usage: save_files_test.py ISING_HEADLESS
"""
import csv
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

SCRIPTS = {
    # a run of 199 steps on the default lattice, then the correlation along X
    "default": "Space k 8*Down Enter Esc Enter w",
    # rigid, antiferromagnetic, an odd 21 x 59 lattice in a field, the histogram
    "rigid-odd": "Space b Right Enter f Left Enter x 8*Down Right Enter y 6*Down Left Enter "
                 "h 5*Up Enter k 8*Down Enter Esc Enter w w w",
}
CLOCK = 31337


def read_png(path):
    """(width, height, palette as bytes, rows of indices) of an 8-bit indexed PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, idat, plte = 8, b"", b""
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + n]
        assert zlib.crc32(kind + body) == struct.unpack(">I", data[at + 8 + n:at + 12 + n])[0]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 3), (path, depth, colour)
        elif kind == b"PLTE":
            plte = body
        elif kind == b"IDAT":
            idat += body
        at += 12 + n
    raw = zlib.decompress(idat)
    rows, prev = [], bytearray(w)
    for y in range(h):
        f, line = raw[y * (w + 1)], bytearray(raw[y * (w + 1) + 1:(y + 1) * (w + 1)])
        for x in range(w):
            a = line[x - 1] if x else 0
            b, c = prev[x], prev[x - 1] if x else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pr = min((abs(p - a), 0, a), (abs(p - b), 1, b), (abs(p - c), 2, c))[2]
                line[x] = (line[x] + pr) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, plte, rows


def table(path):
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    return rows[0], rows[1:]


def check(name, keys, folder, exe):
    script = os.path.join(folder, name + ".keys")
    with open(script, "w") as f:
        f.write(keys)
    stem = os.path.join(folder, name)
    run = subprocess.run([exe, "--clock", str(CLOCK), "--keys", script, "--state", stem + ".json",
                          "--screen", stem + "-screen.png", "--save", stem],
                         capture_output=True, text=True, timeout=60)
    assert run.returncode == 0, (name, run.returncode, run.stderr)
    assert run.stdout == "saved: %s\n" % stem, run.stdout
    s = json.load(open(stem + ".json"))
    n = s["m_licz"]
    assert n > 100, n

    # the screen: every pixel and the sixteen colours of the dump's picture
    mine, dump = read_png(stem + ".png"), read_png(stem + "-screen.png")
    assert mine[:2] == (640, 480), mine[:2]
    assert len(mine[2]) == 48 and mine[2] == dump[2], "palette"
    assert mine[3] == dump[3], name + ": screen differs from the dump's"

    head, rows = table(stem + "-seria.csv")
    assert head == ["krok", "M"], head
    assert [int(r[0]) for r in rows] == list(range(n))
    assert [round(float(r[1]) * 10000) for r in rows] == s["m_czas"], name + ": series"

    head, rows = table(stem + "-histogram.csv")
    assert head == ["M_od", "M_do", "liczba"], head
    assert [int(r[2]) for r in rows] == s["m_flukt"], name + ": histogram"
    for i, r in enumerate(rows):
        lo, hi = float(r[0]), float(r[1])
        assert abs(lo - (i - 100.5) / 100) < 1e-9 and abs(hi - lo - 0.01) < 1e-9, r

    for axis, size, sums in (("x", s["dl_x"], s["r_x"]), ("y", s["dl_y"], s["r_y"])):
        head, rows = table("%s-korelacja-%s.csv" % (stem, axis))
        assert head == ["odleglosc", "C"], head
        assert len(rows) == size, (axis, len(rows), size)
        for i, r in enumerate(rows):
            assert int(r[0]) == i + 1 - (size // 2 + 1), (axis, i, r)
            assert abs(float(r[1]) - sums[i] / n) < 5e-7, (axis, i, r, sums[i], n)

    p = dict(line.split(": ", 1) for line in open(stem + "-parametry.txt").read().splitlines())
    e = abs(s["h_zew"]) + (s["energ"] + 4.000001)
    chi = (s["m_sr_2"] - s["m_sr_abs"] * s["m_sr_abs"]) + 0.000001
    want = {
        "M": "%.4f" % s["m_akt"], "<M>": "%.4f" % s["m_sr_abs"], "E": "%.4f" % e,
        "Chi": "%.4f" % chi, "kroki": str(n), "LX": str(s["dl_x"]), "LY": str(s["dl_y"]),
        "T": "%.3f" % s["temp"], "H": "%.2f" % s["h_zew"], "K": str(s["m_licz_max"]),
        "brzeg": "sztywny" if s["w_brz"] == 1 else "periodyczny",
        "sprzezenie": "ferro" if s["ferr"] == 1 else "antyferro", "zegar": str(CLOCK),
    }
    for key, value in want.items():
        assert p.get(key) == value, (name, key, p.get(key), value)


def main():
    exe = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        for name, keys in SCRIPTS.items():
            check(name, keys, folder, exe)
            print("ok", name)
    print("%d passed, 0 failed" % len(SCRIPTS))


if __name__ == "__main__":
    main()
