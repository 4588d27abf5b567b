#!/usr/bin/python3
"""More than one surface end to end, from a LandXML file written here with
Python's xml.etree, read back with ezdxf, csv and xml.etree.

The file holds three surfaces over a straight alignment of 300 m:

  Terreno      the ground: a grid 30 m x 15 m of uneven heights, each cell
               split into two triangles;
  Projeto      the same heights + 1 m exactly, each of the ground's triangles
               split into three at its centre: the same planes 1 m higher,
               crossed by the line at more sides than the ground's;
  Parcial      the ground + 2.5 m, only the cells from x 105 to 195 (gaps
               elsewhere).

1. Profile: the table gains per further surface its elevation (headed by
   its name) and the ground less it: -1.000 for Projeto on every row that
   has the ground, -2.500 for Parcial where it exists and empty elsewhere.
   The drawing's layers Sup_Projeto_perfil and Sup_Parcial_perfil hold the
   lines (Projeto's with more vertices than the ground's: its own sides
   crossed), named by a text; every vertex of Projeto lies 1 m (times the
   exaggeration) above the ground's line. --landxml-out holds a ProfSurf per
   surface, Projeto's 1 m above the ground's, valid against the schema.
2. Sections: the same in every section (table, layers Sup_..._secao, a
   CrossSectSurf per surface per section, named after it).
3. With the ground alone (the first --surface), the drawing and the table are
   byte for byte those of a file holding the ground only.
4. A surface the file lacks, and one asked twice, are refused by name.

Usage: surfaces_e2e.py --batch PATH [--emulator CMD] [--schema XSD]
"""

import argparse
import bisect
import math
import os
import shlex
import subprocess
import tempfile
import xml.etree.ElementTree as ET

import ezdxf

from e2e_checks import batch_run, check, finish, table

NS = "http://www.landxml.org/schema/LandXML-1.2"


def near(a, b, tolerance=0.0011):
    return a is not None and b is not None and abs(a - b) <= tolerance


XS = [-15 + 30 * i for i in range(12)]  # -15 .. 315
YS = [-45 + 15 * j for j in range(7)]   # -45 .. 45


def height(x, y):
    """Uneven but smooth: every cell's two triangles lie in different planes."""
    return round(100 + 3 * math.sin(x / 47.0) + 0.04 * y + 0.8 * math.cos((x + 2 * y) / 29.0), 3)


def ground_triangles():
    """Corners (x, y, z) of the ground's triangles: each cell split along the
    diagonal from its lower left corner."""
    triangles = []
    for i in range(len(XS) - 1):
        for j in range(len(YS) - 1):
            a, b = (XS[i], YS[j]), (XS[i + 1], YS[j])
            c, d = (XS[i + 1], YS[j + 1]), (XS[i], YS[j + 1])
            for t in ((a, b, c), (a, c, d)):
                triangles.append([(x, y, height(x, y)) for x, y in t])
    return triangles


def write_landxml(path, surfaces):
    """`surfaces`: (name, triangles) in file order; a Line along y = 4."""
    ET.register_namespace("", NS)
    q = lambda tag: "{%s}%s" % (NS, tag)
    root = ET.Element(q("LandXML"), version="1.2", date="2026-12-14", time="00:00:00")
    ET.SubElement(ET.SubElement(root, q("Units")), q("Metric"), linearUnit="meter",
                  areaUnit="squareMeter", volumeUnit="cubicMeter")
    group = ET.SubElement(root, q("Surfaces"))
    for name, triangles in surfaces:
        definition = ET.SubElement(ET.SubElement(group, q("Surface"), name=name),
                                   q("Definition"), surfType="TIN")
        pnts = ET.SubElement(definition, q("Pnts"))
        faces = ET.SubElement(definition, q("Faces"))
        ids = {}
        for t in triangles:
            for corner in t:
                if corner not in ids:
                    ids[corner] = len(ids) + 1
                    x, y, z = corner
                    ET.SubElement(pnts, q("P"), id=str(ids[corner])).text = \
                        "%.6f %.6f %.6f" % (y, x, z)
            ET.SubElement(faces, q("F")).text = " ".join(str(ids[c]) for c in t)
    alignment = ET.SubElement(ET.SubElement(root, q("Alignments")), q("Alignment"),
                              name="Eixo", staStart="0", length="300")
    line = ET.SubElement(ET.SubElement(alignment, q("CoordGeom")), q("Line"))
    # Off the grid's lines, so that it crosses sides between the corners.
    ET.SubElement(line, q("Start")).text = "4 0"
    ET.SubElement(line, q("End")).text = "4 300"
    ET.ElementTree(root).write(path, encoding="UTF-8", xml_declaration=True)


def raised(triangles, dz):
    return [[(x, y, round(z + dz, 6)) for x, y, z in t] for t in triangles]


