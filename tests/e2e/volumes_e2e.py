#!/usr/bin/python3
"""Cut, fill and earthwork volumes end to end, from LandXML files written here
with Python's xml.etree, the DXF read back with ezdxf, the volume table with
csv, against values worked out here by hand.

Every file has an alignment running east along y = 0 from x = 0 to x = 300
(stations every 20 m, chainage = x) and surfaces triangulated on one grid:
x lines at -10, 10, 30, ..., 310 (so that every station lies in the middle of
a cell), y lines at -15, -10, -6, -4, 0, 4, 6, 10, 15. Each surface below is
linear in x and y within every cell, so its triangles hold it exactly and a
cross line (offsets -12 to 12 every metre) samples it exactly.

1. Parallel: the finished surface is the ground raised 1 m. Every section:
   cut 0, fill = its width x 1 m = 24 m2; fill volume 24 x 300 = 7200 m3.
2. Prism: flat ground at 100, a channel cut 2 m deep, 8 m wide at the bottom
   and 12 m at the top: cut area (8 + 12) / 2 x 2 = 20 m2 everywhere, volume
   20 x 300 = 6000 m3; with --swell-factor 1.25 the last mass ordinate is
   7500 m3.
3. A road: a ground rolling along the alignment (100 + 4 sin(pi x / 300) at
   the grid's x lines, straight between) and sloping 3 % across it; the
   finished surface a platform on the grade line (PVIs 0 / 101.0, 190 / 104.8,
   300 / 102.6: +2 %, then -2 %) falling 2 % to both sides of the centre line,
   the same grade line given as the file's ProfAlign. At a station the ground
   less the platform is D(y) = (a - d) + 0.03 y + 0.02 |y|: straight on each
   side of the centre, so each half's cut and fill are a trapezoid or two
   triangles where D changes sign; e.g. at chainage 0, a = 100.0000 (half way
   between 99.5819 and 100.4181 at the x lines -10 and 10), d = 101:
   D(-12) = -1 - 0.36 + 0.24 = -1.12, D(0) = -1, D(12) = -1 + 0.36 + 0.24 =
   -0.40: fill 12 x (1.12 + 1) / 2 + 12 x (1 + 0.40) / 2 = 12.72 + 8.40 =
   21.12 m2, cut 0. The volumes follow by average end
   areas; the table, the DXF's area texts and the mass ordinate are compared
   with this computation.

   The hand computation reads each surface as the drawn section shows it:
   the plane of the triangle under each point, through its three vertices'
   elevations as the file writes them (to 0.1 mm). Half way between two x
   lines a is the mean of their two written values, which may end in a
   half of 0.1 mm: rounding a again there would model a surface the file
   does not hold (off by 0.05 mm, so 24 x 0.00005 = 0.0012 m2 in a section).
   The straightness of D on each side is checked on the triangles too.

The table and the area texts write three decimals and Perfil counts from its
unrounded areas, as the hand computation does: every written value lies
within half its last digit (0.0005) of the hand's, plus the floating point's
noise (1e-6).
4. The drawing of the ground alone is byte for byte the same whether the file
   holds the finished surface or not; the volume table's header follows the
   language; the mass diagram is written as SVG (and as the PDF's last sheet
   where this build writes PDF).

Usage: volumes_e2e.py --batch PATH [--emulator CMD] [--no-pdf]
"""

import argparse
import csv
import math
import os
import shlex
import subprocess
import tempfile
import xml.etree.ElementTree as ET

import ezdxf

from e2e_checks import batch_run, check, finish

NS = "http://www.landxml.org/schema/LandXML-1.2"

X_LINES = [-10 + 20 * k for k in range(17)]  # -10 .. 310
Y_LINES = [-15, -10, -6, -4, 0, 4, 6, 10, 15]
WIDTH = 12  # each side of the centre line
STATIONS = list(range(0, 301, 20))


# Half the last digit written (three decimals), plus floating-point noise.
WRITTEN = 0.0005 + 1e-6


def near(a, b, tolerance=WRITTEN):
    return a is not None and b is not None and abs(a - b) <= tolerance


