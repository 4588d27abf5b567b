#!/usr/bin/python3
"""LandXML in and out, end to end, with Python's xml.etree as the independent
reader and writer.

1. The bundled example's dtm.tri (its one levelled station's elevation set to
   0, which LandXML has no place for) is written as LandXML by
   tools/landxml_from_tri.py (xml.etree). perfil-batch reads both; the
   tables (labels, chainages, coordinates, elevations) agree, but for the
   sections where the terrain file's rule (the bisector of the chords)
   differs from the LandXML's (square to the arcs' tangents): there the
   station's point agrees and the LandXML's cross line is square to the
   tangents computed here.
2. --landxml-out of the profile and of the sections is read with xml.etree:
   the ProfSurf pieces hold exactly the table's (chainage, elevation) pairs
   between its gaps, the CrossSects the table's (offset, elevation) pairs at
   each station; elements in the namespace and order of LandXML 1.2.

Usage: landxml_e2e.py --batch PATH --examples DIR --tools DIR [--emulator CMD]
"""

import argparse
import io
import math
import os
import shlex
import shutil
import sys
import tempfile
import xml.etree.ElementTree as ET

from e2e_checks import check, finish, run, table

NS = "{http://www.landxml.org/schema/LandXML-1.2}"


def close(a, b, tolerance=1e-6):
    return abs(float(a) - float(b)) <= tolerance * max(1.0, abs(float(a)))


def zero_station_elevations(src, dst):
    lines = open(src, "rb").read().split(b"\r\n")
    count = int(float(lines[3]))
    for i in range(count):
        lines[4 + 5 * i + 3] = b"0"
    open(dst, "wb").write(b"\r\n".join(lines))


def same_pairs(a, b):
    """The table holds millimetres, rounded; the LandXML the full numbers."""
    return len(a) == len(b) and all(
        abs(x - u) <= 0.0005 + 1e-9 and abs(y - v) <= 0.0005 + 1e-9
        for (x, y), (u, v) in zip(a, b))


def pairs(text):
    values = [float(v) for v in text.split()]
    return list(zip(values[0::2], values[1::2]))


def check_profile(xml_path, rows):
    root = ET.parse(xml_path).getroot()
    check(root.tag == NS + "LandXML" and root.get("version") == "1.2", "LandXML 1.2 root")
    check([c.tag for c in root] == [NS + "Units", NS + "Application", NS + "Alignments"],
          "root children in order")
    alignment = root.find(NS + "Alignments/" + NS + "Alignment")
    children = [c.tag for c in alignment]
    check(children == [NS + "CoordGeom", NS + "Profile"], "Alignment: CoordGeom then Profile")
    pieces = [[]]
    for r in rows:
        if r["cota"] == "":
            if pieces[-1]:
                pieces.append([])
            continue
        pieces[-1].append((float(r["estaqueamento"]), float(r["cota"])))
    pieces = [p for p in pieces if p]
    written = [pairs(s.find(NS + "PntList2D").text)
               for s in alignment.find(NS + "Profile").findall(NS + "ProfSurf")]
    check(len(written) == len(pieces) and all(same_pairs(w, p) for w, p in zip(written, pieces)),
          "ProfSurf pieces are the table's pairs between gaps (%d pieces)"
          % len(pieces))
    geometry = alignment.find(NS + "CoordGeom")
    check(len(geometry) > 0 and all(e.tag in (NS + "Line", NS + "Curve") for e in geometry),
          "CoordGeom of Lines and Curves")
    for curve in geometry.findall(NS + "Curve"):
        check([c.tag for c in curve] == [NS + "Start", NS + "Center", NS + "End"],
              "Curve: Start, Center, End")


def headings(line):
    """The direction of travel arriving at and leaving every point of the
    line (label, x, y, bulge), radians counterclockwise from east: a chord's
    direction turned back and on by half the arc's angle."""
    arriving, leaving = [None] * len(line), [None] * len(line)
    for i, ((_, xa, ya, bulge), (_, xb, yb, _b)) in enumerate(zip(line, line[1:])):
        chord = math.atan2(yb - ya, xb - xa)
        half = 2 * math.atan(bulge)
        leaving[i] = chord - half
        arriving[i + 1] = chord + half
    arriving[0], leaving[-1] = leaving[0], arriving[-1]
    return arriving, leaving


def by_station(rows):
    groups, order = {}, []
    for r in rows:
        if r["estaca"] not in groups:
            groups[r["estaca"]] = []
            order.append(r["estaca"])
        groups[r["estaca"]].append(r)
    return [(label, groups[label]) for label in order]


def cross_direction(rows):
    a, b = rows[0], rows[-1]
    return math.atan2(float(b["y"]) - float(a["y"]), float(b["x"]) - float(a["x"]))


def angle_between(a, b):
    d = abs(a - b) % (2 * math.pi)
    return min(d, 2 * math.pi - d)


