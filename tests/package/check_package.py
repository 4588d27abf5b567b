#!/usr/bin/python3
"""Checks the Debian package as a user's machine would get it.

Unpacks the .deb into a scratch root (dpkg -x) and checks its fields (the
dependencies dpkg-shlibdeps found), that it holds exactly the expected files,
the programs' --version, that every option a program's --help lists is in its
manual page and the pages render without warnings (perfil.1 with every topic of
the manual F1 opens), the menu entry, the icon,
and that the installed perfil-batch draws the installed example byte for byte
as this build's perfil-batch does.

Usage: check_package.py --deb FILE --version VERSION --examples DIR --batch PATH
"""

import argparse
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PROGRAMS = ("perfil", "perfil-batch", "perfil-make-terrain")
EXAMPLE_FILES = ("dtm.tri", "perfil.cfg", "perfil.xml", "obra.xml", "greide.csv", "README.md")
# What the programs link against or load at run time (cairo, for PNG pictures);
# each must be a dependency.
RUNTIME_LIBRARIES = ("libc6", "libstdc++6", "libgcc-s1", "libqt6core6", "libqt6gui6",
                     "libqt6widgets6", "libcairo2")
# Needed only to build or test: never a dependency.
BUILD_ONLY = re.compile(r"gtest|gmock|benchmark|-dev\b|python|ezdxf|gdal|clang|cmake|xvfb")

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def expected_files(version):
    files = {f"usr/bin/{p}" for p in PROGRAMS}
    files |= {f"usr/share/man/man1/{p}.1.gz" for p in PROGRAMS}
    files |= {f"usr/share/perfil/examples/{f}" for f in EXAMPLE_FILES}
    # The manual F1 opens where the family's help file is absent, one page per language.
    files |= {f"usr/share/perfil/help/perfil-{lang}.html" for lang in ("pt", "es", "en")}
    files |= {"usr/share/applications/perfil.desktop",
              "usr/share/icons/hicolor/scalable/apps/perfil.svg",
              "usr/share/icons/hicolor/256x256/apps/perfil.png",
              "usr/share/doc/perfil/copyright", "usr/share/doc/perfil/changelog.gz"}
    return files


def check_fields(deb, version):
    arch = run(["dpkg", "--print-architecture"], check=True).stdout.strip()
    check(os.path.basename(deb) == f"perfil_{version}_{arch}.deb", f"package name {deb}")
    fields = {}
    for name in ("Package", "Version", "Architecture", "Depends", "Maintainer", "Description"):
        fields[name] = run(["dpkg-deb", "-f", deb, name], check=True).stdout.strip()
    check(fields["Package"] == "perfil", f"Package: {fields['Package']}")
    check(fields["Version"] == version, f"Version: {fields['Version']} (project {version})")
    check(fields["Architecture"] == arch, f"Architecture: {fields['Architecture']}")
    depends = [d.strip() for d in fields["Depends"].split(",") if d.strip()]
    names = {re.split(r"[\s(]", d)[0] for d in depends}
    for library in RUNTIME_LIBRARIES:
        check(library in names, f"Depends lacks {library}: {fields['Depends']}")
    for name in names:
        check(not BUILD_ONLY.search(name), f"Depends holds a build or test package: {name}")
    check("\n" in fields["Description"], "Description has no long text")


def check_tree(deb, root, version):
    # Every entry belongs to root; directories are 0755.
    listing = run(["dpkg-deb", "-c", deb], check=True).stdout.splitlines()
    for line in listing:
        mode, owner = line.split()[:2]
        check(owner == "root/root", f"owner {owner}: {line}")
        if mode.startswith("d"):
            check(mode == "drwxr-xr-x", f"directory mode: {line}")
    found = set()
    for dirpath, _, filenames in os.walk(root):
        for name in filenames:
            found.add(os.path.relpath(os.path.join(dirpath, name), root))
    expected = expected_files(version)
    check(found == expected, f"missing {sorted(expected - found)}, unexpected {sorted(found - expected)}")
    for program in PROGRAMS:
        path = os.path.join(root, "usr/bin", program)
        check(os.path.isfile(path) and os.stat(path).st_mode & 0o777 == 0o755,
              f"{program} is not an executable of mode 0755")


def check_examples(root, examples):
    for name in EXAMPLE_FILES:
        path = os.path.join(root, "usr/share/perfil/examples", name)
        with open(path, "rb") as installed, open(os.path.join(examples, name), "rb") as source:
            check(installed.read() == source.read(), f"example {name} differs from the source")


