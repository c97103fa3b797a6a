#!/usr/bin/python3
"""Writes the DXF fixtures of the reader's tests (tests/unit/files/fixtures/dxf/), one small
file for each kind of entity or value other programs write, in the releases where they
differ. Needs ezdxf (Debian: python3-ezdxf, for /usr/bin/python3); the files are kept in the
repository, so the tests do not need it.

    /usr/bin/python3 tools/make_dxf_fixtures.py [OUTPUT_DIR]
"""
import math
import os
import sys

import ezdxf
from ezdxf import colors

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "tests", "unit", "files", "fixtures", "dxf")


def new(version):
    doc = ezdxf.new(version)
    return doc, doc.modelspace()


def save(doc, name):
    doc.saveas(os.path.join(OUT, name))


def ellipse():
    doc, msp = new("R2000")
    msp.add_ellipse((10, 5), major_axis=(8, 0), ratio=0.5)
    # A quarter of an upright ellipse: from the end of its major axis to the minor's.
    msp.add_ellipse((40, 0), major_axis=(0, 4), ratio=0.25, start_param=0, end_param=math.pi / 2)
    save(doc, "ellipse.dxf")


def spline():
    doc, msp = new("R2000")
    msp.add_spline(fit_points=[(0, 0), (10, 10), (20, 0), (30, 10)])
    save(doc, "spline_fit.dxf")
    doc, msp = new("R2000")
    # A clamped cubic of four control points: a Bezier curve from (0, 0) to (30, 0).
    msp.add_open_spline(control_points=[(0, 0), (10, 20), (20, 20), (30, 0)], degree=3)
    save(doc, "spline_control.dxf")


def hatch():
    doc, msp = new("R2000")
    h = msp.add_hatch(color=1)
    edges = h.paths.add_edge_path()
    edges.add_line((0, 0), (10, 0))
    edges.add_arc((10, 5), radius=5, start_angle=270, end_angle=90, ccw=True)
    edges.add_line((10, 10), (0, 10))
    edges.add_ellipse((0, 5), major_axis=(0, 5), ratio=0.4, start_angle=0, end_angle=180, ccw=True)
    # A square of side 10 at x 20 whose first side bulges out into a half circle.
    h.paths.add_polyline_path([(20, 0, 1), (30, 0, 0), (30, 10, 0), (20, 10, 0)], is_closed=True)
    clockwise = msp.add_hatch(color=3)
    arcs = clockwise.paths.add_edge_path()
    arcs.add_arc((50, 0), radius=3, start_angle=0, end_angle=180, ccw=False)
    arcs.add_line((47, 0), (53, 0))
    save(doc, "hatch.dxf")


def points():
    doc, msp = new("R12")
    msp.add_point((5, 5))
    msp.add_point((-3, 7))
    msp.add_line((0, 0), (10, 0))
    save(doc, "point.dxf")


def solids():
    doc, msp = new("R12")
    msp.add_solid([(0, 0), (10, 0), (0, 10), (10, 10)])   # a square: corners 1, 2, 4, 3 round it
    msp.add_solid([(20, 0), (30, 0), (25, 8)])            # a triangle
    face = msp.add_3dface([(40, 0, 0), (50, 0, 0), (50, 10, 0), (40, 10, 0)])
    face.dxf.invisible = 2                                # the second edge hidden
    save(doc, "solid_3dface.dxf")


def solid_fill():
    doc, msp = new("R2000")
    msp.add_line((0, -10), (120, -10))
    msp.add_solid([(0, 0), (20, 0), (0, 20), (20, 20)], dxfattribs={"color": 1})  # corners 1, 2, 4, 3
    # A ring: a square with a round island, which stays open.
    ring = msp.add_hatch(color=3)
    ring.paths.add_polyline_path([(30, 0), (50, 0), (50, 20), (30, 20)], is_closed=True)
    island = ring.paths.add_edge_path()
    island.add_arc((40, 10), radius=5, start_angle=0, end_angle=360)
    # Corners given round the square: by the 1, 2, 4, 3 rule a bow tie of two triangles
    # meeting at (70, 10), one above the other.
    msp.add_solid([(60, 0), (80, 0), (80, 20), (60, 20)], dxfattribs={"color": 5})
    # A pattern hatch: its outline only.
    lines = msp.add_hatch(color=4)
    lines.set_pattern_fill("ANSI31", scale=1)
    lines.paths.add_polyline_path([(90, 0), (110, 0), (110, 20), (90, 20)], is_closed=True)
    # A triangle in a block, placed a quarter turn round and twice the size: (0, 0), (10, 0),
    # (0, 10) land on (130, 0), (130, 20), (110, 0).
    block = doc.blocks.new("TRI")
    block.add_solid([(0, 0), (10, 0), (0, 10)], dxfattribs={"color": 6})
    msp.add_blockref("TRI", (130, 0), dxfattribs={"rotation": 90, "xscale": 2, "yscale": 2})
    # A square whose second side is a clockwise half circle into it: the arc runs the other
    # way round from the path.
    bulged = msp.add_hatch(color=2)
    bulged.paths.add_polyline_path([(140, 0, 0), (160, 0, -1), (160, 20, 0), (140, 20, 0)], is_closed=True)
    save(doc, "solid_fill.dxf")


