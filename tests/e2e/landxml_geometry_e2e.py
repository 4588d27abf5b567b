#!/usr/bin/python3
"""LandXML roads laid out here (lines, spirals from a finite radius, arcs, a
station equation, a hole in the surface), written with xml.etree, drawn by
perfil-batch; its LandXML output read back with xml.etree and validated
against the LandXML 1.2 schema with xmllint when the schema is at hand.

Checked against the values computed here:
- a section at every station the interval and the geometry name, and nowhere
  else (none at a spiral's chord vertices);
- each section's chainage (the table's and CrossSect sta) along the true
  geometry, to 1 mm;
- each section square to the road (±0.01°) at its station (±1 mm);
- the profile's chainages along the true geometry: its stations', in the
  table, the drawing's labels and ProfSurf, to the millimetre; a spiral's
  chord vertices and the triangle sides crossed between, where the road
  passes them;
- the output's CoordGeom: the file's own elements, in order; its station
  equation; a point list per piece of terrain (two where the hole is);
  numbers to the millimetre.

Usage: landxml_geometry_e2e.py --batch PATH [--schema XSD] [--emulator CMD]
"""

import argparse
import math
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from e2e_checks import check, finish, run, table

LX = "http://www.landxml.org/schema/LandXML-1.2"
NS = "{%s}" % LX


class Road:
    """A start, a heading (radians from east, counterclockwise) and pieces
    (kind, length, curvature at start, curvature at end, end name)."""

    def __init__(self, x, y, heading, sta_start, start_name, pieces):
        self.x, self.y, self.heading = x, y, heading
        self.sta_start, self.start_name, self.pieces = sta_start, start_name, pieces

    def length(self):
        return sum(p[1] for p in self.pieces)

    def ends(self):
        ends = [0.0]
        for p in self.pieces:
            ends.append(ends[-1] + p[1])
        return ends

    @staticmethod
    def advance(piece, x, y, h, t, steps=4000):
        _, length, k0, k1, _ = piece

        def heading(u):
            return h + k0 * u + (k1 - k0) * u * u / (2 * length)
        if t <= 0:
            return x, y, h
        step = t / steps
        sx = sy = 0.0
        for i in range(steps + 1):
            w = 1 if i in (0, steps) else (4 if i % 2 else 2)
            a = heading(i * step)
            sx += w * math.cos(a)
            sy += w * math.sin(a)
        return x + sx * step / 3, y + sy * step / 3, heading(t)

    def pose(self, s):
        x, y, h = self.x, self.y, self.heading
        s = min(max(s, 0.0), self.length())
        for p in self.pieces:
            if s <= p[1]:
                return self.advance(p, x, y, h, s)
            x, y, h = self.advance(p, x, y, h, p[1])
            s -= p[1]
        return x, y, h


def text(v):
    return repr(float(v))


