"""gtest_report.py REPORT: prints how many tests GoogleTest's XML REPORT (--gtest_output=xml:)
says passed; fails when it names a failure or an error, or no test at all."""

import sys
import xml.etree.ElementTree as ElementTree


def main() -> int:
    suites = ElementTree.parse(sys.argv[1]).getroot()
    tests = int(suites.get("tests", "0"))
    failures = int(suites.get("failures", "0")) + int(suites.get("errors", "0"))
    disabled = int(suites.get("disabled", "0"))
    if failures or tests == 0:
        print(f"{sys.argv[1]}: {tests} tests, {failures} failed", file=sys.stderr)
        return 1
    print(tests - disabled)
    return 0


if __name__ == "__main__":
    sys.exit(main())
