#!/usr/bin/env python3
"""The Debian package as a user gets it: the distribution's checks, then the programs
installed into a clean root and run from there, the window opened from its menu entry.

Usage: package_test.py ISING_VERSION_ARCH.deb
"""
import os
import re
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "hosts", "sdl"))
import window_test as win  # noqa: E402  (the virtual X server and the window's helpers)

APP_ID = "org.example.isinga"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
passed = []


def run(args, **kw):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          timeout=kw.pop("timeout", 120), **kw)


def check(name, ok, detail=""):
    if not ok:
        win.fail("%s: %s" % (name, detail))
    passed.append(name)
    print("ok", name)


def clean(result):
    """A checker's verdict: its status 0 and nothing said."""
    text = (result.stdout + result.stderr).strip()
    return result.returncode == 0, text


def check_distribution_tools(deb, root):
    r = run(["lintian", "--fail-on", "error,warning", "--display-level", ">=warning", deb])
    said = "\n".join(line for line in (r.stdout + r.stderr).splitlines()
                     if "running with root privileges" not in line)
    check("lintian", r.returncode == 0 and not said.strip(), said)

    desktop = os.path.join(root, "usr/share/applications", APP_ID + ".desktop")
    ok, said = clean(run(["desktop-file-validate", desktop]))
    check("desktop-file-validate", ok and not said, said)

    # No network here: the screenshot's address is checked for its form, not fetched.
    r = run(["appstreamcli", "validate-tree", "--pedantic", "--no-net", root])
    said = (r.stdout + r.stderr).strip()
    check("appstreamcli validate-tree --pedantic", r.returncode == 0 and
          said.endswith("Validation was successful.") and "\n" not in said, said)

    # PIE, stack protector, fortify, relro and bindnow; control-flow marking is not
    # asked for (Debian 12's own start files lack it).
    binaries = [os.path.join(root, "usr/bin", b) for b in ("ising", "ising-headless",
                                                            "ising-sweep")]
    r = run(["hardening-check", "--nocfprotection"] + binaries)
    check("hardening-check", r.returncode == 0, r.stdout + r.stderr)


def check_files(root):
    share = os.path.join(root, "usr/share")
    wanted = ["doc/ising/README.md", "doc/ising/copyright", "doc/ising/changelog.gz",
              "man/man1/ising.1.gz", "man/man1/ising-headless.1.gz", "man/man1/ising-sweep.1.gz",
              "metainfo/%s.metainfo.xml" % APP_ID,
              "icons/hicolor/scalable/apps/%s.svg" % APP_ID]
    missing = [w for w in wanted if not os.path.isfile(os.path.join(share, w))]
    check("files in place", not missing, missing)
    # Every page and picture the installed README and its pages link to, beside them.
    doc = os.path.join(share, "doc/ising")
    pages = ["README.md"]
    if os.path.isdir(os.path.join(doc, "docs")):
        pages += ["docs/" + p for p in sorted(os.listdir(os.path.join(doc, "docs")))
                  if p.endswith(".md")]
    broken = []
    for page in pages:
        base = os.path.dirname(os.path.join(doc, page))
        for target in re.findall(r"\]\(([^)#]+)", open(os.path.join(doc, page)).read()):
            if "://" not in target and not os.path.isfile(os.path.join(base, target)):
                broken.append("%s: %s" % (page, target))
    check("the README's links hold where installed", len(pages) > 1 and not broken,
          broken or pages)
    wrong = []
    for size in ICON_SIZES:
        png = os.path.join(share, "icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID))
        head = open(png, "rb").read(24) if os.path.isfile(png) else b""
        if len(head) < 24 or struct.unpack(">II", head[16:24]) != (size, size):
            wrong.append(size)
    check("icons at every size", not wrong, wrong)
    licence = open(os.path.join(share, "doc/ising/copyright")).read()
    check("licence in the copyright file", "Permission is hereby granted" in licence)
    for page in ("ising", "ising-headless", "ising-sweep"):
        r = run(["man", "--warnings", "-l", os.path.join(share, "man/man1", page + ".1.gz")],
                env=dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING="0"))
        check("man page %s renders cleanly" % page, r.returncode == 0 and not r.stderr.strip(),
              r.stderr)


