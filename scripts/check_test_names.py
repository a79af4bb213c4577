#!/usr/bin/env python3
"""Checks that every parameterised test case has a name of its own.

A table of cases without a name generator is listed by its index (Suite.Test/3), and CTest shows
nothing of what the case is about. Runs each test program with --gtest_list_tests, lists every case
whose name is a bare index and fails when there is one.

Usage: check_test_names.py TEST_PROGRAM...
"""
import re
import subprocess
import sys

BARE_INDEX = re.compile(r'/\d+$')


def unnamed_cases(program):
    listing = subprocess.run([program, '--gtest_list_tests'], check=True, capture_output=True,
                             text=True).stdout
    suite = ''
    for line in listing.splitlines():
        name = line.split('#', 1)[0].rstrip()
        if not name:
            continue
        if not line.startswith(' '):
            suite = name
            continue
        if BARE_INDEX.search(name.strip()):
            yield suite + name.strip()


def main(programs):
    if not programs:
        sys.exit(__doc__)
    unnamed = [case for program in programs for case in unnamed_cases(program)]
    for case in unnamed:
        print(f'{case}: a case of a table without a name generator', file=sys.stderr)
    return 1 if unnamed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
