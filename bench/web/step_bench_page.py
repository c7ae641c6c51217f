#!/usr/bin/python3
"""The step's bench (bench/web/step_bench.cpp) in headless Chromium, whose engine compiles
the page's vectors otherwise than node's: with one build, its whole table; with several
(builds of the same program to compare), the vector step at one temperature, the builds
taken in turn, best and median of the rounds.

Usage: step_bench_page.py STEP_BENCH_PAGE.js...   (T=0.6 ROUNDS=5 in the environment)
"""
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "hosts", "web"))
import browser as br  # noqa: E402

BUILDS = sys.argv[1:]
T = os.environ.get("T", "0.6")
ROUNDS = int(os.environ.get("ROUNDS", "5"))
# The program's lines kept by the page; the table ends with the step at T = 3.
PAGE = """<html><body><script>
var Module = {arguments: %s, print: function (t) { (window.lines = window.lines || []).push(t); }};
</script><script src="bench.js"></script></body></html>"""


def page_of(build, arguments, folder):
    shutil.copy(build, os.path.join(folder, "bench.js"))
    with open(os.path.join(folder, "index.html"), "w") as f:
        f.write(PAGE % arguments)
    return "file://" + os.path.join(folder, "index.html")


def lines_of(b, url, done):
    b.send("Page.navigate", url=url)
    b.wait_for("window.lines && (%s)" % done, 300)
    return b.eval("window.lines")


def main():
    if not BUILDS:
        raise SystemExit(__doc__)
    work = tempfile.mkdtemp(prefix="step-bench-page-")
    b = br.Browser()
    try:
        if len(BUILDS) == 1:
            url = page_of(BUILDS[0], "[]", work)
            print("\n".join(lines_of(b, url, "window.lines.join().indexOf('vector L=180 T=3.0') >= 0")))
            return
        urls = []
        for i, build in enumerate(BUILDS):
            folder = os.path.join(work, str(i))
            os.makedirs(folder)
            urls.append(page_of(build, '["vector", "%s"]' % T, folder))
        rates = {build: [] for build in BUILDS}
        for _ in range(ROUNDS):
            for build, url in zip(BUILDS, urls):
                lines = lines_of(b, url, "window.lines.length >= 10")
                rates[build].append(max(float(line.split()[-3]) for line in lines))
        print("the vector step at T = %s, M attempts/s, %d rounds:" % (T, ROUNDS))
        for build in BUILDS:
            print("  best %6.1f  median %6.1f  %s" % (max(rates[build]),
                                                     statistics.median(rates[build]), build))
    finally:
        b.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
