#!/usr/bin/python3
"""The tables of perfil-batch opened in a real spreadsheet.

perfil-batch writes the profile and the sections of the bundled example as
tables in each language's conventions (tolbec.ini's line 17, and
--table-style). LibreOffice Calc, headless, opens each one as a user of that
language would (its field separator and its locale's decimal mark) and saves
it as .ods; the cells are read back from the .ods. Every number must arrive as
a number, to the millimetre, and the three languages must give the same cells
under their own header row.

Exits 77 (skipped) when LibreOffice is not installed: CI installs it
(libreoffice-calc-nogui), a developer's machine may not have it.

Usage: table_in_spreadsheet.py --batch PATH --examples DIR
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

SKIPPED = 77
NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}
# What a user of each language's spreadsheet has: the separator it splits on,
# the locale (Windows language id) that decides the decimal mark.
LANGUAGES = {
    "0": ("pt", ";", 1046),  # Portuguese (Brazil)
    "1": ("es", ";", 3082),  # Spanish (Spain)
    "2": ("en", ",", 1033),  # English (United States)
}
# The header row is in the table's language (tolbec.ini's); the numeric
# columns by their name in each.
NUMERIC = {
    "pt": {"perfil": ("estaqueamento", "distancia", "x", "y", "cota"),
           "secoes": ("afastamento", "x", "y", "cota")},
    "es": {"perfil": ("progresiva", "distancia", "x", "y", "cota"),
           "secoes": ("desplazamiento", "x", "y", "cota")},
    "en": {"perfil": ("chainage", "distance", "x", "y", "elevation"),
           "secoes": ("offset", "x", "y", "elevation")},
}
# The columns that may be empty: the elevation where the point has none, the
# distance from the previous station on the first row.
ELEVATION = {"cota", "elevation"}
DISTANCE = {"distancia", "distance"}


def cells(ods):
    """The first sheet as rows of (type, value or text)."""
    root = ET.fromstring(zipfile.ZipFile(ods).read("content.xml"))
    rows = []
    sheet = root.find(".//table:table", NS)
    for row in sheet.findall("table:table-row", NS):
        out = []
        for cell in row.findall("table:table-cell", NS):
            repeat = int(cell.get("{%s}number-columns-repeated" % NS["table"], "1"))
            kind = cell.get("{%s}value-type" % NS["office"])
            if kind == "float":
                value = ("float", float(cell.get("{%s}value" % NS["office"])))
            else:
                value = ("string", "".join(cell.itertext()))
            out.extend([value] * min(repeat, 64))
        while out and out[-1] == ("string", ""):
            out.pop()
        if out:
            rows.append(out)
    return rows


def open_in_calc(soffice, csv, separator, language, work):
    """The table as Calc opens it for a user of `language`, saved as .ods."""
    options = "CSV:%d,34,76,1,,%d" % (ord(separator), language)
    profile = "file://" + os.path.join(work, "lo-profile")
    subprocess.run([soffice, "-env:UserInstallation=" + profile, "--headless",
                    "--infilter=" + options, "--convert-to", "ods", "--outdir", work, csv],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    return cells(os.path.join(work, os.path.splitext(os.path.basename(csv))[0] + ".ods"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--batch", required=True)
    parser.add_argument("--examples", required=True)
    args = parser.parse_args()
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if not soffice:
        print("LibreOffice is not installed (apt-get install libreoffice-calc-nogui): skipped")
        return SKIPPED

    failures = []
    with tempfile.TemporaryDirectory(prefix="perfil-table-") as work:
        seen = {}
        for line17, (name, separator, language) in LANGUAGES.items():
            for layout, extra in (("perfil", []), ("secoes", ["--sections"])):
                folder = os.path.join(work, name + "-" + layout)
                os.makedirs(folder)
                for f in ("dtm.tri", "perfil.cfg"):
                    shutil.copy(os.path.join(args.examples, f), folder)
                with open(os.path.join(folder, "tolbec.ini"), "wb") as f:
                    f.write(b"x\r\n" * 16 + line17.encode() + b"\r\n")
                table = os.path.join(folder, layout + ".csv")
                subprocess.run([args.batch, "--dir", folder, "--no-dxf", "--table", table] + extra,
                               check=True, stdout=subprocess.DEVNULL)
                with open(table, "rb") as f:
                    raw = f.read()
                if not raw.startswith(b"\xef\xbb\xbf"):
                    failures.append("%s: no UTF-8 byte-order mark" % table)
                rows = open_in_calc(soffice, table, separator, language, folder)
                header = [v for _, v in rows[0]]
                for column in NUMERIC[name][layout]:
                    if column not in header:
                        failures.append("%s %s: column %s not found in %s" % (name, layout, column, header))
                        continue
                    k = header.index(column)
                    numbers = 0
                    for r, row in enumerate(rows[1:], 2):
                        kind, value = row[k] if k < len(row) else ("string", "")
                        if kind == "float":
                            numbers += 1
                            if abs(round(value, 3) - value) > 1e-9:
                                failures.append("%s %s row %d %s: %r is not in millimetres"
                                                % (name, layout, r, column, value))
                        elif value != "" or column not in ELEVATION:
                            if not (column in DISTANCE and value == ""):
                                failures.append("%s %s row %d %s: %r arrived as text"
                                                % (name, layout, r, column, value))
                    if numbers == 0:
                        failures.append("%s %s: no number in column %s" % (name, layout, column))
                # Below the header every language has the same cells.
                if layout in seen and seen[layout] != rows[1:]:
                    failures.append("%s %s: other cells than in the other languages" % (name, layout))
                seen.setdefault(layout, rows[1:])
                print("%s %s: %d rows read back as numbers" % (name, layout, len(rows) - 1))

    for failure in failures[:40]:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