def write_file(road, path, hole=None, equation=None, project=None):
    ET.register_namespace("", LX)
    q = lambda tag: NS + tag
    root = ET.Element(q("LandXML"), version="1.2", date="2026-12-14", time="12:00:00")
    ET.SubElement(ET.SubElement(root, q("Units")), q("Metric"), areaUnit="squareMeter",
                  linearUnit="meter", volumeUnit="cubicMeter", temperatureUnit="celsius",
                  pressureUnit="HPA")
    if project:
        ET.SubElement(root, q("Project"), name=project)
    # A plane over the road's box, 5 m cells.
    xs, ys = [], []
    for i in range(101):
        x, y, _ = road.pose(road.length() * i / 100)
        xs.append(x)
        ys.append(y)
    x0, y0 = 5 * math.floor(min(xs) / 5) - 30, 5 * math.floor(min(ys) / 5) - 30
    nx, ny = int((max(xs) - x0) / 5) + 8, int((max(ys) - y0) / 5) + 8
    surface = ET.SubElement(ET.SubElement(root, q("Surfaces")), q("Surface"), name="Plano")
    definition = ET.SubElement(surface, q("Definition"), surfType="TIN")
    pnts = ET.SubElement(definition, q("Pnts"))
    faces = ET.SubElement(definition, q("Faces"))
    pid = lambda i, j: str(j * (nx + 1) + i + 1)
    for j in range(ny + 1):
        for i in range(nx + 1):
            x, y = x0 + 5 * i, y0 + 5 * j
            ET.SubElement(pnts, q("P"), id=pid(i, j)).text = "%s %s %s" % (
                text(y), text(x), text(100 + 0.01 * x + 0.02 * y))
    for j in range(ny):
        for i in range(nx):
            cx, cy = x0 + 5 * i + 2.5, y0 + 5 * j + 2.5
            attrs = {}
            if hole and math.hypot(cx - hole[0], cy - hole[1]) < hole[2]:
                attrs["i"] = "1"
            ET.SubElement(faces, q("F"), attrs).text = "%s %s %s" % (pid(i, j), pid(i + 1, j), pid(i + 1, j + 1))
            ET.SubElement(faces, q("F"), attrs).text = "%s %s %s" % (pid(i, j), pid(i + 1, j + 1), pid(i, j + 1))
    alignment = ET.SubElement(ET.SubElement(root, q("Alignments")), q("Alignment"), name="Eixo",
                              length=text(road.length()), staStart=text(road.sta_start))
    geometry = ET.SubElement(alignment, q("CoordGeom"))
    x, y, h = road.x, road.y, road.heading
    start_name = road.start_name
    for piece in road.pieces:
        kind, length, k0, k1, end_name = piece
        ex, ey, eh = Road.advance(piece, x, y, h, length)
        if kind == "line":
            element = ET.SubElement(geometry, q("Line"))
        elif kind == "arc":
            element = ET.SubElement(geometry, q("Curve"), rot="ccw" if k0 > 0 else "cw")
        else:
            turn = k1 if k1 != 0 else k0
            radius = lambda k: "INF" if k == 0 else text(1 / abs(k))
            element = ET.SubElement(geometry, q("Spiral"), length=text(length), radiusStart=radius(k0),
                                    radiusEnd=radius(k1), rot="ccw" if turn > 0 else "cw",
                                    spiType="clothoid")
        ET.SubElement(element, q("Start"), {"name": start_name} if start_name else {}).text = \
            "%s %s" % (text(y), text(x))
        if kind == "arc":
            r = 1 / k0
            ET.SubElement(element, q("Center")).text = "%s %s" % (text(y + r * math.cos(h)),
                                                                  text(x - r * math.sin(h)))
        if kind == "spiral":
            ux, uy, vx, vy = math.cos(h), math.sin(h), math.cos(eh), math.sin(eh)
            t = ((ex - x) * vy - (ey - y) * vx) / (ux * vy - uy * vx)
            ET.SubElement(element, q("PI")).text = "%s %s" % (text(y + t * uy), text(x + t * ux))
        ET.SubElement(element, q("End"), {"name": end_name} if end_name else {}).text = \
            "%s %s" % (text(ey), text(ex))
        x, y, h, start_name = ex, ey, eh, end_name
    if equation:
        ET.SubElement(alignment, q("StaEquation"), staInternal=text(equation[0]),
                      staBack=text(equation[0]), staAhead=text(equation[1]))
    ET.ElementTree(root).write(path, encoding="UTF-8", xml_declaration=True)


def sections_of(rows):
    groups, order = {}, []
    for r in rows:
        if r["estaca"] not in groups:
            groups[r["estaca"]] = []
            order.append(r["estaca"])
        groups[r["estaca"]].append(r)
    return [(label, groups[label]) for label in order]


def angle_between(a, b):
    d = abs(a - b) % (2 * math.pi)
    return min(d, 2 * math.pi - d)


def validate(xml_path, schema):
    if not schema:
        return
    result = subprocess.run(["xmllint", "--noout", "--schema", schema, xml_path],
                            capture_output=True, text=True)
    check(result.returncode == 0, "%s validates against the LandXML 1.2 schema: %s" % (
        os.path.basename(xml_path), result.stderr.strip()[-600:]))


NUMBER = re.compile(r"^-?\d+\.\d{3}$")


