#!/usr/bin/python3
"""Writes a terrain exchange file (dtm.tri) as LandXML 1.2 with Python's
xml.etree: the triangles as one Surface (shared corners as one P), the line
as one Alignment of Lines and Curves whose points carry the station labels
as names. The drawing origin and the stations' own elevations have no place
in the LandXML and are left out. With --design, a table of PVIs (as
perfil-batch's --design-pvi reads it) becomes the alignment's grade line: a
Profile holding one ProfAlign of PVI and ParaCurve elements. With
--finished NAME LOW HIGH, a second Surface of that name: the same triangles
with every elevation held between LOW and HIGH (the terrain levelled into a
platform: cut above HIGH, fill below LOW).

Usage: landxml_from_tri.py DTM_TRI OUT_XML [--surface NAME] [--alignment NAME]
                           [--design PVI_TABLE [--design-name NAME]]
                           [--finished NAME LOW HIGH]
"""

import argparse
import math
import xml.etree.ElementTree as ET


def read_tri(path):
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    pos = 0

    def text():
        nonlocal pos
        pos += 1
        return lines[pos - 1]

    def number():
        while not lines[pos].strip():
            text()
        return float(text().split()[0])

    number(), number(), number()
    line = []
    for _ in range(round(number())):
        label = text()
        x, y, z, bulge = number(), number(), number(), number()
        line.append((label, x, y, bulge))
    triangles = []
    announced = round(number()) if pos < len(lines) and lines[pos].strip() else 0
    for _ in range(announced):
        if lines[pos] == "FIM":
            break
        v = [number() for _ in range(9)]
        triangles.append(((v[0], v[1], v[2]), (v[3], v[4], v[5]), (v[6], v[7], v[8])))
    return line, triangles


def read_pvi_table(path):
    """(chainage, elevation, curve length) per PVI: ';' and the decimal comma,
    or ',' and '.'; blank lines, '#' comments and one header line skipped."""
    with open(path, encoding="utf-8-sig") as f:
        rows = [r.strip() for r in f.read().splitlines()]
    rows = [r for r in rows if r and not r.startswith("#")]
    if rows and not (rows[0][0].isdigit() or rows[0][0] in "+-.,;"):
        rows = rows[1:]
    semicolon = ";" in rows[0]
    pvis = []
    for r in rows:
        fields = [f.strip() for f in r.split(";" if semicolon else ",")]
        if semicolon:
            fields = [f.replace(",", ".") for f in fields]
        fields += [""] * (3 - len(fields))
        pvis.append((float(fields[0]), float(fields[1]), float(fields[2] or 0)))
    return pvis


def shortest(v):
    return repr(float(v))


def point_text(x, y):
    return shortest(y) + " " + shortest(x)


def arc_centre(a, b, bulge):
    delta = 4 * math.atan(bulge)
    k = 0.5 / math.tan(delta / 2)
    dx, dy = b[0] - a[0], b[1] - a[1]
    return (a[0] + b[0]) / 2 - dy * k, (a[1] + b[1]) / 2 + dx * k


def line_length(line):
    """Length along the line: chords for straight pieces, arcs where a bulge
    bends the piece (included angle 4·atan(bulge))."""
    total = 0.0
    for (_, xa, ya, bulge), (_, xb, yb, _) in zip(line, line[1:]):
        chord = math.hypot(xb - xa, yb - ya)
        if bulge == 0:
            total += chord
        else:
            angle = 4 * math.atan(abs(bulge))
            total += chord / (2 * math.sin(angle / 2)) * angle
    return total


def write_surface(surfaces, q, name, triangles):
    surface = ET.SubElement(surfaces, q("Surface"), name=name)
    definition = ET.SubElement(surface, q("Definition"), surfType="TIN")
    pnts = ET.SubElement(definition, q("Pnts"))
    faces = ET.SubElement(definition, q("Faces"))
    ids = {}
    for tri in triangles:
        corner_ids = []
        for x, y, z in tri:
            key = (x, y)
            if key not in ids:
                ids[key] = str(len(ids) + 1)
                ET.SubElement(pnts, q("P"), id=ids[key]).text = point_text(x, y) + " " + shortest(z)
            corner_ids.append(ids[key])
        ET.SubElement(faces, q("F")).text = " ".join(corner_ids)


