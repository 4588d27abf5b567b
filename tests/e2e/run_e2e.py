#!/usr/bin/python3
"""End-to-end checks of perfil-batch.

Each case copies its inputs into a fresh exchange directory, runs perfil-batch
there, checks the exit code and the message, and reads back every drawing the
run produced with ezdxf (audit must find no error) and, when gdal-bin is
installed, with ogrinfo as a second, independent reader. A case that is
expected to fail must leave no drawing behind.

Usage: run_e2e.py --batch PATH --fixtures DIR --examples DIR
                  [--make-terrain PATH] [-k SUBSTRING]
"""

import argparse
import collections
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

try:
    import ezdxf
except ImportError:  # the system package is python3-ezdxf
    print("run_e2e.py: ezdxf is missing (apt-get install python3-ezdxf)", file=sys.stderr)
    sys.exit(2)

PROFILE = "perfil.DXF"
SECTIONS = "secoes.DXF"
DRAWING_SUFFIXES = (".dxf", ".DXF")
XDATA_ENTITIES = ("POLYLINE", "LINE", "TEXT")


def case(name, inputs, args=(), exit=0, drawings=(), counts=None, stderr=(), minimum=None,
         folder="", golden=None):
    """One run.

    inputs:   (directory key, [file names]) copied into the exchange directory, or
              ("generate", [perfil-make-terrain arguments]) to write its dtm.tri, or
              ("bytes", {file name: bytes}) written as given
    args:     perfil-batch arguments; "{dir}" is replaced by the exchange directory
    drawings: files (relative to the exchange directory) that must exist afterwards;
              every other drawing file must not exist
    counts:   {(type, layer): exact count}; VERTEX counts are per polyline: a list
    minimum:  {(type, layer): at least this many}
    stderr:   texts that the error output must contain
    golden:   file in the case's fixture directory that the one drawing must equal byte
              for byte (checked by hand entity by entity: see fixtures/golden/README.md)
    folder:   the exchange directory's name inside the scratch directory
    """
    return dict(name=name, inputs=inputs, args=list(args), exit=exit, drawings=list(drawings),
                counts=counts or {}, minimum=minimum or {}, stderr=list(stderr), folder=folder,
                golden=golden)


EXAMPLE = ("examples", ["dtm.tri", "perfil.cfg"])


def terrain(label=b"E1", end=b"\r\n"):
    """The two-station terrain of the two_stations fixture, with E1's label and
    the line ends given."""
    lines = [b"0", b"1000", b"2000", b"2", b"E0", b"0", b"0", b"0", b"0", label, b"20", b"0",
             b"101", b"0", b"1", b"-5", b"-5", b"100", b"30", b"-5", b"101", b"0", b"10", b"102",
             b"FIM"]
    return end.join(lines) + end


# Odd but valid inputs: their drawings must read back as cleanly as any other.
ODD_LABEL = b"E\x81\x8d\x8f\x90\x9d"

