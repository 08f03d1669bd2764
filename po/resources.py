#!/usr/bin/env python3
"""The resource scripts' texts in the catalogs. `extract` gives the texts of a
script (the program's res/Zelvane21.rc, the system's
platform/loader/SystemStrings.rc) as a template; `generate` writes, from each
language's catalog, that language's resources as the handheld's resource
compiler keeps them: a LANGUAGE statement followed by the translated dialogs,
menus and string tables, and, for a script that has IDR_GAMETEXTS, the game's
own texts as pairs of zero-terminated strings, English then translation.

Usage: po/resources.py generate SCRIPT.rc OUT.rc LANG.po...
(`extract` is used by make_pot.py.)"""

import os
import re
import sys

import catalog as catalogs

# The blocks whose texts are translated, by the statement that opens them.
BLOCKS = [(re.compile(r"^\w+\s+DIALOG\b"), "dialog"),
          (re.compile(r"^\w+\s+MENU\b"), "menu"),
          (re.compile(r"^STRINGTABLE\b"), "string table")]
STRING = re.compile(r'"((?:[^"]|"")*)"')
# What no language translates: the game's name, numbers, and nothing.
KEEP = re.compile(r"^(Zelvane 21|[0-9]*)$")

# Each catalog's language as the handheld's LANGUAGE statement names it:
# primary language and sublanguage (0, neutral, for a catalog of the
# language alone).
LANGIDS = {
    "cs": (0x05, 0), "de": (0x07, 0), "el": (0x08, 0), "es": (0x0A, 0), "fr": (0x0C, 0),
    "it": (0x10, 0), "nl": (0x13, 0), "pl": (0x15, 0), "pt_BR": (0x16, 0x01),
    "ru": (0x19, 0), "sv": (0x1D, 0), "tr": (0x1F, 0), "uk": (0x22, 0),
}


def blocks(lines):
    """(kind, first line, last line) of each translated block, from the
    statement that opens it to its last END."""
    i = 0
    while i < len(lines):
        kind = next((k for pattern, k in BLOCKS if pattern.match(lines[i])), None)
        if not kind:
            i += 1
            continue
        start, depth = i, 0
        while True:
            word = lines[i].strip().split(" ")[0]
            if word == "BEGIN":
                depth += 1
            elif word == "END":
                depth -= 1
                if depth == 0:
                    break
            i += 1
        yield kind, start, i
        i += 1


def texts(lines, start, end):
    """(line index, text, comment) of each translatable text of a block (a
    dialog's FONT is kept as it is); a comment is the
    "// TRANSLATORS:" lines right above the text."""
    comment = []
    for i in range(start, end + 1):
        line = lines[i].strip()
        if line.startswith("// TRANSLATORS:"):
            comment = [line[2:].strip()]
            continue
        if line.startswith("//") and comment:
            comment.append(line[2:].strip())
            continue
        match = STRING.search(line) if not line.startswith("FONT") else None
        if match and not KEEP.match(match.group(1)):
            yield i, match.group(1).replace('""', '"'), " ".join(comment)
        comment = []


def po_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def extract(path, reference):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    entries = {}
    for kind, start, end in blocks(lines):
        for i, text, comment in texts(lines, start, end):
            entry = entries.setdefault((kind, text), {"refs": [reference], "comment": comment})
    out = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', ""]
    for (kind, text), entry in entries.items():
        if entry["comment"]:
            out.append("#. " + entry["comment"])
        out.append("#: " + " ".join(entry["refs"]))
        out += ["msgctxt " + po_string(kind), "msgid " + po_string(text), 'msgstr ""', ""]
    return "\n".join(out)


def rc_string(text, wide=False):
    quoted = '"' + text.replace("\\", "\\\\").replace('"', '""').replace("\n", "\\n") + '"'
    return "L" + quoted if wide else quoted


ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME_TEXTS = re.compile(r"^IDR_GAMETEXTS\s+RCDATA\b", re.M)


def language_block(lines, reference, po, language):
    """That language's resources: every translated block of the script with
    its texts replaced, then the catalog of the game's texts if it has one."""
    primary, sub = LANGIDS[language]
    out = [f"LANGUAGE {primary:#04x}, {sub:#04x}", ""]
    translated = catalogs.read(po, [reference])
    for kind, start, end in blocks(lines):
        block = lines[start:end + 1]
        for i, text, _ in texts(lines, start, end):
            new = translated.get(kind + "\x04" + text, text)
            line = block[i - start]
            match = STRING.search(line)
            block[i - start] = line[:match.start()] + rc_string(new) + line[match.end():]
        out += [line for line in block if not line.strip().startswith("//")] + [""]
    if not GAME_TEXTS.search("\n".join(lines)):
        return "\n".join(out)
    out += ["IDR_GAMETEXTS RCDATA", "BEGIN"]
    # A text left as it is in English needs no entry.
    pairs = sorted((english, text) for english, text in
                   catalogs.read(po, ["engine/*", "window/*"]).items() if text != english)
    for english, text in pairs:
        out.append(f"    {rc_string(english + chr(0), True)}, {rc_string(text + chr(0), True)},")
    if pairs:
        out[-1] = out[-1].rstrip(",")
    out += ["END", ""]
    return "\n".join(out).replace("\x00", "\\0")


def generate(script, output, pos):
    reference = os.path.relpath(os.path.abspath(script), ROOT)
    with open(script, encoding="utf-8") as f:
        lines = f.read().split("\n")
    out = ["// Generated by po/resources.py from the catalogs in po/; do not edit.", ""]
    for path in sorted(pos):
        language = os.path.splitext(os.path.basename(path))[0]
        out.append(language_block(lines, reference, path, language))
    text = "\n".join(out)
    if not os.path.exists(output) or open(output, encoding="utf-8").read() != text:
        with open(output, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    if len(sys.argv) >= 4 and sys.argv[1] == "generate":
        generate(sys.argv[2], sys.argv[3], sys.argv[4:])
    else:
        sys.exit(__doc__)