def compare_sections(a, b, line):
    """The terrain file's sections (a) and the LandXML's (b): the same where
    both rules give one direction; elsewhere the LandXML's square to the road."""
    arriving, leaving = headings(line)
    sa, sb = by_station(a), by_station(b)
    check([l for l, _ in sa] == [l for l, _ in sb] and len(sa) == len(line),
          "sections: the same stations in order")
    same, square = 0, 0
    for i, ((label, ra), (_, rb)) in enumerate(zip(sa, sb)):
        station_a = [r for r in ra if float(r["afastamento"]) == 0]
        station_b = [r for r in rb if float(r["afastamento"]) == 0]
        check(len(station_a) == 1 and len(station_b) == 1 and
              all(close(station_a[0][k], station_b[0][k]) for k in ("x", "y")) and
              station_a[0]["cota"] == station_b[0]["cota"], "section %s: the same station point" % label)
        if angle_between(cross_direction(ra), cross_direction(rb)) < 1e-9:
            same += 1
            check(len(ra) == len(rb) and all(
                all(close(x[k], y[k]) for k in ("afastamento", "x", "y")) and x["cota"] == y["cota"]
                for x, y in zip(ra, rb)), "section %s: the same rows" % label)
        else:
            square += 1
            heading = math.atan2(math.sin(arriving[i]) + math.sin(leaving[i]),
                                 math.cos(arriving[i]) + math.cos(leaving[i]))
            check(math.degrees(angle_between(cross_direction(rb), heading - math.pi / 2)) < 0.01,
                  "section %s: square to the road" % label)
    check(same >= 5 and square >= 3, "sections: %d alike, %d square to arcs" % (same, square))


def check_sections(xml_path, rows):
    root = ET.parse(xml_path).getroot()
    alignment = root.find(NS + "Alignments/" + NS + "Alignment")
    sects = alignment.find(NS + "CrossSects").findall(NS + "CrossSect")
    expected = {}
    order = []
    for r in rows:
        if r["estaca"] not in expected:
            expected[r["estaca"]] = []
            order.append(r["estaca"])
        if r["cota"] != "":
            expected[r["estaca"]].append((float(r["afastamento"]), float(r["cota"])))
    check([s.get("name") for s in sects] == order, "a CrossSect per station, in order")
    stations = [float(s.get("sta")) for s in sects]
    check(stations == sorted(stations), "CrossSect stations increase")
    for s in sects:
        surf = s.find(NS + "CrossSectSurf")
        lists = surf.findall(NS + "PntList2D") if surf is not None else []
        got = [p for l in lists for p in pairs(l.text)]
        check(same_pairs(got, expected[s.get("name")]), "CrossSect %s holds the table's pairs" % s.get("name"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--batch", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--tools", required=True)
    parser.add_argument("--emulator", default="")
    parser.add_argument("--reference-batch", default="")  # the drawings are compared elsewhere
    args = parser.parse_args()
    batch = shlex.split(args.emulator) + [args.batch]
    sys.path.insert(0, args.tools)
    import landxml_from_tri

    with tempfile.TemporaryDirectory() as tmp:
        shutil.copy(os.path.join(args.examples, "perfil.cfg"), tmp)
        tri = os.path.join(tmp, "dtm.tri")
        zero_station_elevations(os.path.join(args.examples, "dtm.tri"), tri)
        xml = os.path.join(tmp, "etree.xml")
        line, triangles = landxml_from_tri.read_tri(tri)
        landxml_from_tri.write_landxml(line, triangles, xml, "Terreno", "Eixo")

        for sections in (False, True):
            mode = ["--sections"] if sections else []
            name = "sections" if sections else "profile"
            t1, t2 = os.path.join(tmp, "tri.csv"), os.path.join(tmp, "xml.csv")
            out = os.path.join(tmp, name + ".xml")
            # The tables in English conventions: "," between fields, "." in numbers.
            run(batch, "--dir", tmp, "--no-dxf", "--table-style", "en", "--table", t1, *mode)
            run(batch, "--dir", tmp, "--landxml", xml, "--station-interval", "0", "--no-dxf",
                "--table-style", "en", "--table", t2, "--landxml-out", out, *mode)
            a, b = table(t1), table(t2)
            if sections:
                compare_sections(a, b, line)
                check_sections(out, b)
                continue
            check(len(a) == len(b) and len(a) > 10, name + ": as many rows (%d, %d)" % (len(a), len(b)))
            numbers = ("estaqueamento", "x", "y")
            same = all(ra["rotulo"] == rb["rotulo"] and all(close(ra[k], rb[k]) for k in numbers) and
                       (ra["cota"] == "") == (rb["cota"] == "") and
                       (ra["cota"] == "" or close(ra["cota"], rb["cota"]))
                       for ra, rb in zip(a, b))
            check(same, name + ": the LandXML written by xml.etree gives the terrain file's table")
            check_profile(out, b)
    finish("landxml_e2e")


if __name__ == "__main__":
    main()