# The road's ground: rolling along x (straight between the grid's x lines),
# 3 % across.
A_AT_LINE = {x: round(100 + 4 * math.sin(math.pi * x / 300), 4) for x in X_LINES}


def a_of(x):
    for x0, x1 in zip(X_LINES, X_LINES[1:]):
        if x0 <= x <= x1:
            return A_AT_LINE[x0] + (A_AT_LINE[x1] - A_AT_LINE[x0]) * (x - x0) / (x1 - x0)
    raise ValueError(x)


def road_ground(x, y):
    return a_of(x) + 0.03 * y


PVIS = [(0, 101.0), (190, 104.8), (300, 102.6)]


def grade(chainage):
    for (c0, z0), (c1, z1) in zip(PVIS, PVIS[1:]):
        if c0 <= chainage <= c1:
            return z0 + (z1 - z0) * (chainage - c0) / (c1 - c0)
    # Beyond the ends the grade runs on (the grid's last cells).
    (c0, z0), (c1, z1) = (PVIS[0], PVIS[1]) if chainage < 0 else (PVIS[-2], PVIS[-1])
    return z0 + (z1 - z0) * (chainage - c0) / (c1 - c0)


def road_platform(x, y):
    return grade(x) - 0.02 * abs(y)


def as_triangles_hold(z):
    """The surface the file's triangles hold when their vertices are written
    from z: at (x, y), the plane of the triangle under it through its three
    vertices' elevations as written (the cells split as write_landxml
    splits them, corner (i, j) to (i + 1, j + 1))."""
    def held(x, y):
        i = max(k for k in range(len(X_LINES) - 1) if X_LINES[k] <= x)
        j = max(k for k in range(len(Y_LINES) - 1) if Y_LINES[k] <= y)
        x0, x1, y0, y1 = X_LINES[i], X_LINES[i + 1], Y_LINES[j], Y_LINES[j + 1]
        u, v = (x - x0) / (x1 - x0), (y - y0) / (y1 - y0)
        written = lambda xv, yv: float("%r" % z(xv, yv))
        za, zb, zc, zd = written(x0, y0), written(x1, y0), written(x1, y1), written(x0, y1)
        if v <= u:  # triangle a b c
            return za + (zb - za) * u + (zc - zb) * v
        return za + (zc - zd) * u + (zd - za) * v  # triangle a c d
    return held


def flat(x, y):
    return 100.0


def channel(x, y):
    """2 m deep, 8 m at the bottom, 12 m at the top (slopes 1:1)."""
    d = abs(y)
    if d <= 4:
        return 98.0
    if d >= 6:
        return 100.0
    return 98.0 + (d - 4)


def write_landxml(path, surfaces, design=False):
    """`surfaces`: (name, z(x, y)) on the grid; the alignment; the grade line."""
    ET.register_namespace("", NS)
    q = lambda tag: "{%s}%s" % (NS, tag)
    root = ET.Element(q("LandXML"), version="1.2", date="2026-12-14", time="00:00:00")
    ET.SubElement(ET.SubElement(root, q("Units")), q("Metric"), linearUnit="meter",
                  areaUnit="squareMeter", volumeUnit="cubicMeter")
    collection = ET.SubElement(root, q("Surfaces"))
    for name, z in surfaces:
        surface = ET.SubElement(collection, q("Surface"), name=name)
        definition = ET.SubElement(surface, q("Definition"), surfType="TIN")
        pnts = ET.SubElement(definition, q("Pnts"))
        ids = {}
        for i, x in enumerate(X_LINES):
            for j, y in enumerate(Y_LINES):
                ids[i, j] = len(ids) + 1
                # Northing, easting, elevation.
                ET.SubElement(pnts, q("P"), id=str(ids[i, j])).text = "%r %r %r" % (
                    float(y), float(x), z(x, y))
        faces = ET.SubElement(definition, q("Faces"))
        for i in range(len(X_LINES) - 1):
            for j in range(len(Y_LINES) - 1):
                a, b, c, d = ids[i, j], ids[i + 1, j], ids[i + 1, j + 1], ids[i, j + 1]
                ET.SubElement(faces, q("F")).text = "%d %d %d" % (a, b, c)
                ET.SubElement(faces, q("F")).text = "%d %d %d" % (a, c, d)
    alignment = ET.SubElement(ET.SubElement(root, q("Alignments")), q("Alignment"),
                              name="Eixo", staStart="0", length="300")
    line = ET.SubElement(ET.SubElement(alignment, q("CoordGeom")), q("Line"))
    ET.SubElement(line, q("Start")).text = "0 0"
    ET.SubElement(line, q("End")).text = "0 300"
    if design:
        profile = ET.SubElement(alignment, q("Profile"), name="Projeto")
        prof_align = ET.SubElement(profile, q("ProfAlign"), name="Greide")
        for chainage, elevation in PVIS:
            ET.SubElement(prof_align, q("PVI")).text = "%s %s" % (chainage, elevation)
    ET.ElementTree(root).write(path, encoding="UTF-8", xml_declaration=True)


