#!/usr/bin/env python3
"""Writes the web page's own texts per language (page_texts.js) from the game's catalogues.

  page_texts.py OUTPUT CATALOGUE.po...

Only entries whose source is the page's script (a "#: web/page/" location) go in; the page looks
them up by their English text (page.js, T).
"""
import json
import pathlib
import sys

ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\"}


def unquote(s):
    body, out, i = s.strip()[1:-1], [], 0
    while i < len(body):
        if body[i] == "\\" and i + 1 < len(body):
            i += 1
            out.append(ESCAPES.get(body[i], "\\" + body[i]))
        else:
            out.append(body[i])
        i += 1
    return "".join(out)


def page_entries(path):
    texts = {}
    for block in path.read_text(encoding="utf-8").split("\n\n"):
        lines = block.strip().splitlines()
        if not any(l.startswith("#:") and "web/page/" in l for l in lines):
            continue
        if any(l.startswith("#,") and "fuzzy" in l for l in lines):
            continue
        fields, current = {}, None
        for line in lines:
            if line.startswith("#"):
                continue
            if line.startswith('"') and current:
                fields[current] += unquote(line)
                continue
            key, _, value = line.partition(" ")
            current = key
            fields[key] = unquote(value)
        # The page has no counted or context texts.
        if "msgctxt" in fields or "msgid_plural" in fields:
            continue
        if fields.get("msgid") and fields.get("msgstr"):
            texts[fields["msgid"]] = fields["msgstr"]
    return texts


def main():
    output, catalogues = pathlib.Path(sys.argv[1]), sys.argv[2:]
    table = {pathlib.Path(c).stem: page_entries(pathlib.Path(c)) for c in sorted(catalogues)}
    text = ("// Written at build time from assets/locale/*.po by web/cmake/page_texts.py.\n"
            "window.twofoldPageTexts = " + json.dumps(table, ensure_ascii=False, sort_keys=True, indent=1) + ";\n")
    if not output.exists() or output.read_text(encoding="utf-8") != text:
        output.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
