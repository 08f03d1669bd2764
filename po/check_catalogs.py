#!/usr/bin/env python3
"""The checks a catalog must pass before it ships, for every language of
po/LINGUAS, in both domains (po/LANG.po, po/docs/LANG.po):
- the templates are up to date with the sources (make_pot.py --check);
- msgfmt's own checks pass: the header, format directives that match their
  English (%d, %ls), and each '&' mnemonic kept once;
- every entry of the template is translated, none is fuzzy, none is extra;
- what a translation must keep is kept: the keys after a tab (the
  accelerator's text), the page's {placeholders}, the help page's HTML tags
  and the man page's macros, and the page language matching the catalog's;
- every character of every translation has a glyph in the game's font.

Usage: po/check_catalogs.py [SOURCE_ROOT [FONT.ttf]]
Prints one line for each fault and exits with 1 when there is one."""

import collections
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import catalog  # noqa: E402

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
DOMAINS = [("po/{}.po", "po/zelvane21.pot"), ("po/docs/{}.po", "po/docs/zelvane21-docs.pot")]

# What a translation keeps, each as the multiset of its matches.
KEPT = [("the keys after the tab", re.compile(r"\t.*$", re.S)),
        ("the placeholders", re.compile(r"\{\w+\}")),
        ("the HTML tags", re.compile(r"</?[a-zA-Z][^>]*>")),
        ("the man page's macros", re.compile(r"E<\.?[A-Za-z]+"))]
# The program's texts also keep their mnemonics: an '&' before a letter (the
# documents' '&' start entities).
PROGRAM_KEPT = [("the mnemonics", re.compile(r"(?<!&)&(?!&)"))]


def languages(root):
    path = os.path.join(root, "po", "LINGUAS")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [name for line in f for name in line.split("#")[0].split()]


def font_characters(font):
    """The code points the font has glyphs for, from fontconfig's charset."""
    ranges = subprocess.run(["fc-query", "--format=%{charset}", font], check=True,
                            capture_output=True, text=True).stdout.split()
    covered = set()
    for part in ranges:
        first, _, last = part.partition("-")
        covered.update(range(int(first, 16), int(last or first, 16) + 1))
    return covered


def template_keys(pot):
    """The template's entries as keys: its texts translated as themselves."""
    english = subprocess.run(["msgen", pot], check=True, capture_output=True).stdout
    compiled = subprocess.run(["msgfmt", "-o", "-", "-"], input=english, check=True,
                              capture_output=True).stdout
    return set(catalog.read_mo(compiled))


def check_language(root, language, covered, faults):
    for po_pattern, pot in DOMAINS:
        po = os.path.join(root, po_pattern.format(language))
        name = os.path.relpath(po, root)
        if not os.path.exists(po):
            faults.append(f"{name}: missing")
            continue
        checked = subprocess.run(["msgfmt", "-c", "--check-accelerators=&", "-o", os.devnull,
                                  po], capture_output=True, text=True)
        if checked.returncode != 0:
            faults += [f"{name}: {line}" for line in checked.stderr.splitlines()
                       if "found" not in line or "fatal error" not in line]
            continue
        header = open(po, encoding="utf-8").read()
        declared = re.search(r'"Language: ([^\\"]*)\\n"', header)
        if not declared or declared.group(1) != language:
            faults.append(f"{name}: its Language header is not {language}")
        translations = catalog.read(po)
        expected = template_keys(os.path.join(root, pot))
        for key in sorted(expected - set(translations)):
            faults.append(f"{name}: not translated, or fuzzy: {key.split(chr(4))[-1]!r}")
        for key in sorted(set(translations) - expected):
            faults.append(f"{name}: not in the template: {key.split(chr(4))[-1]!r}")
        for key, text in translations.items():
            english = key.split("\x04")[-1]
            for what, pattern in KEPT + (PROGRAM_KEPT if pot == DOMAINS[0][1] else []):
                if collections.Counter(pattern.findall(english)) != collections.Counter(
                        pattern.findall(text)):
                    faults.append(f"{name}: {what} of {english!r} differ in {text!r}")
            missing = sorted({c for c in text if ord(c) not in covered and c not in "\n\t"})
            if missing:
                faults.append(f"{name}: no glyph for {''.join(missing)!r} in {text!r}")
        page_language = translations.get("en")
        if page_language is not None and page_language != language.replace("_", "-"):
            faults.append(f"{name}: the page's language is {page_language!r}, "
                          f"not {language.replace('_', '-')!r}")


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    font = sys.argv[2] if len(sys.argv) > 2 else FONT
    faults = []
    if subprocess.run([sys.executable, os.path.join(root, "po", "make_pot.py"), "--check",
                       root]).returncode != 0:
        faults.append("the templates are out of date: run po/make_pot.py")
    covered = font_characters(font)
    for language in languages(root):
        check_language(root, language, covered, faults)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