def half_areas(d0, d1, w):
    """Cut and fill of a difference D going straight from d0 to d1 over w."""
    if d0 >= 0 and d1 >= 0:
        return (d0 + d1) / 2 * w, 0.0
    if d0 <= 0 and d1 <= 0:
        return 0.0, -(d0 + d1) / 2 * w
    t = d0 / (d0 - d1)  # where D crosses zero
    first, second = d0 * t * w / 2, d1 * (1 - t) * w / 2
    return max(first, 0) + max(second, 0), -min(first, 0) - min(second, 0)


def hand_areas(ground, finished, x):
    """The section's cut and fill at chainage x, both surfaces straight on
    each side of the centre line."""
    diff = lambda y: ground(x, y) - finished(x, y)
    cut = fill = 0.0
    for y0, y1 in ((-WIDTH, 0), (0, WIDTH)):
        c, f = half_areas(diff(y0), diff(y1), y1 - y0)
        cut, fill = cut + c, fill + f
    return cut, fill


def hand_volumes(areas, factor=1.0):
    """Average end areas, running totals and the mass ordinate per station."""
    rows, run_cut, run_fill, previous = [], 0.0, 0.0, None
    for chainage, (cut, fill) in zip(STATIONS, areas):
        vc = vf = None
        if previous is not None:
            length = chainage - previous[0]
            vc = (previous[1] + cut) / 2 * length
            vf = (previous[2] + fill) / 2 * length
            run_cut += vc
            run_fill += vf
        rows.append((chainage, cut, fill, vc, vf, run_cut, run_fill, run_cut * factor - run_fill))
        previous = (chainage, cut, fill)
    return rows


def read_table(path, delimiter=","):
    with open(path, encoding="utf-8-sig", newline="") as f:
        return list(csv.reader(f, delimiter=delimiter))


def number(text):
    return float(text.replace(",", ".")) if text != "" else None


def area_texts(doc):
    """The areas written under each section, in drawing order."""
    msp = doc.modelspace()
    cut = [e.dxf.text for e in msp.query('TEXT[layer=="Corte_secao"]')]
    fill = [e.dxf.text for e in msp.query('TEXT[layer=="Aterro_secao"]')]
    return cut, fill