CASES = [
    case("golden: profile with an arc, gaps and all four label rows",
         ("golden/profile_gaps_arcs", ["dtm.tri"]),
         ["--set", "startChainage=25", "--set", "drawStationGaps=1"],
         drawings=[PROFILE], golden="perfil.DXF"),
    case("golden: sections stacked down a column, then a new column",
         ("golden/sections_new_column", ["dtm.tri"]),
         ["--sections", "--set", "leftWidth=10", "--set", "rightWidth=10",
          "--set", "hScale=2000", "--set", "sectionGridElevStep=5",
          "--set", "sectionGridDistStep=5"],
         drawings=[SECTIONS], golden="secoes.DXF"),
    case("golden: plan lines of the cross lines, no terrain",
         ("golden/plan_lines", ["dtm.tri"]), ["--sections"],
         drawings=[SECTIONS], golden="secoes.DXF"),
    case("example profile", EXAMPLE, drawings=[PROFILE],
         minimum={("POLYLINE", "Perfil"): 1, ("TEXT", "Quadro_perfil"): 10,
                  ("LINE", "Grade_perfil"): 10}),
    case("example sections", EXAMPLE, ["--sections"], drawings=[SECTIONS],
         minimum={("POLYLINE", "Secao"): 5, ("TEXT", "Grade_secao"): 5,
                  ("LINE", "Quadro_secao"): 5}),
    case("example as LandXML, profile", ("examples", ["perfil.xml", "perfil.cfg"]),
         ["--landxml", "{dir}/perfil.xml"], drawings=[PROFILE],
         minimum={("POLYLINE", "Perfil"): 1, ("TEXT", "Quadro_perfil"): 10}),
    case("example as LandXML, sections at its named stations only",
         ("examples", ["perfil.xml", "perfil.cfg"]),
         ["--landxml", "{dir}/perfil.xml", "--sections", "--station-interval", "0"],
         drawings=[SECTIONS], minimum={("POLYLINE", "Secao"): 5}),
    case("LandXML naming a surface it does not hold: nothing drawn",
         ("examples", ["perfil.xml", "perfil.cfg"]),
         ["--landxml", "{dir}/perfil.xml", "--surface", "Outro"], exit=3,
         stderr=["no surface named 'Outro' (it holds Terreno)"]),
    case("example profile written to --out", EXAMPLE, ["--out", "{dir}/saida/perfil-1.dxf"],
         drawings=["saida/perfil-1.dxf"], minimum={("POLYLINE", "Perfil"): 1}),
    case("example profile without the spatial index", EXAMPLE, ["--exhaustive"],
         drawings=[PROFILE], minimum={("POLYLINE", "Perfil"): 1}),
    case("example with layer names from the command line", EXAMPLE,
         ["--set", "profileLayer=Terreno natural", "--set", "profileGridLayer=Grade \u00c1rea"],
         drawings=[PROFILE],
         minimum={("POLYLINE", "Terreno natural"): 1, ("LINE", "Grade \u00c1rea"): 1}),
    case("example in a folder with accents, drawn to a name with accents", EXAMPLE,
         ["--out", "{dir}/sa\u00edda/perfil \u00c1rea.dxf"],
         drawings=["sa\u00edda/perfil \u00c1rea.dxf"], minimum={("POLYLINE", "Perfil"): 1},
         folder="Medi\u00e7\u00f5es \u00c9rico"),
    case("example sections in a folder with accents", EXAMPLE, ["--sections"],
         drawings=[SECTIONS], minimum={("POLYLINE", "Secao"): 5}, folder="Se\u00e7\u00f5es"),
    case("generated Delaunay terrain, profile at triangle sides",
         ("generate", ["--triangles", "1500", "--seed", "7"]), ["--set", "interpMode=1"],
         drawings=[PROFILE], minimum={("POLYLINE", "Perfil"): 1}),
    case("generated grid terrain, sections", ("generate", ["--triangles", "1500", "--method", "grid",
                                                            "--shape", "arc", "--seed", "3"]),
         ["--sections"], drawings=[SECTIONS], minimum={("POLYLINE", "Secao"): 3}),
    case("generated Delaunay terrain, sections at triangle sides",
         ("generate", ["--triangles", "3000", "--seed", "11"]),
         ["--sections", "--set", "interpMode=1"], drawings=[SECTIONS],
         minimum={("POLYLINE", "Secao"): 3}),
    case("generated grid terrain, mixed line, profile",
         ("generate", ["--triangles", "2000", "--method", "grid", "--shape", "mixed",
                       "--spacing", "35", "--seed", "5"]),
         drawings=[PROFILE], minimum={("POLYLINE", "Perfil"): 1}),
    case("two stations: one terrain polyline of two vertices", ("e2e/two_stations", ["dtm.tri"]),
         drawings=[PROFILE], counts={("VERTEX", "Perfil"): [2]}),
    case("gap in the terrain breaks the profile line", ("e2e/gap", ["dtm.tri"]),
         drawings=[PROFILE], counts={("VERTEX", "Perfil"): [2, 3]}),
    case("gap: a section at every station on the terrain, a plan line at every station",
         ("e2e/gap", ["dtm.tri"]), ["--sections"], drawings=[SECTIONS],
         counts={("POLYLINE", "Secao"): 5, ("LINE", "Secao"): 6}),
    case("no elevation: profile aborted, nothing drawn", ("e2e/no_elevation", ["dtm.tri"]),
         exit=1, stderr=["Calculation aborted."]),
    case("no elevation: sections drawn without any section", ("e2e/no_elevation", ["dtm.tri"]),
         ["--sections"], drawings=[SECTIONS],
         counts={("POLYLINE", "Secao"): 0, ("LINE", "Secao"): 2}),
    case("unreadable terrain file", ("e2e/unreadable", ["dtm.tri"]), exit=3,
         stderr=["dtm.tri:16:"]),
    case("bad number in an option", EXAMPLE, ["--set", "hScale=1;5"], exit=2, stderr=["1;5"]),
    case("decimal comma in a number", EXAMPLE, ["--set", "hScale=1000,0"], drawings=[PROFILE],
         minimum={("POLYLINE", "Perfil"): 1}),
    case("text size written with a comma", EXAMPLE, ["--set", "textSizeName=2,5mm"],
         drawings=[PROFILE], minimum={("TEXT", "Quadro_perfil"): 10}),
    case("unknown text size refused before any drawing", EXAMPLE,
         ["--set", "textSizeName=2.7mm"], exit=2, stderr=["2.7mm", "1mm, 1_5mm, 2mm"]),
    case("vertical scale zero", EXAMPLE, ["--set", "vScale=0"], exit=2, stderr=["vScale"]),
    case("unknown option field", EXAMPLE, ["--set", "noSuchField=1"], exit=2,
         stderr=["noSuchField"]),
    case("unknown command-line option", EXAMPLE, ["--frobnicate"], exit=2,
         stderr=["--frobnicate"]),
    case("terrain with LF line ends", ("bytes", {"dtm.tri": terrain(end=b"\n")}),
         drawings=[PROFILE], counts={("VERTEX", "Perfil"): [2]}),
    case("terrain with CR line ends", ("bytes", {"dtm.tri": terrain(end=b"\r")}),
         ["--sections"], drawings=[SECTIONS], minimum={("POLYLINE", "Secao"): 1}),
    case("label with bytes Windows-1252 leaves undefined",
         ("bytes", {"dtm.tri": terrain(label=ODD_LABEL)}), drawings=[PROFILE],
         counts={("VERTEX", "Perfil"): [2]}),
    case("label of one megabyte", ("bytes", {"dtm.tri": terrain(label=b"L" * (1 << 20))}),
         drawings=[PROFILE], counts={("VERTEX", "Perfil"): [2]}),
    case("grid step so small the grid would fill the disk", EXAMPLE,
         ["--set", "profileGridElevStep=1e-9"], exit=2, stderr=["profileGridElevStep: '1e-9'"]),
    case("section offset step so small the grid would fill the disk", EXAMPLE,
         ["--sections", "--set", "sectionGridDistStep=1e-6"], exit=2,
         stderr=["sectionGridDistStep: '1e-6'"]),
    case("drawing into a missing directory", EXAMPLE, ["--out", "{dir}/nao/existe/p.dxf"],
         exit=4, stderr=["p.dxf"]),
]


