#!/usr/bin/env python3
"""Says which CTest entries were skipped and why, from the JUnit report
`ctest --output-junit` writes: each entry's name, then the reasons its own
output gives (a "Skipped: ..." line, or GoogleTest's message after
"file:line: Skipped")."""

import sys
import xml.etree.ElementTree as ElementTree


def reasons(output):
    lines = output.splitlines()
    found = [line for line in lines if line.startswith("Skipped: ")]
    found += [after for line, after in zip(lines, lines[1:]) if line.endswith(": Skipped")]
    return found or ["(no reason given)"]


def main(report):
    skipped = [case for case in ElementTree.parse(report).getroot().iter("testcase")
               if case.find("skipped") is not None]
    print(f"{len(skipped)} skipped")
    for case in skipped:
        print(f"  {case.get('name')}:")
        for reason in reasons(case.findtext("system-out") or ""):
            print(f"    {reason}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: skips.py JUNIT_REPORT")
    main(sys.argv[1])
