#!/usr/bin/env python3
"""The page in a real headless Chromium, as a test: builds it (scripts/web.sh), loads it,
passes the title, draws two connected lines with real pointer events, saves them with DS,
reloads the page, loads them with DL, draws a line and writes the drawing as DXF with DF,
and compares the screen with the headless program's screenshots of the same steps pixel
for pixel and the files written with the headless program's byte for byte; then a refused
code beeps through the page's sound, the right button keeps the context menu away, and a
file opened into the working folder comes back unchanged through the page's download, and
QU ends the run. Skipped (77) without emscripten or
Chromium. With --measure it also prints the time to the first picture, the idle page's CPU
share and the compressed size of the page."""

import argparse
import base64
import functools
import gzip
import http.server
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

SKIP = 77
WIDTH, HEIGHT = 640, 480

# The steps, as the headless program's script: each stage ends with a screenshot that the
# page's screen must come to show.
FIRST_RUN = """key space
screenshot {dir}/menu.png
click left 100 100
click left 200 150
click left 200 50
click middle
screenshot {dir}/lines.png
type DS
type HOUSE
key enter
wait 1
screenshot {dir}/saved.png
"""
SECOND_RUN = """key space
type DL
click left 10 19
wait 1
screenshot {dir}/loaded.png
click left 300 300
click left 350 320
click middle
type DF
type HOUSE
key enter
wait 1
screenshot {dir}/exported.png
"""


