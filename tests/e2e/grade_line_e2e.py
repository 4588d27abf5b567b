#!/usr/bin/python3
"""The grade line end to end, from files written here with Python's xml.etree
and by hand, read back with ezdxf and xml.etree.

The road: a straight alignment of 400 m over a plane terrain at 101 m, and a
grade line of five PVIs whose values are worked out by hand:

  PVI   chainage  elevation  curve                     grade after it
  0       0       100                                  +6 %
  1     100       106        parabola L = 60           -4 %
  2     200       102        parabola 40 in, 20 out    +4 %
  3     300       106        circle R = 1000           -6 %
  4     400       100

  - PVI 1: e = (g2 - g1) L / 8 = -0.10 x 60 / 8 = -0.75: the curve passes
    105.250 at the PVI; at 80 (u = 10 of 30) 104.800 - 0.75 / 9 = 104.717.
  - PVI 2: e = (g2 - g1) l1 l2 / (2 (l1 + l2)) = 0.08 x 800 / 120 = 0.5333:
    102.533 at the PVI; at 180 (u = 20 of 40) 102.800 + e / 4 = 102.933; at
    210 (v = 10 of 20) 102.400 + e / 4 = 102.533.
  - PVI 3: the circle touching both tangents (computed here from its centre).

1. --design: the table's two new columns hold those elevations and the
   terrain less them (cut +, fill -); the DXF's layer Greide_perfil holds the
   line, a PVI mark per PVI ("PIV 100.000 cota 106.000 L=60.000") and each
   tangent's grade ("i=+6.000%"); the drawn curve lies e below the PVI's mark
   (times the exaggeration); the band rows "   GREIDE" and "CORTE/ATERRO".
2. --landxml-out gives the ProfAlign back, element by element.
3. Without --design the drawing is byte for byte that of the file without
   a ProfAlign.
4. A second ProfAlign whose curves overlap: the run says where, draws the
   rest, and leaves the table's grade empty there.
5. --design-pvi: a table of PVIs (";" and the decimal comma) gives the same
   grade line where it is the same; a table that is no grade line is refused
   naming its line and field, in the run's language.
6. Sections: the grade line's elevation marked and labelled at the centre
   line of every section within it.

Usage: grade_line_e2e.py --batch PATH [--emulator CMD] [--schema XSD]
"""

import argparse
import math
import os
import shlex
import subprocess
import tempfile
import xml.etree.ElementTree as ET

import ezdxf

from e2e_checks import batch_run, check, finish, table

NS = "http://www.landxml.org/schema/LandXML-1.2"


def near(a, b, tolerance=0.0005):
    return a is not None and b is not None and abs(a - b) <= tolerance


# The grade line, worked out by hand (see above).
PVIS = [(0, 100.0, None), (100, 106.0, ("para", 60)), (200, 102.0, ("unsym", 40, 20)),
        (300, 106.0, ("circ", 1000)), (400, 100.0, None)]
TERRAIN = 101.0
EXPECTED = {0: 100.0, 20: 101.2, 60: 103.6, 80: 104.717, 100: 105.25, 140: 104.4,
            160: 103.6, 180: 102.933, 200: 102.533, 220: 102.8, 240: 103.6,
            400: 100.0}


def circle_at(x):
    """PVI 3's circle, from its centre: on the normals of both tangents, R
    from each (the grades +4 % in, -6 % out; a crest, so the centre below)."""
    g1, g2, r = 0.04, -0.06, 1000.0
    a1, a2 = math.atan(g1), math.atan(g2)
    t = r * math.tan(abs(a2 - a1) / 2)
    x1, z1 = 300 - t * math.cos(a1), 106 - t * math.sin(a1)
    x2 = 300 + t * math.cos(a2)
    cx, cz = x1 + r * math.sin(a1), z1 - r * math.cos(a1)
    return (x1, x2), cz + math.sqrt(r * r - (x - cx) ** 2)


