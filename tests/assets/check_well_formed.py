#!/usr/bin/env python3
"""Every .xml and .json file under the given folder must be well-formed by the standard parsers
(expat through xml.etree, and json). Prints each file that is not, with the parser's reason, and
exits 1 then; also when there is nothing to check."""
import json
import os
import sys
import xml.etree.ElementTree as ET


def refuse_constant(name):
    # Python reads NaN and Infinity, which are not JSON.
    raise ValueError(f"{name} is not a JSON value")


def problem(path, data):
    """The parser's complaint about one file's bytes, or None when it is well-formed."""
    try:
        if path.endswith(".xml"):
            ET.fromstring(data)
        else:
            json.loads(data.decode("utf-8"), parse_constant=refuse_constant)
    except (ET.ParseError, ValueError) as e:  # UnicodeDecodeError and JSONDecodeError are ValueErrors
        return str(e)
    return None


def main():
    # The checker itself: what a lenient reader accepts must be refused here.
    for name, data in [("bad.xml", b"<?xml version='1.0'?><!-- a -- b --><r/>"),
                       ("bad.xml", b"<a/><b/>"),
                       ("bad.json", b'{"a": 1,}'),
                       ("bad.json", b'{"a": NaN}'),
                       ("bad.json", b'\xff{"a": 1}')]:
        if problem(name, data) is None:
            print(f"check_well_formed: the parser accepted {data!r} as {name}")
            return 1
    if problem("good.xml", "<r a='第1关'><!-- ok --></r>".encode()) or problem("good.json", b'{"a": [1]}'):
        print("check_well_formed: the parser refused a well-formed sample")
        return 1

    root = sys.argv[1]
    checked, bad = 0, 0
    for folder, _, files in os.walk(root):
        for f in sorted(files):
            if not f.endswith((".xml", ".json")):
                continue
            path = os.path.join(folder, f)
            with open(path, "rb") as fh:
                why = problem(path, fh.read())
            checked += 1
            if why:
                bad += 1
                print(f"{os.path.relpath(path, root)}: not well-formed: {why}")
    print(f"{checked} files checked under {root}, {bad} not well-formed")
    return 1 if bad or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
