#!/usr/bin/env python3
"""Writes one language's documents from its catalog po/docs/LANG.po: the help
page zelvane.htm, the browser's sections browser.htm and the man page
zelvane21.6 (still to be configured, as the English one is), into OUT_DIR.

Usage: po/translate_docs.py SOURCE_ROOT LANG OUT_DIR
A document is written only when its text changed, so that what is built from
it is not rebuilt for nothing."""

import os
import subprocess
import sys
import tempfile

DOCUMENTS = [("xhtml", "help/zelvane.htm", ["-o", "untranslated=<style>"]),
             ("xhtml", "help/browser.htm", ["-o", "untranslated=<style>"]),
             ("man", "desktop/zelvane21.6", [])]


def translate(root, language, out_dir):
    catalog = os.path.join(root, "po", "docs", language + ".po")
    os.makedirs(out_dir, exist_ok=True)
    for kind, master, options in DOCUMENTS:
        target = os.path.join(out_dir, os.path.basename(master))
        with tempfile.TemporaryDirectory() as folder:
            written = os.path.join(folder, "out")
            # Every text must be translated: the checks of po/ see to it, and
            # a document is never shown half in English.
            done = subprocess.run(["po4a-translate", "-f", kind, "-m", os.path.join(root, master),
                                   "-M", "UTF-8", "-L", "UTF-8", "-p", catalog, "-l", written,
                                   "-k", "100"] + options, capture_output=True, text=True)
            # po4a-translate says on every run that po4a(1) supersedes it;
            # only what went wrong is passed on.
            if done.returncode != 0:
                sys.exit(f"po4a-translate failed on {master} for {language}:\n{done.stderr}")
            with open(written, encoding="utf-8") as f:
                text = f.read()
        if not os.path.exists(target) or open(target, encoding="utf-8").read() != text:
            with open(target, "w", encoding="utf-8") as f:
                f.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    translate(*sys.argv[1:])
