"""gtest_report.py REPORT...: prints how many tests GoogleTest's XML REPORTs (--gtest_output=xml:)
say passed, together; fails when one names a failure or an error, or when they name no test."""

import sys
import xml.etree.ElementTree as ElementTree


def main() -> int:
    passed = 0
    for report in sys.argv[1:]:
        # GoogleTest writes a test's parameter as its bytes, which are not always UTF-8 (a
        # Latin-1 command line); only the counts are read, so any byte is taken as one character.
        parser = ElementTree.XMLParser(encoding="latin-1")
        suites = ElementTree.parse(report, parser=parser).getroot()
        tests = int(suites.get("tests", "0"))
        failures = int(suites.get("failures", "0")) + int(suites.get("errors", "0"))
        if failures:
            print(f"{report}: {tests} tests, {failures} failed", file=sys.stderr)
            return 1
        passed += tests - int(suites.get("disabled", "0"))
    if passed == 0:
        print(f"no test passed in {' '.join(sys.argv[1:])}", file=sys.stderr)
        return 1
    print(passed)
    return 0


if __name__ == "__main__":
    sys.exit(main())