def read_png(path):
    """The pixels of a palette PNG (1 to 8 bits) or an 8-bit RGB(A) one as RGB bytes."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, chunks, palette = 8, b"", b""
    width = height = colour = 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert interlace == 0 and (depth == 8 or colour == 3), "an unexpected kind of PNG"
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            chunks += body
    channels = {3: 1, 2: 3, 6: 4}[colour]
    raw = zlib.decompress(chunks)
    stride = (width * channels * depth + 7) // 8
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    out = bytearray()
    for line in rows:
        for x in range(width):
            if colour == 3:
                bit = x * depth
                index = (line[bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1)
                out += palette[index * 3:index * 3 + 3]
            else:
                out += line[x * channels:x * channels + 3]
    return width, height, bytes(out)


def write_png(path, width, height, rgb):
    """RGB bytes as a PNG, for looking at a failure."""
    raw = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class Page:
    """The page in the browser, driven as a user drives it."""

    def __init__(self, browser, url):
        self.browser = browser
        self.url = url

    def load(self, reload=False):
        if reload:
            self.browser.send("Page.reload", {"ignoreCache": False})
        else:
            self.browser.send("Page.navigate", {"url": self.url})
        # The new page's module: its first picture is what shows it started.
        return self.browser.wait_for("window.Module && Module.plandorFirstFrameMs", what="the page's first picture")

    def canvas_rect(self):
        return self.browser.evaluate(
            "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")

    def check_scale(self):
        """The canvas is the screen at the largest whole multiple of device pixels that fits."""
        ratio, stage_w, stage_h, w, h = self.browser.evaluate(
            "(() => { const s = document.getElementById('stage'); const r = document.getElementById('screen')"
            ".getBoundingClientRect(); return [devicePixelRatio, s.clientWidth, s.clientHeight, r.width, r.height]; })()")
        scale = w * ratio / WIDTH
        assert scale == int(scale) and h * ratio == scale * HEIGHT, "the canvas is %gx%g" % (w, h)
        fits = min(stage_w * ratio // WIDTH, stage_h * ratio // HEIGHT)
        assert scale == max(1, fits), "scale %g where %d fits" % (scale, fits)
        self.browser.wait_for("getComputedStyle(document.getElementById('screen')).imageRendering === 'pixelated'",
                              what="crisp pixels")

    def mouse(self, kind, x, y, button="none", buttons=0):
        left, top, w, h = self.canvas_rect()
        self.browser.send("Input.dispatchMouseEvent", {
            "type": kind, "x": left + (x + 0.5) * w / WIDTH, "y": top + (y + 0.5) * h / HEIGHT,
            "button": button, "buttons": buttons, "clickCount": 1 if kind != "mouseMoved" else 0})

    def click(self, button, x, y):
        bit = {"left": 1, "right": 2, "middle": 4}[button]
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, button, bit)
        self.mouse("mouseReleased", x, y, button, 0)

    def key(self, name):
        named_keys = {"enter": ("Enter", "Enter", 13, "\r"), "space": (" ", "Space", 32, " "),
                      "escape": ("Escape", "Escape", 27, "")}
        if name in named_keys:
            key, code, virtual, text = named_keys[name]
        else:
            key, code, virtual, text = name, "Key" + name.upper(), ord(name.upper()), name
        self.browser.send("Input.dispatchKeyEvent", {"type": "keyDown", "key": key, "code": code,
                                                     "windowsVirtualKeyCode": virtual, "text": text})
        self.browser.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                                     "windowsVirtualKeyCode": virtual})

    def type(self, text):
        for c in text:
            self.key(c)

    def screen(self, source):
        """The page's screen as RGB bytes: 'screen' without the pointer (the page's
        screenshot), 'canvas' as shown."""
        pick = "Module.plandorScreenCanvas()" if source == "screen" else "document.getElementById('screen')"
        encoded = self.browser.evaluate(
            "(() => { const c = " + pick + "; const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
            " let s = ''; for (let i = 0; i < d.length; i += 4) { s += String.fromCharCode(d[i], d[i + 1], d[i + 2]); }"
            " return btoa(s); })()")
        return base64.b64decode(encoded)

    def wait_for_screen(self, reference, failures):
        """Waits until the page's screen is the reference PNG; on a timeout writes
        .out.png and .diff.png beside it and fails with the count of differing pixels."""
        width, height, expected = read_png(reference)
        assert (width, height) == (WIDTH, HEIGHT)
        self.browser.evaluate("window.plandorExpected = atob('" + base64.b64encode(expected).decode() + "'), 1")
        differ = ("(() => { const c = Module.plandorScreenSource && Module.plandorScreenCanvas(); if (!c) { return -1; }"
                  " const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
                  " const e = window.plandorExpected; let n = 0;"
                  " for (let i = 0, j = 0; i < d.length; i += 4, j += 3) {"
                  "  if (d[i] !== e.charCodeAt(j) || d[i + 1] !== e.charCodeAt(j + 1) || d[i + 2] !== e.charCodeAt(j + 2)) { ++n; } }"
                  " return n; })()")
        try:
            self.browser.wait_for(differ + " === 0", what="the screen of " + os.path.basename(reference))
        except TimeoutError as error:
            shown = self.screen("screen")
            base = os.path.join(failures, os.path.basename(reference)[:-4])
            write_png(base + ".out.png", WIDTH, HEIGHT, shown)
            diff = bytes(255 if shown[i // 3 * 3:i // 3 * 3 + 3] != expected[i // 3 * 3:i // 3 * 3 + 3] else 0
                         for i in range(len(shown)))
            write_png(base + ".diff.png", WIDTH, HEIGHT, diff)
            count = self.browser.evaluate(differ)
            raise AssertionError("%s: %s pixels differ (see %s.out.png)\n%s" % (reference, count, base, error))

    def check_canvas(self, reference):
        """The canvas shows the screen with the program's pointer over it: everywhere but
        the pointer's cell it is the reference itself."""
        _, _, expected = read_png(reference)
        shown = self.screen("canvas")
        pointer = self.browser.evaluate("Module.plandorPointer")
        assert pointer["visible"], "the program's pointer is not shown"
        differing, drawn = [], 0
        for y in range(HEIGHT):
            for x in range(WIDTH):
                i = (y * WIDTH + x) * 3
                inside = pointer["x"] - 16 <= x < pointer["x"] + 16 and pointer["y"] - 16 <= y < pointer["y"] + 16
                if shown[i:i + 3] != expected[i:i + 3]:
                    if inside:
                        drawn += 1
                    else:
                        differing.append((x, y))
        assert not differing, "the canvas differs from %s at %d pixels, first %s" % (
            reference, len(differing), differing[:5])
        assert drawn > 0, "no pointer drawn at (%d, %d)" % (pointer["x"], pointer["y"])


