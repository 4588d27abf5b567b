"""What the LandXML end-to-end scripts share: the checks they count, a run
of perfil-batch that must succeed, its tables read back, and the end."""

import csv
import subprocess
import sys

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL  " + what)


def run(command, *args):
    result = subprocess.run(command + list(args), capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("perfil-batch %s failed (%d): %s" % (" ".join(args), result.returncode,
                                                      result.stderr))
    return result.stdout


def table(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        return list(csv.DictReader(f))


def finish(name):
    """Exits 1 naming how many checks failed, else says all passed."""
    if failures:
        print("%d failed" % len(failures))
        sys.exit(1)
    print("%s: all passed" % name)