def square_metres(text):
    # "CORTE 12.346 m²" in Windows-1252, read back by ezdxf as text.
    return float(text.split()[1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--batch", required=True)
    parser.add_argument("--emulator", default="")
    parser.add_argument("--no-pdf", action="store_true")
    parser.add_argument("--reference-batch", default="")  # the drawings are compared elsewhere
    args = parser.parse_args()
    batch = shlex.split(args.emulator) + [args.batch]

    def run(*options, expect=0):
        return batch_run(batch, *options, expect=expect)

    with tempfile.TemporaryDirectory() as tmp:
        p = lambda name: os.path.join(tmp, name)
        sections = ["--dir", tmp, "--sections", "--station-interval", "20", "--set",
                    "leftWidth=12", "--set", "rightWidth=12", "--set", "pointSpacing=1",
                    "--set", "interpMode=0", "--language", "en", "--table-style", "en"]

        # 1. A finished surface 1 m above the ground.
        raised = lambda x, y: round(road_ground(x, y), 4) + 1
        write_landxml(p("parallel.xml"),
                      [("Terreno", lambda x, y: round(road_ground(x, y), 4)),
                       ("Acabado", raised)])
        run(*sections, "--landxml", p("parallel.xml"), "--surface", "Terreno", "--surface",
            "Acabado", "--out", p("parallel.dxf"), "--volumes", p("parallel.csv"))
        rows = read_table(p("parallel.csv"))
        check(rows[0] == ["station", "chainage", "cut_area", "fill_area", "cut_volume",
                          "fill_volume", "running_cut", "running_fill", "mass_ordinate"],
              "the volume table's header in English: %s" % rows[0])
        body = rows[1:]
        check(len(body) == len(STATIONS), "one row per station (%d)" % len(body))
        check(all(number(r[2]) == 0 and near(number(r[3]), 24) for r in body),
              "parallel +1 m: cut 0 and fill 24 m2 (width x 1 m) at every station")
        check(near(number(body[-1][7]), 7200) and number(body[-1][6]) == 0,
              "parallel +1 m: fill volume 24 x 300 = 7200 m3, cut 0: %s" % body[-1])
        check(near(number(body[-1][8]), -7200), "the mass ordinate ends at -7200 m3")
        cut_texts, fill_texts = area_texts(ezdxf.readfile(p("parallel.dxf")))
        check(len(fill_texts) == len(STATIONS) and
              all(t == "ATERRO 24.000 m\u00b2" for t in fill_texts) and
              all(t == "CORTE 0.000 m\u00b2" for t in cut_texts),
              "every section says CORTE 0.000 m2 and ATERRO 24.000 m2: %s" % fill_texts[:2])
        doc = ezdxf.readfile(p("parallel.dxf"))
        hatch = list(doc.modelspace().query('LINE[layer=="Aterro_secao"]'))
        check(len(hatch) > 0 and all(abs(e.dxf.start.x - e.dxf.end.x) < 1e-9 for e in hatch),
              "the fill is hatched with upright lines on Aterro_secao (%d)" % len(hatch))
        check(not list(doc.modelspace().query('LINE[layer=="Corte_secao"]')),
              "no cut hatching where there is no cut")

        # 2. A prism of known volume, the factor on the mass ordinate.
        write_landxml(p("prism.xml"), [("Terreno", flat), ("Canal", channel)])
        run(*sections, "--landxml", p("prism.xml"), "--surface", "Terreno", "--surface", "Canal",
            "--no-dxf", "--volumes", p("prism.csv"), "--swell-factor", "1.25")
        body = read_table(p("prism.csv"))[1:]
        check(all(near(number(r[2]), 20) and number(r[3]) == 0 for r in body),
              "prism: cut area 20 m2 at every station")
        check(near(number(body[-1][6]), 6000), "prism: 20 x 300 = 6000 m3 of cut: %s" % body[-1])
        check(near(number(body[-1][8]), 7500), "prism: mass ordinate 6000 x 1.25 = 7500 m3")
        check(near(number(body[1][4]), 400), "prism: 400 m3 between the first two stations")

        # 3. The road, with its grade line drawn, against the hand computation.
        ground = lambda x, y: round(road_ground(x, y), 4)
        platform = lambda x, y: round(road_platform(x, y), 4)
        write_landxml(p("road.xml"), [("Terreno", ground), ("Plataforma", platform)],
                      design=True)
        pictures = ["--mass-svg", p("mass.svg")]
        if not args.no_pdf:
            pictures += ["--pdf", p("road.pdf")]
        run(*sections, "--landxml", p("road.xml"), "--surface", "Terreno", "--surface",
            "Plataforma", "--design", "Greide", "--out", p("road.dxf"), "--volumes",
            p("road.csv"), *pictures)
        held_ground, held_platform = as_triangles_hold(ground), as_triangles_hold(platform)
        areas = [hand_areas(held_ground, held_platform, x) for x in STATIONS]
        # The hand's model: D straight on each side of the centre line, also
        # where the cross line crosses the triangles' sides.
        bends = []
        for x in STATIONS:
            diff = lambda y: held_ground(x, y) - held_platform(x, y)
            for y in [-10, -6, -4, -2, 2, 4, 6, 10]:
                end = -WIDTH if y < 0 else WIDTH
                straight = diff(0) + (diff(end) - diff(0)) * y / end
                bends.append(abs(diff(y) - straight))
        check(max(bends) < 1e-9, "the road's D is straight on each side (%.1e)" % max(bends))
        check(near(areas[0][1], 21.12, 1e-9) and areas[0][0] == 0,
              "the worked example: fill 21.12 m2 at chainage 0 (%r)" % (areas[0],))
        expected = hand_volumes(areas)
        body = read_table(p("road.csv"))[1:]
        for got, want in zip(body, expected):
            values = [number(v) for v in got[1:]]
            ok = all((w is None and v is None) or near(v, w) for v, w in zip(values, want))
            check(ok, "road, chainage %s: %s against %s" %
                  (want[0], got[1:], ["%.3f" % w if w is not None else "" for w in want[1:]]))
        check(any(a[0] > 0 for a in areas) and any(a[1] > 0 for a in areas),
              "the road has both cut and fill")
        cut_texts, fill_texts = area_texts(ezdxf.readfile(p("road.dxf")))
        check(len(cut_texts) == len(areas) and len(fill_texts) == len(areas) and
              all(near(square_metres(c), a[0]) and near(square_metres(f), a[1])
                  for c, f, a in zip(cut_texts, fill_texts, areas)),
              "the areas under each section are the hand computation's")
        with open(p("mass.svg"), encoding="utf-8") as f:
            svg = f.read()
        check("Mass diagram" in svg and "Mass ordinate" in svg,
              "the mass diagram's SVG has its title and axis in English")
        if not args.no_pdf:
            r = subprocess.run(["pdfinfo", p("road.pdf")], capture_output=True, text=True)
            if r.returncode == 0:
                pages = [l for l in r.stdout.splitlines() if l.startswith("Pages:")]
                r2 = subprocess.run(["pdftotext", p("road.pdf"), "-"], capture_output=True,
                                    text=True)
                last = r2.stdout.split("\f")[-2] if "\f" in r2.stdout else r2.stdout
                check("Mass diagram" in last, "the PDF's last sheet is the mass diagram (%s)" %
                      (pages[0] if pages else "?"))

        # 4. The ground alone draws as before; the header in each language.
        write_landxml(p("alone.xml"), [("Terreno", ground)])
        run(*sections, "--landxml", p("alone.xml"), "--out", p("alone.dxf"))
        run(*sections, "--landxml", p("road.xml"), "--surface", "Terreno", "--out",
            p("ground.dxf"))
        with open(p("alone.dxf"), "rb") as a, open(p("ground.dxf"), "rb") as b:
            check(a.read() == b.read(),
                  "the ground alone draws byte for byte the same from either file")
        for language, header, delimiter in (
                ("pt", ["estaca", "estaqueamento", "area_corte", "area_aterro"], ";"),
                ("es", ["estaca", "progresiva", "area_corte", "area_relleno"], ";")):
            options = sections[:-4] + ["--language", language, "--table-style", "pt"]
            run(*options, "--landxml", p("prism.xml"), "--surface", "Terreno", "--surface",
                "Canal", "--no-dxf", "--volumes", p("v_%s.csv" % language))
            table = read_table(p("v_%s.csv" % language), delimiter)
            check(table[0][:4] == header and table[-1][6] == "6000,000",
                  "%s: the header %s and the decimal comma (%s)" %
                  (language, table[0][:4], table[-1][6]))

        # The refusals name what is missing.
        said = run("--dir", tmp, "--landxml", p("road.xml"), "--surface", "Terreno",
                   "--surface", "Plataforma", "--volumes", p("x.csv"), expect=2)
        check("--volumes needs --sections" in said, "a profile run is refused: " + said.strip())
        said = run(*sections, "--landxml", p("alone.xml"), "--volumes", p("x.csv"), expect=2)
        check("needs a finished surface" in said, "one surface is refused: " + said.strip())

    finish("volumes_e2e")


if __name__ == "__main__":
    main()