def levelled(triangles, low, high):
    """The triangles with every corner's elevation held between low and high."""
    return [tuple((x, y, min(max(z, low), high)) for x, y, z in tri) for tri in triangles]


def write_landxml(line, triangles, out, surface_name, alignment_name, design=None,
                  design_name="Greide", finished=None):
    ns = "http://www.landxml.org/schema/LandXML-1.2"
    ET.register_namespace("", ns)
    q = lambda tag: "{%s}%s" % (ns, tag)
    root = ET.Element(q("LandXML"), version="1.2", date="2026-12-13", time="00:00:00")
    units = ET.SubElement(root, q("Units"))
    ET.SubElement(units, q("Metric"), areaUnit="squareMeter", linearUnit="meter",
                  volumeUnit="cubicMeter", temperatureUnit="celsius", pressureUnit="HPA")
    surfaces = ET.SubElement(root, q("Surfaces"))
    write_surface(surfaces, q, surface_name, triangles)
    if finished:
        name, low, high = finished
        write_surface(surfaces, q, name, levelled(triangles, low, high))
    alignments = ET.SubElement(root, q("Alignments"))
    # The schema requires the alignment's length: the sum of its elements'.
    alignment = ET.SubElement(alignments, q("Alignment"), name=alignment_name,
                              length=shortest(round(line_length(line), 6)), staStart="0")
    geometry = ET.SubElement(alignment, q("CoordGeom"))
    for (label_a, xa, ya, bulge), (label_b, xb, yb, _) in zip(line, line[1:]):
        if bulge == 0:
            element = ET.SubElement(geometry, q("Line"))
        else:
            element = ET.SubElement(geometry, q("Curve"), rot="ccw" if bulge > 0 else "cw")
        start = ET.SubElement(element, q("Start"), name=label_a) if label_a else \
            ET.SubElement(element, q("Start"))
        start.text = point_text(xa, ya)
        if bulge != 0:
            cx, cy = arc_centre((xa, ya), (xb, yb), bulge)
            ET.SubElement(element, q("Center")).text = point_text(cx, cy)
        end = ET.SubElement(element, q("End"), name=label_b) if label_b else \
            ET.SubElement(element, q("End"))
        end.text = point_text(xb, yb)
    if design:
        profile = ET.SubElement(alignment, q("Profile"), name=design_name)
        prof_align = ET.SubElement(profile, q("ProfAlign"), name=design_name)
        for chainage, elevation, length in design:
            if length > 0:
                element = ET.SubElement(prof_align, q("ParaCurve"), length=shortest(length))
            else:
                element = ET.SubElement(prof_align, q("PVI"))
            element.text = shortest(chainage) + " " + shortest(elevation)
    ET.indent(root, space=" ")
    ET.ElementTree(root).write(out, encoding="UTF-8", xml_declaration=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tri")
    parser.add_argument("out")
    parser.add_argument("--surface", default="Terreno")
    parser.add_argument("--alignment", default="Eixo")
    parser.add_argument("--design", help="a table of PVIs: chainage; elevation; curve length")
    parser.add_argument("--design-name", default="Greide")
    parser.add_argument("--finished", nargs=3, metavar=("NAME", "LOW", "HIGH"),
                        help="a second surface: the terrain held between LOW and HIGH metres")
    args = parser.parse_args()
    finished = (args.finished[0], float(args.finished[1]), float(args.finished[2])) \
        if args.finished else None
    line, triangles = read_tri(args.tri)
    design = read_pvi_table(args.design) if args.design else None
    write_landxml(line, triangles, args.out, args.surface, args.alignment, design,
                  args.design_name, finished)


if __name__ == "__main__":
    main()
