# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""Runs one module of tests for ctest:  python3 run.py MODULE

Exit status 0 when every test in it passed, 1 when any failed, and 77 (the tests'
SKIP_RETURN_CODE) when none failed but some were skipped: a test left out for want of a tool
shows in ctest as skipped, with the reasons printed here, and never as passed."""

import sys
import unittest


def main():
    if len(sys.argv) != 2:
        print("usage: run.py MODULE", file=sys.stderr)
        return 2
    suite = unittest.defaultTestLoader.loadTestsFromName(sys.argv[1])
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    if not result.wasSuccessful():
        return 1
    if result.testsRun == 0:
        print("no tests ran", file=sys.stderr)
        return 1
    if result.skipped:
        for test, reason in result.skipped:
            print(f"SKIPPED {test.id()}: {reason}")
        return 77
    return 0


if __name__ == "__main__":
    sys.exit(main())
