#!/usr/bin/env python3
"""F9 on the page in headless Chromium: a recording of a run, downloaded, decodes to the
headless tool's recording of the same keys, frame for frame, with the pace's delays; the
strip's key and the title say it records and for how long; a tab left while it records
downloads the whole file.

Usage: record_page_test.py SCENARIO PAGE ISING_HEADLESS OUTDIR
"""
import os
import re
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "support"))
import browser as br  # noqa: E402
import recording_check as rec  # noqa: E402

SCENARIO, PAGE, HEADLESS, OUT = sys.argv[1:5]
CLOCK = 4242
PACE = 10
GIF = re.compile(r"^ising-20\d{6}-\d{6}\.gif$")


def open_page(b, pace):
    folder = tempfile.mkdtemp(prefix="ising-record-", dir=OUT)
    b.send("Page.setDownloadBehavior", behavior="allow", downloadPath=folder)
    b.open("file://" + os.path.abspath(PAGE) + "?clock=%d&pace=%s" % (CLOCK, pace))
    b.wait_idle()
    return folder


def downloaded(folder, within=30):
    deadline = time.time() + within
    while True:
        names = os.listdir(folder)
        gifs = [n for n in names if n.endswith(".gif")]
        if gifs and not any(n.endswith(".crdownload") for n in names):
            assert len(gifs) == 1 and GIF.match(gifs[0]), names
            return os.path.join(folder, gifs[0])
        assert time.time() < deadline, "no recording downloaded: %s" % names
        time.sleep(0.1)


def strip_key(b):
    return b.eval("document.getElementById('record').textContent")


def run(b):
    folder = open_page(b, PACE)
    assert strip_key(b) == "GIF", strip_key(b)
    b.key("F9")
    b.wait_for("document.title.startsWith('nagrywanie 0:00, F9 koniec - ')", 10)
    assert strip_key(b) == "0:00", strip_key(b)
    b.key("Enter")
    b.wait_for("document.title.startsWith('nagrywanie 0:02')", 10)  # the time goes on
    assert strip_key(b) == "0:02", strip_key(b)
    b.key("Esc")  # stops the run
    b.wait_idle()
    time.sleep(0.5)
    b.key("F9")
    gif = downloaded(folder)
    b.wait_for("!document.title.startsWith('nagrywanie')", 10)
    assert strip_key(b) == "GIF", strip_key(b)
    faults = rec.run_faults(gif, HEADLESS, CLOCK, PACE)
    assert not faults, faults


def tab_left(b):
    folder = open_page(b, 50)
    b.key("F9")
    b.wait_for("document.title.startsWith('nagrywanie')", 10)
    b.key("Enter")
    time.sleep(1.0)
    b.send("Page.navigate", url="about:blank")
    faults = rec.whole_faults(downloaded(folder))
    assert not faults, faults


SCENARIOS = {f.__name__: f for f in [run, tab_left]}


def main():
    def scenario(b, page):
        global PAGE
        PAGE = page
        SCENARIOS[SCENARIO](b)
    br.run_alone(PAGE, OUT, "record-" + SCENARIO, scenario, "web record %s" % SCENARIO)


if __name__ == "__main__":
    main()
