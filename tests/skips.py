#!/usr/bin/env python3
"""Says which CTest entries were skipped and why, from the JUnit report
`ctest --output-junit` writes: each entry's name, then the reasons its own
output gives (a "Skipped: ..." line, or GoogleTest's message after
"file:line: Skipped"). Fails (status 1) when a reason is not one that KNOWN
names: a skip for anything else, a tool or package missing above all, is a
test that did not run where it should have."""

import re
import sys
import xml.etree.ElementTree as ElementTree

# Every reason a run of the test command gives for a skip, each with why it
# is right. Nothing here is for a missing tool or package: the test command
# installs them all (tools/install-deps.sh --test), so the fuzzer's skip
# where clang++ is missing, right in a build made by hand, fails here.
KNOWN = {
    "icons are stored bottom-up only":
        "the bitmap table's top-down rows have no icon form: an icon's rows are bottom-up",
    "the sanitizer build: the fuzzer runs under ASan and UBSan in the plain build":
        "the fuzzer carries the sanitizers itself, and runs in the plain build",
    "sanitizer and Debug builds are built without the hardening flags":
        "the hardening flags are a release build's, checked in the plain build",
    "mutter 48 nested shows a fractionally scaled monitor in logical pixels: its output window is the "
    "monitor's logical size, the view reduced into it":
        "what the game tells mutter and mutter tells it at 1.5 is checked before the skip; what it "
        "draws at 1.5 is judged on KWin, whose nested output shows device pixels",
}
# How an end-to-end module names the test it skips before the reason
# (run_module.py): "Skipped: test_module.Class.test_name: reason".
E2E_TEST_ID = re.compile(r"^test_\w+\.\w+\.\w+: ")


def reasons(output):
    lines = output.splitlines()
    found = [E2E_TEST_ID.sub("", line.removeprefix("Skipped: ")) for line in lines if line.startswith("Skipped: ")]
    found += [after for line, after in zip(lines, lines[1:]) if line.endswith(": Skipped")]
    return found or ["(no reason given)"]


def main(report):
    skipped = [case for case in ElementTree.parse(report).getroot().iter("testcase")
               if case.find("skipped") is not None]
    print(f"{len(skipped)} skipped")
    unknown = 0
    for case in skipped:
        print(f"  {case.get('name')}:")
        for reason in reasons(case.findtext("system-out") or ""):
            why = KNOWN.get(reason)
            unknown += why is None
            print(f"    {reason}\n      " + (f"known: {why}" if why else "FAILED: not a reason this suite knows"))
    if unknown:
        print(f"{unknown} skip(s) for a reason tests/skips.py does not know: each is a test that did not run")
    return 1 if unknown else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: skips.py JUNIT_REPORT")
    sys.exit(main(sys.argv[1]))