def pattern_fill():
    doc, msp = new("R2000")
    # Section lines at 45 degrees, 3.175 apart, in a square of side 40 with a square island.
    section = msp.add_hatch(color=1)
    section.set_pattern_fill("ANSI31", color=1, scale=1)
    section.paths.add_polyline_path([(0, 0), (40, 0), (40, 40), (0, 40)], is_closed=True)
    section.paths.add_polyline_path([(15, 15), (25, 15), (25, 25), (15, 25)], is_closed=True)
    # A pattern of the drawing's own: level dashes of 3 with gaps of 1, a row every 4 whose
    # dashes run 2 further on each row, and upright whole lines every 5 from x 52.
    own = msp.add_hatch(color=2)
    own.set_pattern_fill("OWN", color=2, definition=[
        [0, (50, 0), (2, 4), [3, -1]],
        [90, (52, 0), (-5, 0), []],
    ])
    own.paths.add_polyline_path([(50, 0), (70, 0), (70, 20), (50, 20)], is_closed=True)
    # Section lines in a block placed a quarter turn round and twice the size: the square
    # (0, 0) to (10, 10) lands on (80, 0) to (100, 20), lines at 135 degrees 6.35 apart.
    block = doc.blocks.new("SECT")
    placed = block.add_hatch(color=3)
    placed.set_pattern_fill("ANSI31", color=3, scale=1)
    placed.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True)
    msp.add_blockref("SECT", (100, 0), dxfattribs={"rotation": 90, "xscale": 2, "yscale": 2})
    save(doc, "pattern_fill.dxf")


def dimension():
    doc, msp = new("R2000")
    msp.add_line((0, 0), (50, 0))
    dim = msp.add_linear_dim(base=(0, 10), p1=(0, 0), p2=(50, 0), dimstyle="EZDXF")
    dim.render()
    save(doc, "dimension.dxf")


def minsert():
    doc, msp = new("R2000")
    block = doc.blocks.new("CELL")
    block.add_line((0, 0), (1, 0))
    block.add_circle((0, 0), 0.25)
    ref = msp.add_blockref("CELL", (10, 10))
    ref.grid(size=(2, 3), spacing=(5, 4))                 # 2 rows 5 apart, 3 columns 4 apart
    save(doc, "minsert.dxf")


def closed_two_vertices():
    doc, msp = new("R2000")
    # Two vertices, two bulges of 1, closed: a whole circle of radius 5 about (5, 0).
    msp.add_lwpolyline([(0, 0, 0, 0, 1), (10, 0, 0, 0, 1)], format="xyseb", close=True)
    save(doc, "lwpolyline_two_bulges.dxf")


def unicode_texts():
    doc, msp = new("R2000")
    msp.add_mtext("\\U+0416\\U+0438\\U+0442\\U+043E \\U+00E9t\\U+00E9 25\\U+00B0",
                  dxfattribs={"char_height": 2.5, "insert": (0, 20)})
    save(doc, "mtext_unicode_escape.dxf")
    doc, msp = new("R2007")
    msp.add_text("Caf\u00e9 90\u00b0 \u0416", dxfattribs={"height": 2.5, "insert": (0, 0)})
    msp.add_mtext("na\u00efve\\Pdeux", dxfattribs={"char_height": 2.5, "insert": (0, 10)})
    save(doc, "text_utf8_r2007.dxf")
    doc, msp = new("R12")
    msp.add_text("\\U+00C9t\\U+00E9", dxfattribs={"height": 2.5, "insert": (0, 0)})
    save(doc, "text_unicode_r12.dxf")


# Texts of letters with marks above, right of a stem and below, and of letters and signs the
# font draws whole; the second file says the same in the base letters and signs spelt out.
ACCENTED = ["\u00c9t\u00e9", "\u017dlu\u0165ou\u010dk\u00fd k\u016f\u0148",
            "\u0141\u00f3d\u017a \u00b10,5 \u00b0C \u2300 20 stra\u00dfe \u00e7a \u0105"]
SPELT_OUT = ["Ete", "Zlutoucky kun", "Lodz +/-0,5 degC dia 20 strasse ca a"]


