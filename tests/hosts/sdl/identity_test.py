#!/usr/bin/env python3
# The window's identity under Xvfb: its class is the menu entry's StartupWMClass (a
# user's own class standing), and its icon (_NET_WM_ICON) the menu entry's, the SVG.
#
#   identity_test.py ISING DESKTOP_FILE ICON.svg
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_test as w  # noqa: E402

failures = []


def check(what, ok, detail=""):
    print(("ok " if ok else "FAIL: ") + what + ("" if ok else ": %s" % (detail,)))
    if not ok:
        failures.append(what)


def desktop_key(path, key):
    for line in open(path):
        if line.startswith(key + "="):
            return line.strip().split("=", 1)[1]
    return None


def shown(ising, **env_set):
    env = w.start_xvfb()
    env.pop("SDL_VIDEO_X11_WMCLASS", None)
    env.update(env_set)
    program = w.start_program(ising, env)
    window = w.find_window(env)
    w.wait_for_frame(env, window)
    return env, program, window


def wm_class(env, window):
    out = w.run_tool(["xprop", "-id", window, "WM_CLASS"], env).decode()
    # WM_CLASS(STRING) = "instance", "class"
    return [part.strip().strip('"') for part in out.split("=", 1)[1].split(",")]


def icon(env, window):
    """The first picture of _NET_WM_ICON: width, height and its ARGB pixels."""
    out = w.run_tool(["xprop", "-id", window, "-notype", "32c", "_NET_WM_ICON"], env).decode()
    if "=" not in out:
        return 0, 0, []
    values = [int(v) for v in out.split("=", 1)[1].replace("\n", " ").split(",") if v.strip()]
    width, height = values[0], values[1]
    return width, height, values[2:2 + width * height]


def svg_picture(path):
    """The SVG's square, its corners' radius, and its cells: (x, y, w, h, ARGB)."""
    ns = {"s": "http://www.w3.org/2000/svg"}
    root = ET.parse(path).getroot()
    square = root.find("s:rect", ns)
    cells = [(int(r.get("x")), int(r.get("y")), int(r.get("width")), int(r.get("height")),
              0xff000000 | int(r.get("fill")[1:], 16))
             for r in root.find("s:g", ns).findall("s:rect", ns)]
    return (int(root.get("width")), int(root.get("height")), int(square.get("rx")),
            0xff000000 | int(square.get("fill")[1:], 16), cells)


def outside_corner(x, y, size, radius):
    """How far a pixel's centre lies outside the rounded corners (negative: inside)."""
    def off(v):
        c = v + 0.5
        return radius - c if c < radius else c - (size - radius) if c > size - radius else 0
    dx, dy = off(x), off(y)
    if dx <= 0 or dy <= 0:
        return -1
    return (dx * dx + dy * dy) ** 0.5 - radius


def main():
    ising, desktop, svg = sys.argv[1:4]
    try:
        wanted = desktop_key(desktop, "StartupWMClass")
        check("the menu entry names the window's class", wanted is not None)
        env, program, window = shown(ising)
        check("WM_CLASS is the menu entry's StartupWMClass", wm_class(env, window) ==
              [wanted, wanted], wm_class(env, window))

        width, height, pixels = icon(env, window)
        size, _, radius, background, cells = svg_picture(svg)
        check("the icon is the SVG's size", (width, height) == (size, size) and
              len(pixels) == size * size, (width, height, len(pixels)))
        if len(pixels) == size * size:
            wrong = []
            for y in range(size):
                for x in range(size):
                    px = pixels[y * size + x]
                    edge = outside_corner(x, y, size, radius)
                    inside = [c for c in cells if c[0] <= x < c[0] + c[2] and c[1] <= y < c[1] + c[3]]
                    if edge > 0.5:
                        expected = 0  # clear beyond the rounded corners
                    elif edge > -0.5:
                        continue  # on the curve, either way
                    else:
                        expected = inside[0][4] if inside else background
                    if px != expected:
                        wrong.append("(%d,%d) %08x, not %08x" % (x, y, px, expected))
            check("the icon is the SVG's picture", not wrong, wrong[:5])
        w.press(env, window, "Escape")
        w.expect_end(program, 0)

        env, program, window = shown(ising, SDL_VIDEO_X11_WMCLASS="mine")
        check("a class of the user's own stands", wm_class(env, window) == ["mine", "mine"],
              wm_class(env, window))
        w.press(env, window, "Escape")
        w.expect_end(program, 0)
    finally:
        w.stop_all()
    print("%d failed" % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