def check_same_file(browser, folder, name):
    """A file the page wrote into its working folder holds the headless program's bytes."""
    encoded = browser.evaluate("(() => { const b = Module.FS.readFile('/plandor/" + name + "'); let s = '';"
                               " for (const c of b) { s += String.fromCharCode(c); } return btoa(s); })()")
    with open(os.path.join(folder, "work", name), "rb") as f:
        expected = f.read()
    written = base64.b64decode(encoded)
    assert written == expected, "the page's %s (%d bytes) differs from the headless one (%d bytes)" % (
        name, len(written), len(expected))


def headless_references(plandor, folder):
    """The headless program's screenshots of both runs, the second in the folder the
    first saved its drawing in."""
    work = os.path.join(folder, "work")
    os.makedirs(work)
    for name, script in (("first.txt", FIRST_RUN), ("second.txt", SECOND_RUN)):
        path = os.path.join(folder, name)
        with open(path, "w") as f:
            f.write(script.format(dir=folder) + "wait 1\n")
        subprocess.run([plandor, "--script", path, "--dir", work], check=True, timeout=120)
    return {name: os.path.join(folder, name + ".png") for name in ("menu", "lines", "saved", "loaded", "exported")}


def check_upload_and_download(browser, page, folder):
    """A file of every byte value goes in through the page's file input and comes back
    through its download button, byte for byte."""
    rng = random.Random(42)
    content = bytes(range(256)) + bytes(rng.randrange(256) for _ in range(4000)) + b"\r\n\0\x1a"
    source = os.path.join(folder, "PLAN 7.DWG")
    with open(source, "wb") as f:
        f.write(content)
    downloads = os.path.join(folder, "downloads")
    os.makedirs(downloads)
    browser.send("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads}, session=False)
    document = browser.send("DOM.getDocument")["root"]["nodeId"]
    node = browser.send("DOM.querySelector", {"nodeId": document, "selector": "#upload"})["nodeId"]
    browser.send("DOM.setFileInputFiles", {"nodeId": node, "files": [source]})
    browser.wait_for("[...document.getElementById('files').options].some(o => o.value === 'PLAN 7.DWG')",
                     what="the opened file in the list of the working folder")
    browser.evaluate("document.getElementById('files').value = 'PLAN 7.DWG', 1")
    left, top, width, height = browser.evaluate(
        "(() => { const r = document.getElementById('download').getBoundingClientRect();"
        " return [r.left, r.top, r.width, r.height]; })()")
    x, y = left + width / 2, top + height / 2
    for kind, buttons in (("mouseMoved", 0), ("mousePressed", 1), ("mouseReleased", 0)):
        browser.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left" if buttons or
                                                  kind == "mouseReleased" else "none", "buttons": buttons,
                                                  "clickCount": 1})
    target = os.path.join(downloads, "PLAN 7.DWG")
    deadline = time.monotonic() + 20
    while not (os.path.exists(target) and os.path.getsize(target) == len(content)):
        if time.monotonic() > deadline:
            raise AssertionError("the download never arrived: " + str(os.listdir(downloads)))
        # The download is the browser's: look again once the page has drawn a frame.
        browser.evaluate("new Promise(r => requestAnimationFrame(() => r(1)))")
    with open(target, "rb") as f:
        assert f.read() == content, "the downloaded file differs from the opened one"