def clean_environment():
    """No display of any kind: the programs must not need one for what is checked."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["LC_ALL"] = "C.UTF-8"
    return env


def check_versions(root, version):
    for program in PROGRAMS:
        result = run([os.path.join(root, "usr/bin", program), "--version"], env=clean_environment(),
                     timeout=60)
        check(result.returncode == 0 and result.stdout == f"{program} {version}\n",
              f"{program} --version: exit {result.returncode}, out {result.stdout!r}, "
              f"err {result.stderr!r}")


def check_manual_pages(root):
    for program in PROGRAMS:
        page = os.path.join(root, f"usr/share/man/man1/{program}.1.gz")
        with gzip.open(page, "rt", encoding="utf-8") as f:
            source = f.read().replace("\\-", "-")
        # The options the program itself lists must all be documented.
        if program != "perfil":
            usage = run([os.path.join(root, "usr/bin", program), "--help"], env=clean_environment(),
                        timeout=60)
            check(usage.returncode == 0, f"{program} --help: exit {usage.returncode}")
            for option in sorted(set(re.findall(r"(?<![\w-])--?[a-z][a-z-]*", usage.stdout))):
                check(option in source, f"{program}.1 does not mention {option}")
        rendered = run(["man", "--warnings", "-E", "UTF-8", "-l", page],
                       env=dict(clean_environment(), MANWIDTH="80"), timeout=60)
        check(rendered.returncode == 0 and rendered.stderr == "" and program in rendered.stdout,
              f"man {program}: exit {rendered.returncode}: {rendered.stderr}")
        if program == "perfil":
            # The page's account of the window is the English manual F1 opens.
            with open(os.path.join(root, "usr/share/perfil/help/perfil-en.html"), encoding="utf-8") as f:
                topics = re.findall(r"<h2[^>]*>([^<]*)</h2>", f.read())
            check(len(topics) >= 10, "perfil-en.html: no topics found")
            for topic in topics:
                check(topic in rendered.stdout, f"perfil.1 lacks the manual's topic {topic!r}")


def check_menu_entry(root):
    desktop = os.path.join(root, "usr/share/applications/perfil.desktop")
    result = run(["desktop-file-validate", desktop])
    check(result.returncode == 0 and result.stdout.strip() == "",
          f"desktop-file-validate: {result.stdout}{result.stderr}")
    with open(desktop, encoding="utf-8") as f:
        entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    check(os.path.isfile(os.path.join(root, "usr/bin", entry.get("Exec", "").split()[0])),
          f"menu entry starts {entry.get('Exec')!r}, which the package does not hold")
    icon = os.path.join(root, "usr/share/icons/hicolor/scalable/apps", entry.get("Icon", "") + ".svg")
    check(os.path.isfile(icon), f"menu entry's icon {entry.get('Icon')!r} is not in the package")
    if os.path.isfile(icon):
        svg = ET.parse(icon).getroot()
        check(svg.tag == "{http://www.w3.org/2000/svg}svg", f"icon root element {svg.tag}")


def check_changelog(root, version):
    with gzip.open(os.path.join(root, "usr/share/doc/perfil/changelog.gz"), "rt") as f:
        first = f.readline()
    check(first.startswith(f"perfil ({version}) "), f"changelog starts {first!r}")


def check_drawings(root, examples, batch):
    """The installed program on the installed example draws what this build draws."""
    with tempfile.TemporaryDirectory() as scratch:
        for label, program in (("installed", os.path.join(root, "usr/bin/perfil-batch")),
                               ("built", batch)):
            exchange = os.path.join(scratch, label)
            os.mkdir(exchange)
            for name in ("dtm.tri", "perfil.cfg"):
                shutil.copy(os.path.join(root, "usr/share/perfil/examples", name), exchange)
            for extra in ([], ["--sections"]):
                result = run([program, "--dir", exchange] + extra, env=clean_environment(),
                             timeout=300)
                check(result.returncode == 0, f"{label} perfil-batch {extra}: {result.stderr}")
        for drawing in ("perfil.DXF", "secoes.DXF"):
            paths = [os.path.join(scratch, label, drawing) for label in ("installed", "built")]
            if all(os.path.isfile(p) for p in paths):
                with open(paths[0], "rb") as a, open(paths[1], "rb") as b:
                    check(a.read() == b.read(), f"{drawing} of the installed program differs")
            else:
                check(False, f"{drawing} missing")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--deb", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--batch", required=True)
    args = parser.parse_args()

    if not os.path.isfile(args.deb):
        print(f"check_package.py: no package {args.deb}", file=sys.stderr)
        return 1
    check_fields(args.deb, args.version)
    with tempfile.TemporaryDirectory() as root:
        subprocess.run(["dpkg", "-x", args.deb, root], check=True)
        check_tree(args.deb, root, args.version)
        check_examples(root, args.examples)
        check_versions(root, args.version)
        check_manual_pages(root)
        check_menu_entry(root)
        check_changelog(root, args.version)
        check_drawings(root, args.examples, args.batch)
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    print(f"check_package.py: {len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
