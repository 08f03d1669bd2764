#!/usr/bin/env python3
"""Writes the translation templates from the sources: po/zelvane21.pot for the
program (its resource script and the system's, the game's texts in engine/
and window/, the browser page's texts, the desktop entry and the metainfo) and
po/docs/zelvane21-docs.pot for the help pages and the man page.

Usage: po/make_pot.py [--check] [SOURCE_ROOT]
A template is rewritten only when more than its creation date changed; its
references name files, not lines. With
--check nothing is written: the exit status is 1 when a template is out of
date with the sources."""

import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import resources  # noqa: E402

PACKAGE = "zelvane21"
BUGS = "https://github.com/zelvane21/zelvane21/issues"
GAME_SOURCES = ["engine", "window"]
RESOURCE_SCRIPTS = ["res/Zelvane21.rc", "platform/loader/SystemStrings.rc"]
PAGE = "web/index.html"
DESKTOP_ENTRY = "desktop/launcher.desktop.in"
METAINFO = "desktop/metainfo.xml.in"
HELP_PAGES = ["help/zelvane.htm", "help/browser.htm"]
MAN_PAGE = "desktop/zelvane21.6"
METAINFO_RULES = "/usr/share/gettext/its/metainfo.its"


def run(args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs).stdout


def xgettext(root, args, stdin=None):
    # References name files without lines, so that the template changes only
    # when the texts do.
    common = ["xgettext", "--from-code=UTF-8", "--add-comments=TRANSLATORS:",
              "--add-location=file",
              "--package-name=" + PACKAGE, "--msgid-bugs-address=" + BUGS, "-o", "-"]
    return run(common + args, input=stdin, cwd=root)


def game_texts(root):
    files = sorted(os.path.join(folder, name) for folder in GAME_SOURCES
                   for name in os.listdir(os.path.join(root, folder)) if name.endswith(".cpp"))
    return xgettext(root, ["-L", "C++", "-k", "-kGameText", "-kFormatted"] + files)


def page_texts(root):
    """The page's texts are the t("...") calls of its scripts; the rest of the
    page is blanked line for line, so that references keep their lines."""
    with open(os.path.join(root, PAGE), encoding="utf-8") as f:
        page = f.read()
    script = []
    for number, part in enumerate(re.split(r"(<script>|</script>)", page)):
        inside = number % 4 == 2
        script.append(part if inside else "\n" * part.count("\n") + " " * len(part.split("\n")[-1]))
    pot = xgettext(root, ["-L", "JavaScript", "-k", "-kt", "-"], stdin="".join(script))
    return pot.replace("#: standard input", "#: " + PAGE)


def desktop_texts(root):
    # The name stays "Zelvane 21" in every language.
    return xgettext(root, ["-L", "Desktop", "-k", "-kGenericName", "-kComment", "-kKeywords",
                     DESKTOP_ENTRY])


def metainfo_texts(root):
    return xgettext(root, ["--its=" + METAINFO_RULES, METAINFO])


def program_template(root):
    parts = [game_texts(root)]
    parts += [resources.extract(os.path.join(root, script), script) for script in RESOURCE_SCRIPTS]
    parts += [page_texts(root), desktop_texts(root), metainfo_texts(root)]
    with tempfile.TemporaryDirectory() as folder:
        names = []
        for i, part in enumerate(parts):
            if "msgid" not in part:
                continue
            names.append(os.path.join(folder, f"{i}.pot"))
            with open(names[-1], "w", encoding="utf-8") as f:
                f.write(part)
        return run(["msgcat", "--use-first", "--to-code=UTF-8", "--add-location=file"] + names)


def docs_template(root):
    with tempfile.TemporaryDirectory() as folder:
        names = []
        for kind, masters, options in (("xhtml", HELP_PAGES, ["-o", "untranslated=<style>"]),
                                       ("man", [MAN_PAGE], [])):
            names.append(os.path.join(folder, kind + ".pot"))
            args = ["po4a-updatepo", "-f", kind, "-M", "UTF-8", "--porefs", "file",
                    "--package-name", PACKAGE,
                    "--msgid-bugs-address", BUGS, "-p", names[-1]] + options
            for master in masters:
                args += ["-m", master]
            run(args, cwd=root)
        return run(["msgcat", "--use-first", "--to-code=UTF-8", "--add-location=file"] + names)


def without_date(pot):
    return re.sub(r'"POT-Creation-Date: [^"]*"\n', "", pot)


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    stale = []
    for path, make in (("po/zelvane21.pot", program_template),
                       ("po/docs/zelvane21-docs.pot", docs_template)):
        pot = make(root)
        full = os.path.join(root, path)
        old = open(full, encoding="utf-8").read() if os.path.exists(full) else ""
        if without_date(old) == without_date(pot):
            continue
        stale.append(path)
        if not check:
            with open(full, "w", encoding="utf-8") as f:
                f.write(pot)
    for path in stale:
        print(f"{path} {'is out of date: run po/make_pot.py' if check else 'written'}",
              file=sys.stderr)
    return 1 if check and stale else 0


if __name__ == "__main__":
    sys.exit(main())
