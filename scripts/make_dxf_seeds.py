#!/usr/bin/python3
"""Writes the R12 seed drawings of the DXF reader's fuzz corpus with ezdxf.

The hand-written seeds of fuzz/corpus/dxf_reader/ show the reader's edge
cases; these come from an independent DXF writer, so the corpus also holds
drawings laid out as CAD programs lay them out (handles, tables, the HEADER,
paper space, extended data). Run from the repository root after installing
Debian's python3-ezdxf (apt-get install python3-ezdxf; the build and the
tests do not need it):

    scripts/make_dxf_seeds.py [corpus directory]

The output is deterministic, so the committed seeds can be checked by
running the script again.
"""
import io
import re
import sys
from pathlib import Path

import ezdxf


def every_kind(doc):
    """One entity of every kind the reader knows, in model space."""
    msp = doc.modelspace()
    msp.add_point((1, 2, 3), dxfattribs={"layer": "POINTS"})
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "LINES", "color": 1})
    msp.add_line((0, 0, 0), (0, 0, 5), dxfattribs={"linetype": "DASHED"})
    msp.add_circle((5, 5), 2.5, dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_arc((0, 0), 4, 30, 120)
    msp.add_arc((2, 2, 1), 1, 350, 10, dxfattribs={"extrusion": (0.0156, 0, 1)})
    msp.add_trace([(0, 0), (1, 0), (0, 1), (1, 1)])
    msp.add_solid([(2, 0), (3, 0), (2, 1), (3, 1)])
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)])
    msp.add_text("PLATE T=10", dxfattribs={"height": 0.5, "rotation": 30,
                                           "insert": (1, 1)})
    msp.add_text("NO STYLE GIVEN", dxfattribs={"insert": (2, 2)})
    # A 2D polyline with constant and per-vertex widths, closed.
    pl = msp.add_polyline2d([(0, 0), (4, 0), (4, 3), (0, 3)], close=True,
                            dxfattribs={"default_start_width": 0.2,
                                        "default_end_width": 0.2})
    pl.vertices[1].dxf.start_width = 0.5
    pl.vertices[1].dxf.end_width = 0.1
    # A bulged polyline: arcs between vertices.
    msp.add_polyline2d([(10, 0, 0, 0, 1.0), (12, 0, 0, 0, -0.5), (14, 0)],
                       format="xyseb")
    msp.add_polyline3d([(0, 0, 0), (1, 1, 1), (2, 0, 2)])
    mesh = msp.add_polymesh(size=(3, 2))
    for m in range(3):
        for n in range(2):
            mesh.set_mesh_vertex((m, n), (m, n, m * n))
    face = msp.add_polyface()
    face.append_faces([[(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)],
                       [(1, 0, 0), (2, 0, 0), (2, 1, 0)]])


def blocks_and_inserts(doc):
    """A block with ATTDEFs, inserted with two ATTRIBs on another layer."""
    doc.layers.add("A", color=3)
    blk = doc.blocks.new(name="FLANGE")
    blk.add_circle((0, 0), 1)
    blk.add_line((-1, 0), (1, 0))
    blk.add_attdef("SIZE", (0, -1.5), dxfattribs={"height": 0.25})
    blk.add_attdef("MAT", (0, -2), dxfattribs={"height": 0.25})
    msp = doc.modelspace()
    ref = msp.add_blockref("FLANGE", (10, 10), dxfattribs={
        "layer": "A", "xscale": 2, "yscale": 2, "rotation": 45})
    ref.add_attrib("SIZE", "DN100", (10, 7))
    ref.add_attrib("MAT", "S355", (10, 6))
    msp.add_blockref("FLANGE", (20, 10), dxfattribs={
        "column_count": 3, "row_count": 2, "column_spacing": 4,
        "row_spacing": 5})
    # A block inside a block.
    outer = doc.blocks.new(name="PAIR")
    outer.add_blockref("FLANGE", (0, 0))
    outer.add_blockref("FLANGE", (5, 0))
    msp.add_blockref("PAIR", (0, 30))


def paper_space_viewport(doc):
    """A paper-space VIEWPORT, which R12 writes with extended data."""
    psp = doc.layout("Layout1")
    psp.add_viewport(center=(100, 80), size=(150, 100), view_center_point=(5, 5),
                     view_height=20)
    psp.add_line((0, 0), (210, 0))


def write(doc, path):
    # ezdxf stamps the drawing with the time it was made and written; fix the
    # stamps so the seeds are the same on every run.
    doc.header["$TDCREATE"] = 2460000.0
    doc.header["$TDUPDATE"] = 2460000.0
    stream = io.StringIO()
    doc.write(stream)
    text = re.sub(r"^(\d+\.\d+\.\d+) @ \S+$", r"\1 @ 2026-01-01T00:00:00+00:00",
                  stream.getvalue(), flags=re.M)
    path.write_text(text, newline="\n")


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "fuzz/corpus/dxf_reader")
    out.mkdir(parents=True, exist_ok=True)
    seeds = {
        "ezdxf_every_kind_r12.dxf": [every_kind],
        "ezdxf_blocks_attribs_r12.dxf": [blocks_and_inserts],
        "ezdxf_viewport_r12.dxf": [paper_space_viewport],
        "ezdxf_whole_drawing_r12.dxf": [every_kind, blocks_and_inserts,
                                        paper_space_viewport],
    }
    for name, builders in seeds.items():
        doc = ezdxf.new("R12", setup=True)
        for build in builders:
            build(doc)
        write(doc, out / name)
        print(out / name)


if __name__ == "__main__":
    main()