def split_at_centres(triangles):
    """Each triangle as three meeting at its centre, which lies on its plane."""
    out = []
    for a, b, c in triangles:
        m = tuple(round((a[k] + b[k] + c[k]) / 3, 6) for k in range(3))
        out += [[a, b, m], [b, c, m], [c, a, m]]
    return out


def value(text):
    return float(text) if text not in ("", None) else None


def interpolate(points, x):
    """The polyline through `points` (sorted by x) at x; None outside."""
    xs = [p[0] for p in points]
    k = bisect.bisect_left(xs, x - 1e-9)
    if k >= len(points) or points[0][0] > x + 1e-9:
        return None
    if abs(points[k][0] - x) <= 1e-9:
        return points[k][1]
    if k == 0:
        return None
    (x0, y0), (x1, y1) = points[k - 1], points[k]
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0)


def pairs(text):
    numbers = [float(v) for v in text.split()]
    return list(zip(numbers[0::2], numbers[1::2]))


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

    def validate(path):
        if not args.schema:
            return
        r = subprocess.run(["xmllint", "--noout", "--schema", args.schema, path],
                           capture_output=True, text=True)
        check(r.returncode == 0, "%s validates: %s" % (os.path.basename(path), r.stderr))

    ground = ground_triangles()
    design = split_at_centres(raised(ground, 1.0))
    partial = raised([t for t in ground if all(90 <= x <= 210 for x, _, _ in t)], 2.5)

    with tempfile.TemporaryDirectory() as tmp:
        p = lambda name: os.path.join(tmp, name)
        write_landxml(p("obra.xml"), [("Terreno", ground), ("Projeto", design),
                                      ("Parcial", partial)])
        write_landxml(p("terreno.xml"), [("Terreno", ground)])
        # Sampled at the triangles' sides.
        common = ["--dir", tmp, "--landxml", p("obra.xml"), "--table-style", "en",
                  "--language", "en", "--station-interval", "30", "--set", "interpMode=1"]
        three = ["--surface", "Terreno", "--surface", "Projeto", "--surface", "Parcial"]

        # 1. The profile.
        run(*common, *three, "--out", p("perfil.dxf"), "--table", p("perfil.csv"),
            "--landxml-out", p("perfil.xml"))
        rows = table(p("perfil.csv"))
        check(list(rows[0].keys())[-4:] == ["Projeto", "ground_minus_Projeto", "Parcial",
                                            "ground_minus_Parcial"],
              "the profile table's last columns: %s" % list(rows[0].keys())[-4:])
        with_ground = [r for r in rows if r["elevation"] != ""]
        odd = [(r["chainage"], r["ground_minus_Projeto"]) for r in with_ground
               if r["ground_minus_Projeto"] != "-1.000"]
        check(len(with_ground) > 20 and not odd,
              "the ground less Projeto is -1.000 on every row with the ground (%d rows): %s"
              % (len(with_ground), odd[:5]))
        check(all(near(value(r["Projeto"]), value(r["elevation"]) + 1) for r in with_ground),
              "Projeto's column holds the ground + 1")
        # Parcial's whole cells: x from 105 to 195.
        inside = [r for r in with_ground if 105 <= float(r["chainage"]) <= 195]
        outside = [r for r in with_ground if not 105 <= float(r["chainage"]) <= 195]
        odd = [(r["chainage"], r["ground_minus_Parcial"]) for r in inside
               if r["ground_minus_Parcial"] != "-2.500"]
        check(inside and not odd, "the ground less Parcial is -2.500 where Parcial lies: %s"
              % odd[:5])
        check(outside and all(r["Parcial"] == "" and r["ground_minus_Parcial"] == ""
                              for r in outside),
              "Parcial's columns are empty where it has no triangle")

        doc = ezdxf.readfile(p("perfil.dxf"))
        msp = doc.modelspace()
        layers = {layer.dxf.name for layer in doc.layers}
        by_layer = lambda name, kind: [e for e in msp if e.dxf.layer == name and e.dxftype() == kind]
        terrain = [e for e in msp if e.dxftype() == "POLYLINE" and e.dxf.layer not in
                   ("Sup_Projeto_perfil", "Sup_Parcial_perfil")]
        check("Sup_Projeto_perfil" in layers or by_layer("Sup_Projeto_perfil", "POLYLINE"),
              "the layer Sup_Projeto_perfil")
        projeto = by_layer("Sup_Projeto_perfil", "POLYLINE")
        parcial = by_layer("Sup_Parcial_perfil", "POLYLINE")
        check(len(projeto) == 1 and len(parcial) == 1, "one line each for Projeto and Parcial")
        check([t.dxf.text for t in by_layer("Sup_Projeto_perfil", "TEXT")] == ["Projeto"] and
              [t.dxf.text for t in by_layer("Sup_Parcial_perfil", "TEXT")] == ["Parcial"],
              "each line named by its surface")
        ground_line = sorted((v.dxf.location[0], v.dxf.location[1])
                             for e in terrain for v in e.vertices)
        design_line = [(v.dxf.location[0], v.dxf.location[1]) for v in projeto[0].vertices]
        check(len(design_line) > len(ground_line),
              "Projeto crossed at its own sides: %d vertices, the ground %d"
              % (len(design_line), len(ground_line)))
        # The exaggeration from two of the ground's vertices and their elevations.
        elevation_of = {round(float(r["chainage"]), 3): float(r["elevation"]) for r in with_ground}
        x0 = ground_line[0][0]
        known = [(x, y) for x, y in ground_line if round(x - x0, 3) in elevation_of]
        (xa, ya), (xb, yb) = known[0], max(known, key=lambda v: abs(v[1] - known[0][1]))
        exaggeration = (yb - ya) / (elevation_of[round(xb - x0, 3)] -
                                    elevation_of[round(xa - x0, 3)])
        lifts = [y - interpolate(ground_line, x) for x, y in design_line]
        # The exaggeration is known to the table's millimetres; the lifts
        # agree among themselves far closer.
        odd = [(x, d) for (x, _), d in zip(design_line, lifts)
               if not near(d, exaggeration, 2e-3 * exaggeration) or not near(d, lifts[0], 1e-5)]
        check(not odd, "every vertex of Projeto lies 1 m above the ground's line (x %.3g): %s"
              % (exaggeration, odd[:4]))

        root = ET.parse(p("perfil.xml")).getroot()
        surfs = {s.get("name"): pairs(s.find("{%s}PntList2D" % NS).text)
                 for s in root.iter("{%s}ProfSurf" % NS)}
        check({"Terreno", "Projeto", "Parcial"} <= set(surfs), "a ProfSurf per surface: %s"
              % sorted(surfs))
        if {"Terreno", "Projeto"} <= set(surfs):
            check(all(near(z - interpolate(surfs["Terreno"], s), 1.0, 0.0021)
                      for s, z in surfs["Projeto"]),
                  "the ProfSurf Projeto lies 1 m above Terreno's")
        validate(p("perfil.xml"))

        # 2. The sections.
        run(*common, *three, "--sections", "--out", p("secoes.dxf"), "--table", p("secoes.csv"),
            "--landxml-out", p("secoes.xml"))
        rows = table(p("secoes.csv"))
        check(list(rows[0].keys())[-4:] == ["Projeto", "ground_minus_Projeto", "Parcial",
                                            "ground_minus_Parcial"],
              "the sections table's last columns")
        with_ground = [r for r in rows if r["elevation"] != ""]
        check(with_ground and all(r["ground_minus_Projeto"] == "-1.000" for r in with_ground),
              "in every section the ground less Projeto is -1.000")
        doc = ezdxf.readfile(p("secoes.dxf"))
        stations = sorted({r["station"] for r in rows})
        lines = [e for e in doc.modelspace()
                 if e.dxftype() == "POLYLINE" and e.dxf.layer == "Sup_Projeto_secao"]
        check(len(lines) == len(stations),
              "a line of Projeto in each of the %d sections (%d)" % (len(stations), len(lines)))
        root = ET.parse(p("secoes.xml")).getroot()
        sects = list(root.iter("{%s}CrossSect" % NS))
        every = True
        for sect in sects:
            surf = {s.get("name"): [pt for lst in s.findall("{%s}PntList2D" % NS)
                                    for pt in pairs(lst.text)]
                    for s in sect.findall("{%s}CrossSectSurf" % NS)}
            if list(surf)[:2] != ["Terreno", "Projeto"]:
                every = False
                continue
            ground_pts = surf["Terreno"]
            for o, z in surf["Projeto"]:
                g = interpolate(ground_pts, o)
                if g is not None and not near(z - g, 1.0, 0.0021):
                    every = False
        check(sects and every, "each of the %d CrossSects holds Projeto 1 m above Terreno"
              % len(sects))
        validate(p("secoes.xml"))

        # 3. The ground alone: today's drawing and table, byte for byte.
        for mode in ([], ["--sections"]):
            run(*common, "--surface", "Terreno", *mode, "--out", p("alone.dxf"), "--table",
                p("alone.csv"))
            only = [a if a != p("obra.xml") else p("terreno.xml") for a in common]
            run(*only, *mode, "--out", p("only.dxf"), "--table", p("only.csv"))
            same = all(open(p("alone." + e), "rb").read() == open(p("only." + e), "rb").read()
                       for e in ("dxf", "csv"))
            check(same, "without a further surface the %s is byte for byte the ground's"
                  % ("sections" if mode else "profile"))

        # 4. Refusals.
        said = run(*common, "--surface", "Terreno", "--surface", "Nada", "--no-dxf",
                   "--table", p("x.csv"), expect=3)
        check("Nada" in said and "Projeto" in said, "a missing surface named: " + said.strip())
        said = run(*common, "--surface", "Terreno", "--surface", "Terreno", "--no-dxf",
                   "--table", p("x.csv"), expect=3)
        check("twice" in said, "a surface asked twice refused: " + said.strip())

    finish("surfaces_e2e")


if __name__ == "__main__":
    main()