class Failure(Exception):
    pass


# What AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer print.
# Checked on every program the harness runs, so that a report fails the case
# even when the program's exit status happens to be the one expected.
SANITIZER_MARKERS = ("runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                     "UndefinedBehaviorSanitizer", "SUMMARY: ")


def check_no_sanitizer_report(program, returncode, stderr):
    if returncode < 0:
        raise Failure(f"{program} was killed by signal {-returncode}: {stderr.strip()[-2000:]}")
    for marker in SANITIZER_MARKERS:
        if marker in stderr:
            raise Failure(f"{program} printed a sanitizer report: {stderr.strip()[-2000:]}")


class Skipped(Exception):
    pass


def generate(command, args, path):
    run = subprocess.run(command + ["--out", path] + args, capture_output=True, text=True,
                         timeout=300)
    check_no_sanitizer_report("perfil-make-terrain", run.returncode, run.stderr)
    if run.returncode != 0:
        raise Failure(f"perfil-make-terrain failed: {run.stderr.strip()}")


def check_generator(options):
    """The generator gives the same bytes every time, and the bundled example is
    exactly what its README's command makes."""
    with tempfile.TemporaryDirectory(prefix="perfil-e2e-") as scratch:
        made = [os.path.join(scratch, f"dtm{k}.tri") for k in range(2)]
        for path in made:
            generate(options.emulator + [options.make_terrain],
                     ["--triangles", "4000", "--seed", "1"], path)
        with open(made[0], "rb") as a, open(made[1], "rb") as b, \
                open(os.path.join(options.examples, "dtm.tri"), "rb") as example:
            first, second, bundled = a.read(), b.read(), example.read()
        if first != second:
            raise Failure("two runs with the same options differ")
        if first != bundled:
            raise Failure("examples/dtm.tri is not what its README's command makes")
        lines = first.split(b"\r\n")
        if lines[-2:] != [b"FIM", b""] or b"\n" in first.replace(b"\r\n", b""):
            raise Failure("not CR LF lines ending with FIM")
        return f"{len(first)} bytes, identical twice and to the example"


def drawings_in(root):
    found = set()
    for base, _, files in os.walk(root):
        for f in files:
            if f.endswith(DRAWING_SUFFIXES) or ".tmp" in f:
                found.add(os.path.relpath(os.path.join(base, f), root))
    return found


def read_with_ezdxf(path, appid):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    tally = collections.Counter()
    vertices = collections.defaultdict(list)
    for e in msp:
        kind, layer = e.dxftype(), e.dxf.layer
        tally[(kind, layer)] += 1
        if kind in XDATA_ENTITIES:
            tags = e.get_xdata(appid) if e.has_xdata(appid) else None
            if tags is None or [(t.code, t.value) for t in tags] != [(1002, "{"), (1000, "P1"), (1002, "}")]:
                raise Failure(f"{kind} on layer {layer!r} lacks the {appid} extended data")
        if kind == "POLYLINE":
            points = list(e.vertices)
            vertices[layer].append(len(points))
            for v in points:
                tally[("VERTEX", v.dxf.layer)] += 1
    auditor = doc.audit()
    if auditor.has_errors:
        messages = "; ".join(str(err.message) for err in auditor.errors[:5])
        raise Failure(f"ezdxf audit found {len(auditor.errors)} errors: {messages}")
    return len(msp), tally, vertices


def read_with_ogr(path):
    """Features as GDAL's DXF driver sees them, or None without gdal-bin."""
    ogrinfo = shutil.which("ogrinfo")
    if ogrinfo is None:
        return None
    run = subprocess.run([ogrinfo, "-ro", "-al", "-so", path], capture_output=True, text=True,
                         errors="replace", timeout=300)
    if run.returncode != 0:
        raise Failure(f"ogrinfo failed: {run.stderr.strip()}")
    counts = re.findall(r"Feature Count: (\d+)", run.stdout)
    if not counts:
        raise Failure(f"ogrinfo reported no layer: {run.stdout.strip()}")
    return sum(int(c) for c in counts)


def check_drawing(c, path):
    appid = "SECAO" if "--sections" in c["args"] else "PERF"
    entities, tally, vertices = read_with_ezdxf(path, appid)
    for (kind, layer), want in c["counts"].items():
        got = vertices.get(layer, []) if kind == "VERTEX" else tally[(kind, layer)]
        if got != want:
            raise Failure(f"{kind} on {layer!r}: expected {want}, found {got}")
    for (kind, layer), least in c["minimum"].items():
        if tally[(kind, layer)] < least:
            raise Failure(f"{kind} on {layer!r}: expected at least {least}, "
                          f"found {tally[(kind, layer)]}")
    features = read_with_ogr(path)
    if features is not None and features != entities:
        raise Failure(f"ogrinfo sees {features} features, ezdxf {entities} entities")
    return f"{entities} entities" + ("" if features is None else ", ogrinfo agrees")


def check_golden(golden, path):
    with open(golden, "rb") as f:
        want = f.read()
    with open(path, "rb") as f:
        got = f.read()
    if got == want:
        return
    want_lines, got_lines = want.split(b"\r\n"), got.split(b"\r\n")
    for number, (w, g) in enumerate(zip(want_lines, got_lines), start=1):
        if w != g:
            raise Failure(f"differs from {golden} at line {number}: {g!r}, expected {w!r}")
    raise Failure(f"differs from {golden}: {len(got_lines)} lines, expected {len(want_lines)}")


def case_source(c, options):
    """The directory a case's input files come from."""
    source_key = c["inputs"][0]
    return options.examples if source_key == "examples" else os.path.join(options.fixtures,
                                                                          source_key)


def fill_exchange(c, options, exchange):
    """Puts the case's inputs into the exchange directory."""
    source_key, files = c["inputs"]
    source = case_source(c, options)
    os.makedirs(exchange)
    if source_key == "bytes":
        for name, data in files.items():
            with open(os.path.join(exchange, name), "wb") as f:
                f.write(data)
    elif source_key == "generate":
        if not options.make_terrain:
            raise Skipped("no --make-terrain given")
        generate(options.emulator + [options.make_terrain], files,
                 os.path.join(exchange, "dtm.tri"))
    else:
        for f in files:
            shutil.copyfile(os.path.join(source, f), os.path.join(exchange, f))
    for d in ["saida"] + [os.path.dirname(d) for d in c["drawings"]]:
        os.makedirs(os.path.join(exchange, d), exist_ok=True)


def run_batch(command, c, exchange):
    args = [a.replace("{dir}", exchange) for a in c["args"]]
    return subprocess.run(command + ["--dir", exchange] + args, capture_output=True, timeout=600)


def check_same_as_reference(c, options, exchange, expected):
    """The reference perfil-batch, run on a copy of the inputs, writes the same bytes."""
    with tempfile.TemporaryDirectory(prefix="perfil-e2e-ref-") as scratch:
        reference = os.path.join(scratch, c["folder"] or "varelo")
        shutil.copytree(exchange, reference,
                        ignore=lambda _, names: [n for n in names if n.endswith(DRAWING_SUFFIXES)])
        run = run_batch([options.reference_batch], c, reference)
        if run.returncode != c["exit"]:
            raise Failure(f"the reference perfil-batch exited {run.returncode}: "
                          f"{run.stderr.decode('utf-8', errors='replace').strip()}")
        for d in sorted(expected):
            with open(os.path.join(exchange, d), "rb") as a, \
                    open(os.path.join(reference, d), "rb") as b:
                mine, theirs = a.read(), b.read()
            if mine != theirs:
                at = next((i for i, (x, y) in enumerate(zip(mine, theirs)) if x != y),
                          min(len(mine), len(theirs)))
                line = mine[:at].count(b"\n") + 1
                raise Failure(f"{d} differs from the reference drawing from line {line} "
                              f"({len(mine)} and {len(theirs)} bytes)")
    return f"identical to the reference ({len(expected)} drawing(s))"


def run_case(c, options):
    with tempfile.TemporaryDirectory(prefix="perfil-e2e-") as scratch:
        exchange = os.path.join(scratch, c["folder"] or "varelo")
        fill_exchange(c, options, exchange)
        run = run_batch(options.emulator + [options.batch], c, exchange)
        err = run.stderr.decode("utf-8", errors="replace")
        out = run.stdout.decode("utf-8", errors="replace")
        check_no_sanitizer_report("perfil-batch", run.returncode, err)
        if run.returncode != c["exit"]:
            raise Failure(f"exit {run.returncode}, expected {c['exit']}; stderr: {err.strip()}")
        for text in c["stderr"]:
            if text not in err:
                raise Failure(f"stderr lacks {text!r}: {err.strip()}")
        if c["exit"] != 0 and len(err.strip().splitlines()) != 1 and c["exit"] != 2:
            raise Failure(f"expected one line on stderr, got: {err.strip()}")
        if c["exit"] == 0 and not out.startswith("perfil-batch: "):
            raise Failure(f"no summary line on stdout: {out!r}")
        produced = drawings_in(exchange)
        expected = {os.path.normpath(d) for d in c["drawings"]}
        if produced != expected:
            raise Failure(f"drawings {sorted(produced)}, expected {sorted(expected)}")
        notes = [check_drawing(c, os.path.join(exchange, d)) for d in sorted(expected)]
        if c["golden"]:
            check_golden(os.path.join(case_source(c, options), c["golden"]),
                         os.path.join(exchange, c["drawings"][0]))
            notes.append("equals the golden drawing")
        if options.reference_batch and expected:
            notes.append(check_same_as_reference(c, options, exchange, expected))
        return "; ".join(notes) if notes else "no drawing"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--batch", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--make-terrain", default="")
    parser.add_argument("--emulator", default="", type=shlex.split,
                        help="runs the programs under test (wine for the Windows build)")
    parser.add_argument("--reference-batch", default="",
                        help="a perfil-batch whose drawings must be byte-identical")
    parser.add_argument("-k", dest="only", default="", help="run the cases whose name has this")
    options = parser.parse_args()

    checks = [(c["name"], lambda c=c: run_case(c, options)) for c in CASES]
    if options.make_terrain:
        checks.append(("generator is deterministic and made the example",
                       lambda: check_generator(options)))
    passed = failed = 0
    for name, check in checks:
        if options.only not in name:
            continue
        try:
            note = check()
            passed += 1
            print(f"PASS  {name} ({note})")
        except Skipped as e:
            print(f"SKIP  {name}: {e}")
        except (Failure, subprocess.TimeoutExpired, ezdxf.DXFError, OSError) as e:
            failed += 1
            print(f"FAIL  {name}: {e}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