def check_numbers(values, what):
    bad = [v for v in values if not NUMBER.match(v) or v.startswith("-0.000")]
    check(not bad, "%s: every number to the millimetre (%s)" % (what, bad[:3]))


def station_label(station):
    mm = round(abs(station) * 1000)
    return "%s%d+%03d.%03d" % ("-" if station < 0 else "", mm // 1000000, (mm % 1000000) // 1000, mm % 1000)


def expected_stations(road, interval, equation=None):
    """(distance along, label) of every station: the named geometry points,
    the interval's stations between, twins within 5 mm merged (the file's
    name wins)."""
    ends = road.ends()
    names = [road.start_name] + [p[4] for p in road.pieces]
    marks = [(d, n if n else station_label(road.sta_start + d), 0) for d, n in zip(ends, names)]
    regions = [(0.0, road.sta_start)]  # (distance from, station at that distance)
    if equation:
        d = equation[0] - road.sta_start
        marks.append((d, station_label(equation[1]), 1))
        regions.append((d, equation[1]))
    for r, (d_from, sta_from) in enumerate(regions):
        d_to = regions[r + 1][0] if r + 1 < len(regions) else road.length()
        m = math.ceil(sta_from / interval - 1e-12)
        while True:
            d = d_from + m * interval - sta_from
            if d > d_to + 1e-9 or (r + 1 < len(regions) and d >= d_to - 1e-9):
                break
            if all(abs(d - e[0]) >= 0.005 for e in marks if e[2] < 2):
                marks.append((d, station_label(m * interval), 2))
            m += 1
    marks.sort()
    kept = []
    for d, label, rank in marks:
        if kept and d - kept[-1][0] < 0.0005:
            if rank < kept[-1][2]:
                kept[-1] = (d, label, rank)
            continue
        kept.append((d, label, rank))
    return [(d, label) for d, label, _ in kept]


def check_road(batch, tmp, name, road, interval, schema, hole=None, equation=None):
    xml = os.path.join(tmp, name + ".xml")
    write_file(road, xml, hole, equation)
    csv_path = os.path.join(tmp, name + ".csv")
    out = os.path.join(tmp, name + "-out.xml")
    run(batch, "--dir", tmp, "--landxml", xml, "--sections", "--station-interval", str(interval),
        "--set", "leftWidth=10", "--set", "rightWidth=10", "--set", "interpMode=0",
        "--set", "pointSpacing=2.5", "--no-dxf", "--table-style", "en", "--table", csv_path,
        "--landxml-out", out)
    validate(out, schema)
    expected = expected_stations(road, interval, equation)
    sections = sections_of(table(csv_path))
    check([label for label, _ in sections] == [label for _, label in expected],
          "%s: sections exactly at the stations named (%d, expected %d)" % (
              name, len(sections), len(expected)))
    root = ET.parse(out).getroot()
    alignment = root.find(NS + "Alignments/" + NS + "Alignment")
    crosses = alignment.findall(NS + "CrossSects/" + NS + "CrossSect")
    check([c.get("name") for c in crosses] == [label for _, label in expected],
          "%s: a CrossSect per station" % name)
    for (d, label), (_, rows), cross in zip(expected, sections, crosses):
        x, y, h = road.pose(d)
        check(abs(float(cross.get("sta")) - (road.sta_start + d)) <= 0.001,
              "%s %s: chainage %s, expected %.4f" % (name, label, cross.get("sta"), road.sta_start + d))
        check({r["estaqueamento"] for r in rows} == {cross.get("sta")},
              "%s %s: the table's chainage %s" % (name, label, sorted({r["estaqueamento"] for r in rows})))
        station = [r for r in rows if float(r["afastamento"]) == 0]
        check(len(station) == 1 and math.hypot(float(station[0]["x"]) - x, float(station[0]["y"]) - y) <= 0.001,
              "%s %s: the section at its station" % (name, label))
        a, b = rows[0], rows[-1]
        direction = math.atan2(float(b["y"]) - float(a["y"]), float(b["x"]) - float(a["x"]))
        check(math.degrees(angle_between(direction, h - math.pi / 2)) < 0.01,
              "%s %s: square to the road (%.4f degrees off)" % (
                  name, label, math.degrees(angle_between(direction, h - math.pi / 2))))
        numbers = [cross.get("sta")]
        for l in cross.iter(NS + "PntList2D"):
            numbers += l.text.split()
        check_numbers(numbers, "%s %s" % (name, label))
    kinds = [e.tag[len(NS):] for e in alignment.find(NS + "CoordGeom")]
    given = {"line": "Line", "arc": "Curve", "spiral": "Spiral"}
    check(kinds == [given[p[0]] for p in road.pieces], "%s: CoordGeom as the file gave it %s" % (name, kinds))
    equations = alignment.findall(NS + "StaEquation")
    if equation:
        check(len(equations) == 1 and abs(float(equations[0].get("staAhead")) - equation[1]) < 1e-9 and
              abs(float(equations[0].get("staInternal")) - equation[0]) < 0.0005,
              "%s: the station equation written back" % name)
    else:
        check(not equations, "%s: no station equation" % name)
    return crosses


def along_road(road, x, y, guess):
    """The distance along the road of the point of it nearest (x, y)."""
    s = guess
    for _ in range(4):
        px, py, h = road.pose(s)
        step = (x - px) * math.cos(h) + (y - py) * math.sin(h)
        s += step
        if abs(step) < 1e-7:
            break
    return s


def dxf_texts(path):
    lines = open(path, "rb").read().decode("cp1252").split("\r\n")
    return [lines[i + 1] for i in range(0, len(lines) - 1, 2) if lines[i].strip() == "1"]


def check_profile(batch, tmp, name, road, interval, tolerance, equation=None, project=None):
    """The profile across triangle sides: every row's chainage where the road
    has its point. A tolerance of centimetres makes chords that fall short
    of their spiral by millimetres. The sheets' title block names the
    file's project, else the file."""
    xml = os.path.join(tmp, name + ".xml")
    write_file(road, xml, None, equation, project)
    csv_path, dxf, out, pdf = (os.path.join(tmp, name + ext)
                               for ext in (".csv", ".dxf", "-out.xml", ".pdf"))
    # The Windows build (run through an emulator) writes no PDF.
    pdf_text = shutil.which("pdftotext") if len(batch) == 1 else None
    run(batch, "--dir", tmp, "--landxml", xml, "--station-interval", str(interval),
        "--spiral-tolerance", str(tolerance), "--set", "interpMode=1", "--out", dxf,
        "--table", csv_path, "--table-style", "en", "--landxml-out", out,
        *(["--pdf", pdf] if pdf_text else []))
    rows = table(csv_path)
    expected = expected_stations(road, interval, equation)
    stations = [r for r in rows if r["tipo"] == "estaca"]
    check([r["rotulo"] for r in stations] == [label for _, label in expected],
          "%s: the profile's stations are those named" % name)
    texts = dxf_texts(dxf)
    for (d, label), r in zip(expected, stations):
        want = road.sta_start + d
        check(abs(float(r["estaqueamento"]) - want) <= 0.0006,
              "%s %s: table chainage %s, expected %.4f" % (name, label, r["estaqueamento"], want))
        at = texts.index(label) if label in texts else -1
        check(at >= 0 and abs(float(texts[at + 1]) - want) <= 0.0006,
              "%s %s: the drawing's chainage %s, expected %.4f" % (
                  name, label, texts[at + 1] if at >= 0 else "none", want))
    if pdf_text:
        # The sheets draw each stretch of the profile anew: with the same chainages.
        whole = subprocess.run([pdf_text, "-enc", "UTF-8", "-layout", pdf, "-"],
                               capture_output=True, encoding="utf-8").stdout
        sheets = whole.split()
        job = project or name + ".xml"
        check(job in whole, "%s: the title block names the job %r" % (name, job))
        missing = ["%.3f" % (road.sta_start + d) for d, _ in expected
                   if "%.3f" % (road.sta_start + d) not in sheets]
        check(not missing, "%s: the PDF's chainages as the stations' (missing %s)" % (name, missing))
    kinds = {r["tipo"] for r in rows}
    check(kinds == {"estaca", "vertice_espiral", "lado_triangulo"},
          "%s: stations, chord vertices and triangle sides (%s)" % (name, sorted(kinds)))
    # The chord vertices lie on the spiral; a crossing lies on a chord, at
    # most the tolerance off the road.
    worst = 0.0
    for r in rows:
        if r["tipo"] == "estaca":
            continue
        chainage = float(r["estaqueamento"])
        s = along_road(road, float(r["x"]), float(r["y"]), chainage - road.sta_start)
        worst = max(worst, abs(chainage - road.sta_start - s))
    print("%s: the points between stations %.5f m off the road's own distance at worst" % (name, worst))
    check(worst <= 0.0015, "%s: the points between stations where the road passes them "
          "(%.4f m off at worst)" % (name, worst))
    pairs = []
    for surf in ET.parse(out).getroot().iter(NS + "ProfSurf"):
        for l in surf.iter(NS + "PntList2D"):
            pairs += l.text.split()[0::2]
    check(pairs == [r["estaqueamento"] for r in rows if r["cota"]],
          "%s: ProfSurf's stations are the table's" % name)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--batch", required=True)
    parser.add_argument("--schema", default="")
    parser.add_argument("--emulator", default="")
    parser.add_argument("--reference-batch", default="")  # the drawings are compared elsewhere
    args = parser.parse_args()
    batch = shlex.split(args.emulator) + [args.batch]
    schema = args.schema if args.schema and os.path.exists(args.schema) else ""
    if schema and not shutil.which("xmllint"):
        sys.exit("xmllint is missing (Debian package libxml2-utils)")
    if not schema:
        print("no LandXML schema at hand: the elements are checked, not the schema")

    with tempfile.TemporaryDirectory() as tmp:
        quarter = Road(1000, 2000, 0, 0, "", [("arc", 25 * math.pi / 2, 1 / 25, 1 / 25, "")])
        crosses = check_road(batch, tmp, "quarter", quarter, 10, schema)
        check([c.get("sta") for c in crosses] == ["0.000", "10.000", "20.000", "30.000", "39.270"],
              "quarter circle: sections at 0, 10, 20, 30 and 39.270")

        road = Road(500020, 7400030, 0.3, 1000, "PC", [
            ("line", 33.3, 0, 0, "TS"), ("spiral", 40, 1 / 400, 1 / 90, "SC"),
            ("arc", 27.5, 1 / 90, 1 / 90, "CS"), ("spiral", 35, 1 / 90, 0, "ST"),
            ("line", 18.2, 0, 0, "PCC"), ("arc", 31, -1 / 60, -1 / 60, "FIM")])
        for interval in (20, 7.5):
            check_road(batch, tmp, "road%g" % interval, road, interval, schema, equation=(1090, 2000))
        for tolerance, project in ((0.001, None), (0.05, "Rodovia Ramo A\u00e7u")):
            check_profile(batch, tmp, "profile%g" % tolerance, road, 20, tolerance,
                          equation=(1090, 2000), project=project)

        # A hole under the straight's station 0+040, terrain both sides.
        straight = Road(12, 51, 0, 0, "", [("line", 80, 0, 0, "")])
        crosses = check_road(batch, tmp, "hole", straight, 40, schema, hole=(50, 52.5, 3))
        lists = {c.get("sta"): len(c.findall(NS + "CrossSectSurf/" + NS + "PntList2D")) for c in crosses}
        check(lists == {"0.000": 1, "40.000": 2, "80.000": 1}, "hole: two point lists under it %s" % lists)

        # The profile's output validates too, and its ProfSurf pieces split at the hole.
        out = os.path.join(tmp, "profile-out.xml")
        run(batch, "--dir", tmp, "--landxml", os.path.join(tmp, "hole.xml"), "--no-dxf",
            "--landxml-out", out)
        validate(out, schema)
        surfs = ET.parse(out).getroot().findall(".//" + NS + "ProfSurf")
        check(len(surfs) == 2, "profile: a ProfSurf either side of the hole (%d)" % len(surfs))
    finish("landxml_geometry_e2e")


if __name__ == "__main__":
    main()