def check_programs(root, version):
    bindir = os.path.join(root, "usr/bin")
    headless, ising = os.path.join(bindir, "ising-headless"), os.path.join(bindir, "ising")
    work = win.make_workdir("ising-package-")

    r = run([headless, "--version"])
    check("ising-headless --version", r.returncode == 0 and
          r.stdout == "ising-headless %s\n" % version, r.stdout + r.stderr)
    r = run([headless, "--clock", "7", "--keys", "-", "--screen", "s.png", "--save", "r"],
            cwd=work, input="Space k 8*Down Enter Esc Enter w w w\n")
    saved = sorted(os.listdir(work))
    check("installed ising-headless runs a script and saves", r.returncode == 0 and saved ==
          ["r-histogram.csv", "r-korelacja-x.csv", "r-korelacja-y.csv", "r-parametry.txt",
           "r-seria.csv", "r.png", "s.png"], (r.returncode, r.stderr, saved))

    sweep = os.path.join(bindir, "ising-sweep")
    r = run([sweep, "--version"])
    check("ising-sweep --version", r.returncode == 0 and
          r.stdout == "ising-sweep %s\n" % version, r.stdout + r.stderr)
    r = run([sweep, "--help"])
    check("ising-sweep --help", r.returncode == 0 and "--plot" in r.stdout and not r.stderr,
          (r.returncode, r.stdout, r.stderr))
    r = run([sweep, "--size=8x8", "--t", "1", "--steps=50", "--equilibrate", "10", "--clock",
             "3", "--jobs", "1", "--csv", "t.csv", "--plot=p.svg"], cwd=work)
    rows = open(os.path.join(work, "t.csv")).read().splitlines() if r.returncode == 0 else []
    check("installed ising-sweep runs a point", r.returncode == 0 and len(rows) == 2 and
          os.path.isfile(os.path.join(work, "p.svg")), (r.returncode, r.stderr, rows))
    r = run([sweep, "--plot", "x.png"], cwd=work)
    check("ising-sweep refuses a .png name for its SVG", r.returncode == 2 and
          r.stderr.count("\n") == 1 and not os.path.exists(os.path.join(work, "x.png")),
          (r.returncode, r.stderr))

    r = run([ising, "--help"], env=win.clean_env())
    check("ising --help", r.returncode == 0 and "--pace" in r.stdout and not r.stderr,
          (r.returncode, r.stdout, r.stderr))
    r = run([ising, "--version"], env=win.clean_env())
    check("ising --version", r.returncode == 0 and version in r.stdout, r.stdout + r.stderr)
    r = run([ising, "--bogus"], env=win.clean_env())
    check("ising with an unknown option", r.returncode == 2 and r.stderr.count("\n") == 1
          and not r.stdout, (r.returncode, r.stdout, r.stderr))

    r = subprocess.run([ising], env=win.clean_env(), cwd=work, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=30)
    check("ising without a display refuses with 27", r.returncode == 27 and
          r.stdout == win.REFUSAL, (r.returncode, r.stdout))


def exec_line(root):
    """The desktop entry's command, its field codes dropped, as the menu would run it."""
    desktop = os.path.join(root, "usr/share/applications", APP_ID + ".desktop")
    for line in open(desktop):
        if line.startswith("Exec="):
            return [a for a in shlex.split(line[5:].strip()) if not a.startswith("%")]
    win.fail("no Exec line in " + desktop)


def check_menu_entry(root):
    env = win.start_xvfb()
    env["PATH"] = os.path.join(root, "usr/bin") + os.pathsep + env.get("PATH", "")
    command = exec_line(root)
    check("Exec runs the installed program",
          shutil.which(command[0], path=env["PATH"]) == os.path.join(root, "usr/bin/ising"),
          command)
    program = win.spawn(command, env, cwd=win.make_workdir("ising-package-"),
                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    window = win.find_window(env)
    win.wait_for_frame(env, window)
    win.press(env, window, "Escape")
    win.expect_end(program, 0)
    check("the menu entry opens the window under Xvfb", True)


def check_apt_install(deb, version):
    """A real installation, where this test may make one (as root), taken back after."""
    if os.geteuid() != 0 or not shutil.which("apt-get"):
        print("skipped apt-get install: not root")
        return
    before = run(["dpkg-query", "-W", "-f=${Status}", "ising"]).stdout
    lock = ["-o", "DPkg::Lock::Timeout=120"]
    r = run(["apt-get", "install", "-y", "-q", "--no-install-recommends"] + lock +
            [os.path.abspath(deb)], env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"),
            timeout=300)
    try:
        check("apt-get install ./package.deb", r.returncode == 0, r.stdout + r.stderr)
        r = run(["/usr/bin/ising-headless", "--version"])
        check("ising-headless from /usr/bin", version in r.stdout, r.stdout + r.stderr)
    finally:
        if "install ok installed" not in before:
            run(["apt-get", "remove", "-y", "-q"] + lock + ["ising"], timeout=300)


def main():
    deb = sys.argv[1]
    version = run(["dpkg-deb", "-f", deb, "Version"]).stdout.strip()
    root = win.make_workdir("ising-root-")
    r = run(["dpkg-deb", "-x", deb, root])
    check("dpkg-deb -x", r.returncode == 0, r.stderr)
    try:
        check_distribution_tools(deb, root)
        check_files(root)
        check_programs(root, version)
        check_menu_entry(root)
        check_apt_install(deb, version)
    finally:
        win.stop_all()
    print("%d passed, 0 failed" % len(passed))


if __name__ == "__main__":
    main()
