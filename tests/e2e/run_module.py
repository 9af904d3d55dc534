"""Runs one test module for CTest: `run_module.py test_turns`.

Exits 0 only when the module's tests all ran and passed. A module that
collects no test at all fails: it checks nothing. One whose tests did not all
run exits with SKIPPED, which CTest reports as a skip, and says which were
left out and why. Any failure or error fails the run."""

import sys
import unittest

SKIPPED = 77  # the entries' SKIP_RETURN_CODE


def main(module):
    suite = unittest.defaultTestLoader.loadTestsFromName(module)
    result = unittest.TextTestRunner(stream=sys.stdout, verbosity=2).run(suite)
    if not result.wasSuccessful():
        return 1
    # A class skipped whole in setUpClass counts as a skip, not as a test run.
    for test, reason in result.skipped:
        print(f"Skipped: {test.id()}: {reason}", flush=True)
    if result.skipped:
        return SKIPPED
    if result.testsRun == 0:
        print(f"{module}: no tests collected", flush=True)
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: run_module.py MODULE")
    sys.exit(main(sys.argv[1]))