(CIRCLE_START, CIRCLE_END), _ = circle_at(300)
for station in (260, 280, 300, 320, 340):
    EXPECTED[station] = circle_at(station)[1]


def write_landxml(path, prof_aligns):
    """A plane at TERRAIN over x -10..410, y -10..10; a Line along y = 0."""
    ET.register_namespace("", NS)
    q = lambda tag: "{%s}%s" % (NS, tag)
    root = ET.Element(q("LandXML"), version="1.2", date="2026-12-14", time="00:00:00")
    ET.SubElement(ET.SubElement(root, q("Units")), q("Metric"), linearUnit="meter",
                  areaUnit="squareMeter", volumeUnit="cubicMeter")
    surface = ET.SubElement(ET.SubElement(root, q("Surfaces")), q("Surface"), name="Terreno")
    definition = ET.SubElement(surface, q("Definition"), surfType="TIN")
    pnts = ET.SubElement(definition, q("Pnts"))
    for i, (x, y) in enumerate([(-10, -10), (410, -10), (410, 10), (-10, 10)], 1):
        ET.SubElement(pnts, q("P"), id=str(i)).text = "%g %g %g" % (y, x, TERRAIN)
    faces = ET.SubElement(definition, q("Faces"))
    ET.SubElement(faces, q("F")).text = "1 2 3"
    ET.SubElement(faces, q("F")).text = "1 3 4"
    alignment = ET.SubElement(ET.SubElement(root, q("Alignments")), q("Alignment"),
                              name="Eixo", staStart="0", length="400")
    line = ET.SubElement(ET.SubElement(alignment, q("CoordGeom")), q("Line"))
    ET.SubElement(line, q("Start")).text = "0 0"
    ET.SubElement(line, q("End")).text = "0 400"
    if prof_aligns:
        profile = ET.SubElement(alignment, q("Profile"), name="Projeto")
        for name, pvis in prof_aligns:
            prof_align = ET.SubElement(profile, q("ProfAlign"), name=name)
            for chainage, elevation, curve in pvis:
                if curve is None:
                    e = ET.SubElement(prof_align, q("PVI"))
                elif curve[0] == "para":
                    e = ET.SubElement(prof_align, q("ParaCurve"), length=str(curve[1]))
                elif curve[0] == "unsym":
                    e = ET.SubElement(prof_align, q("UnsymParaCurve"), lengthIn=str(curve[1]),
                                      lengthOut=str(curve[2]))
                else:
                    e = ET.SubElement(prof_align, q("CircCurve"), radius=str(curve[1]),
                                      length="0")
                e.text = "%s %s" % (chainage, elevation)
    ET.ElementTree(root).write(path, encoding="UTF-8", xml_declaration=True)


