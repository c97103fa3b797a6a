#!/usr/bin/python3
"""Compares PLANDOR's opening picture of DXF files with LibreCAD's own pictures of them.

For each file: the share of LibreCAD's ink that lies within 2 pixels of ours, after both
pictures are brought to the same box (the bounds of the ink, the larger side matched).
LibreCAD draws each file three ways: on its page as the file places it, fitted to the page
with a 10 mm margin, and, where the fitted ink is small, the fitted page again at a
resolution that makes the ink about 600 pixels. A file's figure is the best of the three,
since a picture cut by the page edge or shrunk to a few pixels measures the page and not
the drawing. Line weights are set to 0 first, so that both draw hairlines.

Not part of the test run: it needs librecad, pdftoppm, numpy and PIL (Debian's python3-numpy,
python3-pil). By hand:

    tools/ink_compare.py --plandor build/plandor --work /tmp/ink FILE.dxf ...
    tools/ink_compare.py --plandor build/plandor --work /tmp/ink --list files.txt

It prints the median, the count below 0.9 and the files below 0.9 with their figures.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

import numpy as np
from PIL import Image

AREA_TOP, AREA_BOTTOM = 15, 400  # the drawing area's rows in a screenshot
PAGE_ROWS = 1189                 # LibreCAD's A4 page rendered this many pixels tall


def thin_copy(src, dst):
    """The file with every line weight (group 370) set to 0."""
    with open(src, 'rb') as f:
        lines = f.read().split(b'\n')
    for i in range(0, len(lines) - 1, 2):
        if lines[i].strip() == b'370':
            lines[i + 1] = b'0' + (b'\r' if lines[i + 1].endswith(b'\r') else b'')
    with open(dst, 'wb') as f:
        f.write(b'\n'.join(lines))


def librecad(options, inputs, out_dir):
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen')
    for at in range(0, len(inputs), 20):
        subprocess.run(['librecad', 'dxf2pdf', '-m', *options, '-t', out_dir, *inputs[at:at + 20]],
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)


def raster(pdf, png_base, *options):
    subprocess.run(['pdftoppm', *options, '-png', '-singlefile', pdf, png_base], stderr=subprocess.DEVNULL, check=False)


def their_ink(path):
    return np.array(Image.open(path).convert('L')) < 160


def our_ink(path):
    return np.array(Image.open(path))[AREA_TOP:AREA_BOTTOM, 1:639] != 0


def bounds(mask):
    ys, xs = np.nonzero(mask)
    if len(xs) == 0:
        return None
    return xs.min(), ys.min(), xs.max(), ys.max()


def widened(mask, r):
    out = mask.copy()
    h, w = mask.shape
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            shifted = np.zeros_like(mask)
            shifted[max(0, dy):h + min(0, dy), max(0, dx):w + min(0, dx)] = \
                mask[max(0, -dy):h + min(0, -dy), max(0, -dx):w + min(0, -dx)]
            out |= shifted
    return out


def share(ours, theirs):
    """The share of their ink within 2 pixels of ours; None when theirs shows nothing to compare."""
    bt = bounds(theirs)
    if bt is None or max(bt[2] - bt[0], bt[3] - bt[1]) < 30:
        return None
    bo = bounds(ours)
    if bo is None:
        return 0.0
    s = max(bo[2] - bo[0], bo[3] - bo[1]) / max(bt[2] - bt[0], bt[3] - bt[1], 1)
    ys, xs = np.nonzero(theirs)
    mx = np.rint(bo[0] + (xs - bt[0]) * s).astype(int)
    my = np.rint(bo[1] + (ys - bt[1]) * s).astype(int)
    keep = (mx >= 0) & (mx < ours.shape[1]) & (my >= 0) & (my < ours.shape[0])
    points = np.unique(np.stack([my[keep], mx[keep]]), axis=1)
    if points.shape[1] == 0:
        return 0.0
    near = widened(ours, 2)
    return float(near[points[0], points[1]].mean())


def shoot(plandor, dxf, png):
    with tempfile.TemporaryDirectory() as d:
        shutil.copy(dxf, os.path.join(d, 'IN.DXF'))
        with open(os.path.join(d, 'wait.txt'), 'w') as f:
            f.write('wait 1\n')
        subprocess.run([plandor, '--headless', '--script', 'wait.txt', '--screenshot', png, 'IN.DXF'],
                       cwd=d, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--plandor', required=True)
    ap.add_argument('--work', required=True)
    ap.add_argument('--list', help='a file naming one DXF file a line')
    ap.add_argument('--jobs', type=int, default=4)
    ap.add_argument('files', nargs='*')
    a = ap.parse_args()
    files = list(a.files)
    if a.list:
        files += [l.strip() for l in open(a.list) if l.strip()]
    plandor = os.path.abspath(a.plandor)
    dirs = {k: os.path.join(a.work, k) for k in ('in', 'page', 'fit', 'png_page', 'png_fit', 'png_zoom', 'ours')}
    for d in dirs.values():
        os.makedirs(d, exist_ok=True)
    names = ['%04d' % (i + 1) for i in range(len(files))]
    inputs = [os.path.join(dirs['in'], n + '.dxf') for n in names]
    for src, dst in zip(files, inputs):
        thin_copy(src, dst)

    with ThreadPoolExecutor(a.jobs) as ex:
        chunks = [inputs[i::a.jobs] for i in range(a.jobs)]
        list(ex.map(lambda c: librecad([], c, dirs['page']), chunks))
        list(ex.map(lambda c: librecad(['-a', '-f', '10,10,10,10'], c, dirs['fit']), chunks))
        for kind in ('page', 'fit'):
            list(ex.map(lambda n: raster(os.path.join(dirs[kind], n + '.pdf'),
                                         os.path.join(dirs['png_' + kind], n), '-scale-to', str(PAGE_ROWS)), names))
        list(ex.map(lambda n: shoot(plandor, os.path.join(dirs['in'], n + '.dxf'),
                                    os.path.join(dirs['ours'], n + '.png')), names))

    def zoomed(n):
        fit = os.path.join(dirs['png_fit'], n + '.png')
        if not os.path.exists(fit):
            return
        b = bounds(their_ink(fit))
        if b is None:
            return
        w, h = b[2] - b[0] + 1, b[3] - b[1] + 1
        f = 600.0 / max(w, h)
        if f < 1.5:
            return
        page_height_points = 842.0
        dpi = PAGE_ROWS / page_height_points * 72 * f
        raster(os.path.join(dirs['fit'], n + '.pdf'), os.path.join(dirs['png_zoom'], n), '-r', '%.3f' % dpi,
               '-x', str(max(0, int((b[0] - 5) * f))), '-y', str(max(0, int((b[1] - 5) * f))),
               '-W', str(int((w + 10) * f)), '-H', str(int((h + 10) * f)))
    with ThreadPoolExecutor(a.jobs) as ex:
        list(ex.map(zoomed, names))

    figures = []
    for n, src in zip(names, files):
        ours_png = os.path.join(dirs['ours'], n + '.png')
        if not os.path.exists(ours_png):
            figures.append((0.0, n, src))
            continue
        ours = our_ink(ours_png)
        best = None
        for kind in ('png_page', 'png_fit', 'png_zoom'):
            theirs_png = os.path.join(dirs[kind], n + '.png')
            if os.path.exists(theirs_png):
                v = share(ours, their_ink(theirs_png))
                if v is not None and (best is None or v > best):
                    best = v
        if best is not None:
            figures.append((best, n, src))
    values = np.array([v for v, _, _ in figures])
    print('compared %d of %d files; median %.3f; below 0.9: %d' %
          (len(values), len(files), np.median(values) if len(values) else 0, int((values < 0.9).sum())))
    for v, n, src in sorted(figures):
        if v < 0.9:
            print('  %.3f %s %s' % (v, n, src))
    return 0


if __name__ == '__main__':
    sys.exit(main())