def measure(browser, build):
    """The figures of the done-when list: first picture, idle CPU, compressed size."""
    print("first picture %.0f ms after the page's start" % browser.evaluate("Module.plandorFirstFrameMs"))
    metrics = lambda: {m["name"]: m["value"] for m in browser.send("Performance.getMetrics")["metrics"]}
    before, start = metrics(), time.monotonic()
    time.sleep(5)  # a measurement over a span of idle time, not a wait for anything
    after, span = metrics(), time.monotonic() - start
    busy = after["TaskDuration"] - before["TaskDuration"]
    print("idle page: %.2f %% of a core (%.3f s of tasks in %.1f s)" % (100 * busy / span, busy, span))
    total = 0
    for name in ("index.html", "page.js", "plandor.js", "plandor.wasm", "plandor.data"):
        with open(os.path.join(build, name), "rb") as f:
            size = len(gzip.compress(f.read(), 9))
        print("%-13s %8d bytes compressed" % (name, size))
        total += size
    print("page and data: %d bytes compressed" % total)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--plandor", required=True, help="the native program, for the headless screenshots")
    parser.add_argument("--build", default=None, help="the page's build folder (default: build-web)")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "/usr/bin/chromium")
    parser.add_argument("--measure", action="store_true")
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if not shutil.which("emcmake") or not os.access(args.chromium, os.X_OK):
        print("skipped: the page's test needs emscripten (emcmake) and Chromium (%s)" % args.chromium)
        return SKIP
    build = args.build or os.path.join(root, "build-web")
    subprocess.run([os.path.join(root, "scripts", "web.sh")], check=True,
                   env=dict(os.environ, PLANDOR_WEB_BUILD=build), stdout=subprocess.DEVNULL)

    folder = tempfile.mkdtemp(prefix="plandor-web-")
    http.server.SimpleHTTPRequestHandler.log_message = lambda *a: None
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(http.server.SimpleHTTPRequestHandler, directory=build))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    browser = cdp.Browser(args.chromium)
    try:
        references = headless_references(args.plandor, folder)
        browser.open_page()
        page = Page(browser, "http://127.0.0.1:%d/index.html" % server.server_port)
        page.load()
        page.check_scale()
        page.key("space")
        page.wait_for_screen(references["menu"], folder)
        page.click("left", 100, 100)
        page.click("left", 200, 150)
        page.click("left", 200, 50)
        page.click("middle", 200, 50)
        page.wait_for_screen(references["lines"], folder)
        page.check_canvas(references["lines"])
        page.type("DS")
        page.type("HOUSE")
        page.key("enter")
        page.wait_for_screen(references["saved"], folder)
        browser.wait_for("document.body.dataset.storage === 'saved'", what="the drawing saved in the browser")

        page.load(reload=True)
        page.key("space")
        page.wait_for_screen(references["menu"], folder)
        page.type("DL")
        page.click("left", 10, 19)
        page.wait_for_screen(references["loaded"], folder)
        page.check_canvas(references["loaded"])
        check_same_file(browser, folder, "HOUSE.DWG")
        # A line at the fitted scale has coordinates of many digits; DF writes them as text.
        page.click("left", 300, 300)
        page.click("left", 350, 320)
        page.click("middle", 350, 320)
        page.type("DF")
        page.type("HOUSE")
        page.key("enter")
        page.wait_for_screen(references["exported"], folder)
        check_same_file(browser, folder, "HOUSE.DXF")
        assert browser.evaluate("document.title").startswith("PLANDOR"), browser.evaluate("document.title")

        # A code that names no command is refused with a beep, which the page's sound plays.
        page.type("QQ")
        state = browser.wait_for("Module.plandorAudio && Module.plandorAudio.end > 0 && Module.plandorAudio.context.state",
                                 what="the beep of a refused code")
        assert state == "running", "the page's sound is " + state

        # The right button is the program's: the page's context menu stays away.
        browser.evaluate("window.addEventListener('contextmenu', e => { window.plandorMenu = e.defaultPrevented"
                         " ? 'kept away' : 'shown'; }), 1")
        page.mouse("mouseMoved", 300, 300)
        page.mouse("mousePressed", 300, 300, "right", 2)
        page.mouse("mouseReleased", 300, 300, "right", 0)
        assert browser.wait_for("window.plandorMenu", what="the context menu event") == "kept away"

        check_upload_and_download(browser, page, folder)
        # QU without saving ends the run, and the page says so.
        page.key("escape")
        page.type("QU")
        page.type("nq")
        browser.wait_for("document.getElementById('status').textContent.includes('has ended')", what="the end of the run")
        if args.measure:
            measure(browser, build)
    finally:
        browser.close()
        server.shutdown()
    shutil.rmtree(folder, ignore_errors=True)
    print("the page draws, saves, reloads and loads as the headless program does; files go in and out unchanged")
    return 0


if __name__ == "__main__":
    sys.exit(main())