def value(text):
    return float(text) if text != "" else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--batch", required=True)
    parser.add_argument("--emulator", default="")
    parser.add_argument("--schema", default="")
    parser.add_argument("--reference-batch", default="")  # the drawings are compared elsewhere
    args = parser.parse_args()
    batch = shlex.split(args.emulator) + [args.batch]

    def run(*options, expect=0):
        return batch_run(batch, *options, expect=expect)

    overlapping = [(0, 100.0, None), (100, 106.0, ("para", 80)), (140, 104.0, ("para", 60)),
                   (300, 104.0, None)]
    with tempfile.TemporaryDirectory() as tmp:
        p = lambda name: os.path.join(tmp, name)
        write_landxml(p("road.xml"), [("Greide", PVIS), ("Sobreposto", overlapping)])
        write_landxml(p("plain.xml"), [])
        common = ["--dir", tmp, "--landxml", p("road.xml"), "--table-style", "en",
                  "--language", "en"]

        # 1. The table and the drawing.
        said = run(*common, "--design", "Greide", "--out", p("road.dxf"), "--table",
                   p("road.csv"), "--landxml-out", p("out.xml"))
        check("grade line 'Greide': 5 PVIs" in said, "the run names the grade line: " + said)
        rows = {round(float(r["chainage"]), 3): r for r in table(p("road.csv"))}
        check(list(table(p("road.csv"))[0].keys())[-2:] == ["grade_line", "cut_fill"],
              "the table's last columns are grade_line and cut_fill")
        for station, z in sorted(EXPECTED.items()):
            r = rows.get(float(station))
            check(r is not None and near(value(r["grade_line"]), z),
                  "grade line at %g is %.3f (table: %s)" % (station, z, r and r["grade_line"]))
            check(r is not None and near(value(r["cut_fill"]), TERRAIN - z, 0.0011),
                  "cut/fill at %g is %.3f" % (station, TERRAIN - z))

        doc = ezdxf.readfile(p("road.dxf"))
        design = [e for e in doc.modelspace() if e.dxf.layer == "Greide_perfil"]
        texts = [e.dxf.text for e in design if e.dxftype() == "TEXT"]
        for mark in ["PIV 0.000 cota 100.000", "PIV 100.000 cota 106.000 L=60.000",
                     "PIV 200.000 cota 102.000 L=40.000+20.000", "PIV 400.000 cota 100.000"]:
            check(mark in texts, "PVI mark '%s'" % mark)
        circle = [t for t in texts if t.startswith("PIV 300.000 cota 106.000 R=1000.000 L=")]
        check(len(circle) == 1 and near(float(circle[0].split("L=")[1]),
                                        CIRCLE_END - CIRCLE_START, 0.0011),
              "the circle's mark with its radius and its length %.3f: %s"
              % (CIRCLE_END - CIRCLE_START, circle))
        for grade in ["i=+6.000%", "i=-4.000%", "i=+4.000%", "i=-6.000%"]:
            check(grade in texts, "tangent grade '%s'" % grade)
        # The drawn curve e below the PVI's mark, at the exaggeration 500 / 50.
        lines = [e for e in design if e.dxftype() == "LINE"]
        polylines = [e for e in design if e.dxftype() == "POLYLINE"]
        check(len(polylines) == 1, "one polyline for a grade line without overlaps")
        vertices = [tuple(v.dxf.location)[:2] for v in polylines[0].vertices]
        check(near(vertices[0][0], 0, 1e-6) and near(vertices[-1][0], 400, 1e-6),
              "the grade line drawn from chainage 0 to 400")
        for chainage, e in [(100, -0.75), (200, 0.5333333)]:
            cross = [l for l in lines if near((l.dxf.start[0] + l.dxf.end[0]) / 2, chainage, 1e-6)]
            mark_y = (cross[0].dxf.start[1] + cross[0].dxf.end[1]) / 2 if cross else None
            at = [y for x, y in vertices if near(x, chainage, 1e-6)]
            check(mark_y is not None and len(at) == 1 and near((at[0] - mark_y) / 10, e, 1e-4),
                  "the drawn curve lies %.4f from the PVI at %g" % (e, chainage))
        frame = [e.dxf.text for e in doc.modelspace()
                 if e.dxftype() == "TEXT" and e.dxf.layer == "Quadro_perfil"]
        check("   GREIDE" in frame and "CORTE/ATERRO" in frame, "the two band rows' titles")
        check("104.717" in frame and "-3.717" in frame,
              "the bands at 80: grade 104.717, fill -3.717")

        # 2. The ProfAlign written back.
        root = ET.parse(p("out.xml")).getroot()
        written = root.find(".//{%s}ProfAlign" % NS)
        check(written is not None and written.get("name") == "Greide", "ProfAlign 'Greide' written")
        tags = [c.tag.split("}")[1] for c in written] if written is not None else []
        check(tags == ["PVI", "ParaCurve", "UnsymParaCurve", "CircCurve", "PVI"],
              "its elements: %s" % tags)
        if written is not None and len(written) == 5:
            check(written[1].get("length") == "60.000" and written[1].text == "100.000 106.000",
                  "ParaCurve back as read")
            check(written[2].get("lengthIn") == "40.000" and written[2].get("lengthOut") == "20.000",
                  "UnsymParaCurve back as read")
            check(written[3].get("radius") == "1000.000", "CircCurve's radius back as read")
        if args.schema:
            r = subprocess.run(["xmllint", "--noout", "--schema", args.schema, p("out.xml")],
                               capture_output=True, text=True)
            check(r.returncode == 0, "the output validates: " + r.stderr)

        # 3. No design asked: the drawing of the terrain alone.
        run(*common, "--out", p("without.dxf"))
        plain = [a if a != p("road.xml") else p("plain.xml") for a in common]
        run(*plain, "--out", p("plain.dxf"))
        check(open(p("without.dxf"), "rb").read() == open(p("plain.dxf"), "rb").read(),
              "without --design the drawing is byte for byte the terrain's")

        # 4. Curves that overlap: 60..140 and 110..170 share 110..140.
        said = run(*common, "--design", "Sobreposto", "--out", p("over.dxf"), "--table",
                   p("over.csv"))
        check("overlap from 110.000 to 140.000" in said, "the overlap is said: " + said)
        over = {round(float(r["chainage"])): r for r in table(p("over.csv"))}
        check(over[120]["grade_line"] == "" and over[140]["grade_line"] == ""
              and over[100]["grade_line"] != "" and over[160]["grade_line"] != "",
              "no grade in the overlap, a grade beside it")
        pieces = [e for e in ezdxf.readfile(p("over.dxf")).modelspace()
                  if e.dxftype() == "POLYLINE" and e.dxf.layer == "Greide_perfil"]
        check(len(pieces) == 2, "the grade line drawn in two pieces around the overlap")

        # 5. A table of PVIs: the same symmetric curve, the same elevations.
        with open(p("greide.csv"), "w", encoding="utf-8", newline="") as f:
            f.write("estaca;cota;curva\r\n0;100,000\r\n100;106,000;60\r\n200;102,000\r\n")
        run(*common, "--design-pvi", p("greide.csv"), "--no-dxf", "--table", p("pvi.csv"))
        pvi = {round(float(r["chainage"])): r for r in table(p("pvi.csv"))}
        for station in (0, 20, 60, 80, 100, 140):
            check(near(value(pvi[station]["grade_line"]), EXPECTED[station]),
                  "table of PVIs: grade at %d" % station)
        check(pvi[220]["grade_line"] == "", "table of PVIs: no grade beyond its last PVI")
        with open(p("bad.csv"), "w", encoding="utf-8", newline="") as f:
            f.write("0;100\r\n100;x106\r\n")
        said = run("--dir", tmp, "--landxml", p("road.xml"), "--language", "pt", "--design-pvi",
                   p("bad.csv"), "--no-dxf", "--table", p("bad_out.csv"), expect=3)
        check("linha 2" in said and "campo 2" in said and "cota" in said,
              "a bad table named by line and field, in Portuguese: " + said)

        # 6. Sections: the grade line at the centre line, marked and labelled.
        run(*common, "--design", "Greide", "--sections", "--out", p("secoes.dxf"),
            "--station-interval", "100")
        marks = [e.dxf.text for e in ezdxf.readfile(p("secoes.dxf")).modelspace()
                 if e.dxftype() == "TEXT" and e.dxf.layer == "Greide_secao"]
        check(sorted(marks) == sorted(["GREIDE 100.000", "GREIDE 105.250", "GREIDE 102.533",
                                       "GREIDE %.3f" % EXPECTED[300], "GREIDE 100.000"]),
              "every section's grade labelled: %s" % marks)

    finish("grade_line_e2e")


if __name__ == "__main__":
    main()
