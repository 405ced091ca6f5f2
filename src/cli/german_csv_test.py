#!/usr/bin/env python3
"""--csv-de against --csv: the same table read back with Python's csv
module (delimiter ';'), every number with the decimal comma and the same
value, every text the same, for calc, show and load; the numbers parsed
without a locale.

    german_csv_test.py KALDEROX_CLI SOURCE_DIR
"""
import csv
import io
import os
import subprocess
import sys
import tempfile

cli, source = sys.argv[1], sys.argv[2]
failures = []


def run(args, stdin=''):
    return subprocess.run([cli] + args, input=stdin.encode(), capture_output=True).stdout.decode()


def decimal_comma(cell):
    """The number of a German cell, or None: the comma is the point."""
    if ',' in cell and '.' in cell:
        return None
    try:
        return float(cell.replace(',', '.'))
    except ValueError:
        return None


def compare(name, args, stdin=''):
    plain = list(csv.reader(io.StringIO(run(args[:1] + ['--csv'] + args[1:], stdin), newline='')))
    german = list(csv.reader(io.StringIO(run(args[:1] + ['--csv-de'] + args[1:], stdin), newline=''), delimiter=';'))
    if len(plain) < 2 or len(plain) != len(german):
        failures.append('%s: %d rows against %d' % (name, len(german), len(plain)))
        return german
    for r, (p_row, g_row) in enumerate(zip(plain, german)):
        if len(p_row) != len(g_row):
            failures.append('%s row %d: %d cells against %d' % (name, r, len(g_row), len(p_row)))
            continue
        for p, g in zip(p_row, g_row):
            try:
                number = float(p)
            except ValueError:
                number = None
            if number is not None and p.strip() == p:
                if g != p.replace('.', ',') or decimal_comma(g) != number:
                    failures.append('%s row %d: number %r written %r' % (name, r, p, g))
            elif g != p:
                failures.append('%s row %d: text %r written %r' % (name, r, p, g))
    return german


cases = (
    '{"kind":"A","z":[14,40],"b":20,"mn":2,"alfa_n":20,"beta":15,"way":1,"x":1.2,"sum_x":1.5,'
    '"ProfName":["I","II"],"tolerance":["25 cd","26 h"]}\n'
    '{"kind":"A","z":[20,40],"b":20.5,"mn":2,"alfa_n":20,"beta":0,"way":3,"sum_x":0.5,'
    '"ProfName":["I","II"],"tolerance":["25 cd","26 h"],"Aa":"js7"}\n'
    '{"z":[3,4],"bogus":"a;b \\"c\\""}\n'
)
calc = compare('calc', ['calc', '-'], cases)
# The notes in one cell: "; " between them, so the cell is quoted and
# read back whole.
warnings = [row[calc[0].index('warnings')] for row in calc[1:]]
if not any('; ' in w for w in warnings):
    failures.append('calc: no warnings cell with "; " read back whole: %r' % warnings)
compare('calc --fields', ['calc', '--fields', 'z,a,x,ProfName,jn_min,dFf,warnings', '-'], cases)

with tempfile.TemporaryDirectory() as tmp:
    geo = os.path.join(tmp, 'Geo.Dat')
    run(['calc', '--geo-dat', geo, '-'], cases.splitlines()[1] + '\n')
    compare('show', ['show', geo])

examples = os.path.join(source, 'docs', 'examples')
load_lines = ''.join(open(os.path.join(examples, f), encoding='utf-8').read()
                     for f in ('load-helical-khbeta-given.jsonl', 'load-planetary-stage.jsonl'))
# A refused line whose key a spreadsheet would run as a formula, and one
# whose key holds the separator and a quote.
load_lines += '{"=1+1":1}\n{"a;\\"b":1}\n'
load = compare('load', ['load', '-'], load_lines)
values = [cell for row in load for cell in row]
if "'=1+1" not in values:
    failures.append('load: the formula key not guarded: %r' % values[-20:])
if 'a;"b' not in values:
    failures.append('load: the key with ";" and a quote not read back: %r' % values[-20:])

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
