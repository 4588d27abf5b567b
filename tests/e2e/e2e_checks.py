"""What the LandXML end-to-end scripts share: the checks they count, a run
of perfil-batch that must succeed (or end as expected), its tables read
back, and the end."""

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


def batch_run(command, *options, expect=0):
    """perfil-batch with `options`, which must end with exit status `expect`;
    what it said (standard output and error)."""
    r = subprocess.run(command + list(options), capture_output=True, text=True)
    if r.returncode != expect:
        sys.exit("perfil-batch %s: exit %d, expected %d: %s%s" %
                 (" ".join(options), r.returncode, expect, r.stdout, r.stderr))
    return r.stdout + r.stderr


def table(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        return list(csv.DictReader(f))


def finish(name):
    """Exits 1 naming how many checks failed, else says all passed."""
    if failures:
        print("%d failed" % len(failures))
        sys.exit(1)
    print("%s: all passed" % name)
