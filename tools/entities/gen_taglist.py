#!/usr/bin/env python3
"""Writes resources/builtin/TagList.txt, the table of named HTML character references the radio
browser decodes in station names and titles.

Each entry is "&name;:code" followed by one blank. Only references that stand for one character of
the 16-bit range (codes 9..65533) are listed; names are case-sensitive. The source is the table of
named references that Python's standard library carries (html.entities.html5).

Run from the repository root: python3 tools/entities/gen_taglist.py
"""
import html.entities
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "resources" / "builtin" / "TagList.txt"


def entries():
    for name, text in sorted(html.entities.html5.items()):
        if not name.endswith(";") or len(text) != 1:
            continue
        code = ord(text)
        if 9 <= code <= 65533:
            yield f"&{name}:{code} "


def main():
    OUT.write_text("".join(entries()), encoding="ascii")


if __name__ == "__main__":
    main()