def accented_texts():
    for texts, name in ((ACCENTED, "text_accents.dxf"), (SPELT_OUT, "text_accents_spelt_out.dxf")):
        doc, msp = new("R2007")
        for k, text in enumerate(texts):
            msp.add_text(text, dxfattribs={"height": 5, "insert": (0, -10 * k)})
        save(doc, name)


def justified_texts():
    doc, msp = new("R12")
    from ezdxf.enums import TextEntityAlignment as A
    msp.add_text("RIGHT", dxfattribs={"height": 3}).set_placement((100, 0), align=A.BOTTOM_RIGHT)
    msp.add_text("CENTRE", dxfattribs={"height": 3}).set_placement((50, 20), align=A.MIDDLE_CENTER)
    msp.add_text("TOP", dxfattribs={"height": 3}).set_placement((0, 40), align=A.TOP_LEFT)
    msp.add_text("MID", dxfattribs={"height": 3}).set_placement((50, 60), align=A.MIDDLE)
    msp.add_text("FITTED", dxfattribs={"height": 3}).set_placement((0, 80), (60, 80), align=A.FIT)
    msp.add_text("ALIGNED", dxfattribs={"height": 3}).set_placement((0, 100), (40, 100), align=A.ALIGNED)
    msp.add_text("WIDE", dxfattribs={"height": 3, "width": 2.0, "insert": (0, 120)})
    save(doc, "text_justified.dxf")


def mtext_attachment():
    doc, msp = new("R2000")
    msp.add_mtext("one two three four five six", dxfattribs={
        "char_height": 2, "insert": (50, 50), "attachment_point": 5, "width": 20})
    msp.add_mtext("BR", dxfattribs={"char_height": 2, "insert": (100, 0), "attachment_point": 9})
    save(doc, "mtext_attachment.dxf")


def mtext_wrap():
    doc, msp = new("R2000")
    # A box as wide as the lines are in a narrow font: none of them wraps; the indent of the
    # second paragraph stays.
    msp.add_mtext("Base B9A, pins viewed from\\P      Suppressor Grid (kp,g3)", dxfattribs={
        "char_height": 1.5, "insert": (0, 50), "width": 28.75})
    # Blanks that break no line, in a box far narrower than the line.
    msp.add_mtext("1.\\~no\\~break\\~here", dxfattribs={"char_height": 2, "insert": (0, 30), "width": 5})
    # A paragraph three boxes long wraps at its blanks; a double blank at a break goes.
    msp.add_mtext("alpha beta gamma  delta epsilon zeta eta theta", dxfattribs={
        "char_height": 1, "insert": (0, 10), "width": 12})
    save(doc, "mtext_wrap.dxf")


def extrusion():
    below = {"extrusion": (0, 0, -1)}
    doc, msp = new("R2000")
    # In a plane seen from below, x runs the other way: each of these lies at negative
    # drawing x, over the same place as its twin at positive x seen from above.
    msp.add_lwpolyline([(10, 0), (20, 0), (20, 5)], dxfattribs=below)
    msp.add_text("BELOW", dxfattribs={"height": 2, "insert": (10, 10), **below})
    block = doc.blocks.new("MARK")
    block.add_line((0, 0), (5, 0))
    msp.add_blockref("MARK", (10, 20), dxfattribs=below)
    msp.add_circle((10, 30), 2, dxfattribs=below)
    save(doc, "extrusion_r2000.dxf")
    doc, msp = new("R12")
    msp.add_polyline2d([(10, 0), (20, 0), (20, 5)], dxfattribs=below)
    save(doc, "extrusion_r12.dxf")


def polyface():
    doc, msp = new("R2000")
    mesh = msp.add_polyface()
    mesh.append_face([(0, 0, 0), (10, 0, 0), (10, 10, 0), (0, 10, 0)])
    mesh.append_face([(10, 0, 0), (20, 0, 0), (20, 10, 0), (10, 10, 0)])
    mesh.optimize()
    save(doc, "polyface.dxf")


def true_colour():
    doc, msp = new("R2004")
    line = msp.add_line((0, 0), (10, 0), dxfattribs={"color": 1})
    line.rgb = (0, 255, 0)                                # true colour wins over the index
    msp.add_line((0, 5), (10, 5)).rgb = (250, 250, 80)
    save(doc, "true_colour.dxf")


def main():
    os.makedirs(OUT, exist_ok=True)
    for make in (ellipse, spline, hatch, points, solids, solid_fill, pattern_fill, dimension, minsert,
                 closed_two_vertices, unicode_texts, accented_texts, justified_texts, mtext_attachment, mtext_wrap,
                 extrusion, polyface, true_colour):
        make()


if __name__ == "__main__":
    main()
