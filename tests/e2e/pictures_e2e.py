#!/usr/bin/python3
"""The pictures and the PDF of perfil-batch, read back with real readers.

- The SVG and PNG of two golden cases equal the stored ones byte for byte.
- The PDF of a long profile at its scale: a stretch of chainage a page, no
  more pages than tiles of the whole drawing would take (pdfinfo), each page
  numbered and titled, and a known length (the spacing of the chainage
  labels) measured on the page with pdftotext -bbox is the drawing's spacing
  at 1:hScale.
- The PDF fitted to one sheet is one page, and the scale its title block
  states is the one measured on it.
- The bundled example: the profile on A4 in at most 4 pages, on A1 in one;
  the sections on A4, each page numbered with the stations it holds.
- The sheets' label and title block in the language --language chooses.

Usage: pictures_e2e.py --batch PATH --fixtures DIR --make-terrain PATH
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

POINTS_PER_MM = 72 / 25.4
# ISO 216 landscape, in points (what pdfinfo prints, rounded).
LANDSCAPE = {"A4": (842, 595), "A3": (1191, 842)}
# The layout's margins and title block, millimetres (picture/page_layout.h,
# picture/title_block.h).
MARGIN, TITLE_BLOCK = 8, 19

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def pictures_unchanged(batch, fixtures, scratch):
    for name, extra in (("profile_gaps_arcs", []), ("sections_new_column", ["--sections"])):
        folder = os.path.join(scratch, name)
        shutil.copytree(os.path.join(fixtures, "golden", name), folder)
        svg, png = os.path.join(folder, "p.svg"), os.path.join(folder, "p.png")
        r = run([batch, "--dir", folder, *extra, "--svg", svg, "--png", png, "--png-width", "600",
                 "--no-dxf"])
        check(r.returncode == 0, f"{name}: perfil-batch exits 0 ({r.stderr.strip()})")
        for made, kept in ((svg, name + ".svg"), (png, name + ".png")):
            with open(made, "rb") as a, open(os.path.join(fixtures, "pictures", kept), "rb") as b:
                check(a.read() == b.read(), f"{name}: {kept} byte for byte as before")


def pdf_info(path):
    out = run(["pdfinfo", path]).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", out, re.M).group(1))
    w, h = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", out, re.M).groups()
    return pages, (round(float(w)), round(float(h)))


def words(path, page):
    """(text, xMin, yMin, xMax, yMax) of every word on `page` (1-based)."""
    out = run(["pdftotext", "-bbox", "-f", str(page), "-l", str(page), path, "-"]).stdout
    found = []
    for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
                         out):
        found.append((m.group(5), *map(float, m.group(1, 2, 3, 4))))
    return found


def long_profile(batch, make_terrain, scratch):
    folder = os.path.join(scratch, "long")
    os.makedirs(folder)
    # About 440 m of profile: at 1:500, 0.9 m of paper.
    r = run([make_terrain, "--triangles", "20000", "--seed", "3", "--shape", "straight",
             "--out", os.path.join(folder, "dtm.tri")])
    check(r.returncode == 0, "the long terrain is made " + r.stderr.strip())
    sets = ["--set", "hScale=500", "--set", "vScale=250", "--set", "profileGridChainStep=20"]
    svg = os.path.join(folder, "p.svg")
    run([batch, "--dir", folder, *sets, "--svg", svg, "--no-dxf"])
    with open(svg) as f:
        view = re.search(r'viewBox="0 0 ([\d.e+]+) ([\d.e+]+)"', f.read())
    width_mm = float(view.group(1)) * 1000 / 500
    height_mm = float(view.group(2)) * 1000 / 500

    for paper in ("A4", "A3"):
        pdf = os.path.join(folder, f"p-{paper}.pdf")
        r = run([batch, "--dir", folder, *sets, "--pdf", pdf, "--paper", paper, "--no-dxf"])
        check(r.returncode == 0, f"{paper}: perfil-batch --pdf exits 0 ({r.stderr.strip()})")
        pages, size = pdf_info(pdf)
        sheet_w, sheet_h = (s / POINTS_PER_MM for s in LANDSCAPE[paper])
        area_w = sheet_w - 2 * MARGIN
        area_h = sheet_h - 2 * MARGIN - 6
        # Tiles of the whole drawing (10 mm repeated) would take this many
        # pages; stretches drawn whole for their pages take no more.
        tiles = (1 + max(0, -(-(width_mm - area_w) // (area_w - 10)))) * \
            (1 + max(0, -(-(height_mm - area_h) // (area_h - 10))))
        check(size == LANDSCAPE[paper], f"{paper}: pages are {size} pt, landscape {paper}")
        check(1 < pages <= tiles,
              f"{paper}: {pages} pages for a drawing {width_mm:.0f} mm long ({tiles:.0f} tiles)")
        first = words(pdf, 1)
        texts = [w[0] for w in first]
        check(f"{pages}" in " ".join(texts) and "Folha" in texts, f"{paper}: page 1 says 'Folha 1/{pages}'")
        last = " ".join(w[0] for w in words(pdf, pages))
        check(f"{pages}/{pages}" in last, f"{paper}: the last page says 'Folha {pages}/{pages}'")
        check("1:500" in texts and "1:250" in texts and "Perfil" in texts,
              f"{paper}: the title block gives the scales and the program")
        for page in range(1, pages + 1):
            said = " ".join(w[0] for w in words(pdf, page))
            check(re.search(rf"Folha {page}/{pages} \d+\+\d{{3}} a \d+\+\d{{3}}", said) is not None,
                  f"{paper}: page {page} says 'Folha {page}/{pages}' and the chainages it holds")
        # The chainage labels: numbers on one line at the foot of the grid, 20 m
        # apart, so 40 mm on paper at 1:500.
        rows = {}
        for text, x0, y0, x1, y1 in first:
            if re.fullmatch(r"\d+", text) and int(text) % 20 == 0:
                rows.setdefault(round(y1, 1), []).append((int(text), x0))
        row = max(rows.values(), key=len)
        row.sort()
        steps = [(b[1] - a[1]) / POINTS_PER_MM / ((b[0] - a[0]) / 20)
                 for a, b in zip(row, row[1:]) if len(str(a[0])) == len(str(b[0]))]
        check(len(steps) >= 3 and all(abs(s - 40) < 0.2 for s in steps),
              f"{paper}: 20 m of chainage measure 40 mm on the page ({[round(s, 2) for s in steps]})")

    pdf = os.path.join(folder, "fit.pdf")
    r = run([batch, "--dir", folder, *sets, "--pdf", pdf, "--fit", "--no-dxf"])
    pages, size = pdf_info(pdf)
    check(r.returncode == 0 and pages == 1 and max(size) == LANDSCAPE["A4"][0],
          "--fit: one A4 page")
    found = words(pdf, 1)
    texts = [w[0] for w in found]
    stated = [texts[i + 1] for i, t in enumerate(texts[:-1]) if t == "H"]
    check(len(stated) == 1 and stated[0] != "1:500", f"--fit states its own scale ({stated})")
    if stated:
        scale = float(stated[0].split(":")[1])
        steps = chainage_steps(found, 20)
        expected = 20 * 1000 / scale
        check(len(steps) >= 3 and all(abs(s - expected) < 0.01 * expected for s in steps),
              f"--fit: 20 m of chainage measure {expected:.2f} mm as 1:{scale:g} says "
              f"({[round(s, 2) for s in steps]})")


def chainage_steps(found, step):
    """Millimetres between neighbouring chainage labels `step` apart."""
    rows = {}
    for text, x0, y0, x1, y1 in found:
        if re.fullmatch(r"\d+", text) and int(text) % step == 0:
            rows.setdefault(round(y1, 1), []).append((int(text), (x0 + x1) / 2))
    if not rows:
        return []
    row = sorted(max(rows.values(), key=len))
    return [(b[1] - a[1]) / POINTS_PER_MM / ((b[0] - a[0]) / step)
            for a, b in zip(row, row[1:]) if len(str(a[0])) == len(str(b[0]))]


def example_sheets(batch, examples, scratch):
    folder = os.path.join(scratch, "example")
    shutil.copytree(examples, folder)
    for paper, most in (("A4", 4), ("A1", 1)):
        pdf = os.path.join(folder, f"profile-{paper}.pdf")
        r = run([batch, "--dir", folder, "--pdf", pdf, "--paper", paper, "--no-dxf"])
        pages, _ = pdf_info(pdf) if r.returncode == 0 else (0, None)
        print(f"     the example's profile on {paper}: {pages} page(s)")
        check(r.returncode == 0 and 1 <= pages <= most,
              f"the example's profile on {paper}: {pages} page(s), at most {most}")
        for page in range(1, pages + 1):
            said = [w[0] for w in words(pdf, page)]
            # Every page has its elevation axis (the rows' names stand left
            # of it) and its band rows' names.
            check("COTAS" in said and "PROGRESSIVA" in said,
                  f"the example's profile on {paper}, page {page}: its rows' names")
    pdf = os.path.join(folder, "sections-A4.pdf")
    r = run([batch, "--dir", folder, "--sections", "--pdf", pdf, "--no-dxf"])
    pages, _ = pdf_info(pdf) if r.returncode == 0 else (0, None)
    print(f"     the example's sections on A4: {pages} page(s)")
    check(r.returncode == 0 and pages >= 1, f"the example's sections on A4: {pages} page(s)")
    for page in range(1, pages + 1):
        said = " ".join(w[0] for w in words(pdf, page))
        check(f"Folha {page}/{pages}" in said and "ESTACA:" in said,
              f"the example's sections, page {page}: numbered, with sections")



def sheets_in_language(batch, examples, scratch):
    """The sheets' texts (labels and title block) in --language's words."""
    folder = os.path.join(scratch, "language")
    shutil.copytree(examples, folder)
    for language, sheet, date in (("pt", "Folha", "Data:"), ("es", "Hoja", "Fecha:"),
                                  ("en", "Sheet", "Date:")):
        pdf = os.path.join(folder, f"sections-{language}.pdf")
        r = run([batch, "--dir", folder, "--sections", "--pdf", pdf, "--no-dxf",
                 "--language", language])
        pages, _ = pdf_info(pdf) if r.returncode == 0 else (0, None)
        said = " ".join(w[0] for w in words(pdf, 1)) if pages else ""
        check(f"{sheet} 1/{pages}" in said and date in said,
              f"--language {language}: the sheet says '{sheet} 1/{pages}' and '{date}'")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--batch", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--make-terrain", required=True)
    parser.add_argument("--examples", required=True)
    a = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        pictures_unchanged(a.batch, a.fixtures, scratch)
        if shutil.which("pdfinfo") and shutil.which("pdftotext"):
            long_profile(a.batch, a.make_terrain, scratch)
            example_sheets(a.batch, a.examples, scratch)
            sheets_in_language(a.batch, a.examples, scratch)
        else:
            check(False, "pdfinfo and pdftotext (poppler-utils) are installed")
    print(f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
