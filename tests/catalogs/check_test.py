#!/usr/bin/env python3
"""The catalog checks on a copy of the sources with one sample language whose
catalogs translate every text as itself: they pass, and each way of breaking
a catalog (or the template) is reported, with nothing else.

Usage: check_test.py SOURCE_ROOT FONT.ttf"""

import os
import shutil
import subprocess
import sys
import tempfile

SOURCES = ["po", "engine", "window", "res", "platform", "web", "desktop", "help"]


def sample(root, po, pot, language="de"):
    subprocess.run(["msginit", "--no-translator", "-l", language, "-i", pot, "-o", po],
                   check=True, capture_output=True)
    subprocess.run(["msgen", "-o", po, po], check=True)
    text = open(po, encoding="utf-8").read()
    # The page's language is its catalog's.
    text = text.replace('msgid "en"\nmsgstr "en"', 'msgid "en"\nmsgstr "de"')
    open(po, "w", encoding="utf-8").write(text)


def edit(path, old, new):
    text = open(path, encoding="utf-8").read()
    assert old in text, (path, old)
    open(path, "w", encoding="utf-8").write(text.replace(old, new, 1))


# (what, file under the copy, text replaced, replacement, words the fault's line holds)
BREAKS = [
    ("fuzzy", "po/de.po", '\nmsgid "Game Over!"', '\n#, fuzzy\nmsgid "Game Over!"',
     "not translated, or fuzzy: 'Game Over!'"),
    ("untranslated", "po/de.po", 'msgstr "Game Over!"', 'msgstr ""',
     "not translated, or fuzzy: 'Game Over!'"),
    ("a directive changed", "po/de.po", 'msgstr "Score: %d"', 'msgstr "Score: %s"',
     "in 'msgid' and 'msgstr'"),
    ("a directive lost", "po/de.po", 'msgstr "Pile %d Cleared!"', 'msgstr "Pile Cleared!"',
     "in 'msgid' and 'msgstr'"),
    ("a mnemonic added", "po/de.po", 'msgstr "Five Card Charlie!"', 'msgstr "&Five Card Charlie!"',
     "Five Card Charlie"),
    ("an extra entry", "po/de.po", '\nmsgid "Game Over!"',
     '\nmsgid "Game Lost!"\nmsgstr "Game Lost!"\n\nmsgid "Game Over!"',
     "not in the template: 'Game Lost!'"),
    ("a glyph the font lacks", "po/de.po", 'msgstr "Game Over!"', 'msgstr "Game Over! \u6f22"',
     "no glyph for '\u6f22'"),
    ("the wrong language", "po/de.po", '"Language: de\\n"', '"Language: fr\\n"',
     "Language header is not de"),
    ("an HTML tag changed", "po/docs/de.po",
     'msgstr "<a href=\\"#Game\\">The game</a>"', 'msgstr "<a href=\\"#Spiel\\">The game</a>"',
     "the HTML tags of"),
    ("a man page macro lost", "po/docs/de.po", 'msgstr "E<.Nm zelvane21>"', 'msgstr "zelvane21"',
     "the man page's macros of"),
    ("the page's language", "po/docs/de.po", 'msgid "en"\nmsgstr "de"', 'msgid "en"\nmsgstr "fr"',
     "the page's language is 'fr'"),
    ("a text changed in the sources", "engine/Game.cpp", 'L"Game Over!"', 'L"Game Ended!"',
     "templates are out of date"),
]


def run_checks(copy, font):
    result = subprocess.run([sys.executable, os.path.join(copy, "po", "check_catalogs.py"), copy,
                             font], capture_output=True, text=True)
    return result.returncode, result.stdout.splitlines()


def main():
    root, font = sys.argv[1:3]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        clean = os.path.join(folder, "clean")
        for name in SOURCES:
            shutil.copytree(os.path.join(root, name), os.path.join(clean, name))
        for name in os.listdir(os.path.join(clean, "po")):
            if name.endswith(".po") or name == "LINGUAS":
                os.remove(os.path.join(clean, "po", name))
        for name in os.listdir(os.path.join(clean, "po", "docs")):
            if name.endswith(".po"):
                os.remove(os.path.join(clean, "po", "docs", name))
        sample(clean, os.path.join(clean, "po", "de.po"), os.path.join(clean, "po", "zelvane21.pot"))
        sample(clean, os.path.join(clean, "po", "docs", "de.po"),
               os.path.join(clean, "po", "docs", "zelvane21-docs.pot"))
        open(os.path.join(clean, "po", "LINGUAS"), "w").write("de\n")
        status, lines = run_checks(clean, font)
        if status != 0 or lines:
            failures.append(f"a whole sample catalog: status {status}, {lines}")
        for what, path, old, new, expected in BREAKS:
            copy = os.path.join(folder, "broken")
            shutil.rmtree(copy, ignore_errors=True)
            shutil.copytree(clean, copy)
            edit(os.path.join(copy, path), old, new)
            status, lines = run_checks(copy, font)
            found = [line for line in lines if expected in line]
            if status != 1 or not found or len(found) != len(lines):
                failures.append(f"{what}: status {status}, {lines}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
