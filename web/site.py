#!/usr/bin/env python3
"""Assembles the browser game's site from the linked program and the page.

The program's files (zelvane21.js, .wasm, .data) get the build's version in
their names, so that a browser or a cache holding an older build never meets
them with another build's files; the version is a hash of everything the site
serves. The page learns the names and sizes (it shows the download's
progress), and carries a Content-Security-Policy whose hashes allow its own
inline script and style and nothing else inline. The service worker caches
exactly this build's files under the version's name. The help page is the
desktop's with the browser's own sections in place of the desktop's.

Each language the game speaks (--language) gives the page its texts'
translations, from the entries of po/LANG.po found in the page; each with
translated documents (--help-language) has its help page LANG/zelvane.htm, in
a folder named as the program's data folder names it, made as the English
one is from that language's zelvane.htm and browser.htm (which
po/translate_docs.py writes).

Usage: site.py --program DIR --page index.html --worker sw.js --help-page zelvane.htm
               --help-sections browser.htm [--catalogs PO --language LANG...]
               [--translated-help DOCS --help-language LANG...] --out SITE [FILE...]
PO holds LANG.po, DOCS holds LANG/zelvane.htm and LANG/browser.htm. FILEs
(the manifest, the icons) are copied as they are.
"""

import argparse
import base64
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "po"))
import catalog  # noqa: E402

PROGRAM = "zelvane21"
VERSIONED = [PROGRAM + ".js", PROGRAM + ".wasm", PROGRAM + ".data"]
HELP = "zelvane.htm"
PAGE_SOURCE = "web/index.html"
# A value the page puts into its text, "{status}".
PLACEHOLDER = re.compile(r"\{(\w+)\}")
# Another build's program files, or an unversioned one of an earlier layout.
OLD_BUILD = re.compile(re.escape(PROGRAM) + r"(-[0-9a-f]{12})?\.(js|wasm|data)$")


def fail(message):
    sys.exit("site.py: " + message)


def read(path, mode="r"):
    try:
        with open(path, mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
            return f.read()
    except OSError as e:
        fail(f"cannot read {path}: {e.strerror}")


def write(path, data):
    """Replaces path whole, so that a server never sends half a file."""
    folder = os.path.dirname(path)
    fd, temp = tempfile.mkstemp(dir=folder, prefix=".site-")
    with os.fdopen(fd, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))
    os.chmod(temp, 0o644)
    os.replace(temp, path)


def browser_help(page, sections):
    begin, end = "<!-- desktop: begin -->", "<!-- desktop: end -->"
    if page.count(begin) != 1 or page.count(end) != 1 or page.index(begin) > page.index(end):
        fail(f"the help page must mark the desktop's sections once with {begin} ... {end}")
    return page[: page.index(begin)] + sections.strip() + "\n" + page[page.index(end) + len(end) :]


def page_texts(po):
    """The translations of the page's texts in a catalog, each keeping the
    English text's placeholders, which the page fills in. A text left as it
    is in English needs no entry."""
    try:
        texts = catalog.read(po, [PAGE_SOURCE])
    except (OSError, subprocess.CalledProcessError) as e:
        fail(f"cannot read the catalog {po}: {e}")
    texts = {english: text for english, text in texts.items() if text != english}
    for english, text in texts.items():
        if sorted(PLACEHOLDER.findall(english)) != sorted(PLACEHOLDER.findall(text)):
            fail(f"{po}: the translation of {english!r} must keep its placeholders "
                 f"{PLACEHOLDER.findall(english)}, not {PLACEHOLDER.findall(text)}")
    return texts


def script_value(value):
    """A JSON value as the page's script may hold it: no "<" that could end
    the script or open a comment in it."""
    return json.dumps(value, ensure_ascii=False, sort_keys=True,
                      separators=(",", ":")).replace("<", "\\u003c")


def source_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def inline(page, tag):
    """The text of the page's one inline <tag> element."""
    found = re.findall(rf"<{tag}>(.*?)</{tag}>", page, re.S)
    if len(found) != 1:
        fail(f"the page must hold exactly one inline <{tag}>, not {len(found)}")
    return found[0]


def policy(page):
    """What the page may load: its own files, its one script and style, and
    the WebAssembly its program compiles."""
    return "; ".join([
        "default-src 'none'",
        "script-src 'self' 'wasm-unsafe-eval' " + source_hash(inline(page, "script")),
        "style-src 'self' " + source_hash(inline(page, "style")),
        "img-src 'self'",
        "connect-src 'self'",
        "manifest-src 'self'",
        "worker-src 'self'",
        "base-uri 'none'",
        "form-action 'self'",
    ])


def fill(text, name, value, where):
    placeholder = "@" + name + "@"
    if text.count(placeholder) != 1:
        fail(f"{where} must hold {placeholder} once")
    return text.replace(placeholder, value)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--worker", required=True)
    parser.add_argument("--help-page", required=True)
    parser.add_argument("--help-sections", required=True)
    parser.add_argument("--catalogs")
    parser.add_argument("--translated-help")
    parser.add_argument("--language", action="append", default=[])
    parser.add_argument("--help-language", action="append", default=[])
    parser.add_argument("--out", required=True)
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    if args.language and not args.catalogs:
        parser.error("--language needs --catalogs")
    if args.help_language and not args.translated_help:
        parser.error("--help-language needs --translated-help")

    program = {name: read(os.path.join(args.program, name), "rb") for name in VERSIONED}
    plain = {HELP: browser_help(read(args.help_page), read(args.help_sections)).encode("utf-8")}
    translations = {}
    for language in args.language:
        translations[language] = page_texts(os.path.join(args.catalogs, language + ".po"))
    for language in args.help_language:
        docs = os.path.join(args.translated_help, language)
        plain[language + "/" + HELP] = browser_help(
            read(os.path.join(docs, HELP)), read(os.path.join(docs, "browser.htm"))).encode("utf-8")
    for path in args.files:
        plain[os.path.basename(path)] = read(path, "rb")
    page, worker = read(args.page), read(args.worker)
    page = fill(page, "ZELVANE_TRANSLATIONS", script_value(translations), args.page)

    # Everything served goes into the version, the page and the worker too.
    digest = hashlib.sha256()
    for name, data in sorted({**program, **plain, "index.html": page.encode(), "sw.js": worker.encode()}.items()):
        digest.update(name.encode() + b"\0" + hashlib.sha256(data).digest())
    version = digest.hexdigest()[:12]

    names = {name: name.replace(".", "-" + version + ".", 1) for name in VERSIONED}
    build = {"version": version,
             "files": {name: {"name": names[name], "size": len(data)} for name, data in program.items()}}
    page = fill(page, "ZELVANE_BUILD", json.dumps(build, separators=(",", ":")), args.page)
    page = fill(page, "ZELVANE_POLICY", policy(page), args.page)
    cached = ["./"] + sorted(names.values()) + sorted(plain)
    worker = fill(worker, "ZELVANE_VERSION", json.dumps(version), args.worker)
    worker = fill(worker, "ZELVANE_FILES", json.dumps(cached), args.worker)

    os.makedirs(args.out, exist_ok=True)
    for name, data in program.items():
        write(os.path.join(args.out, names[name]), data)
    for name, data in plain.items():
        os.makedirs(os.path.dirname(os.path.join(args.out, name)), exist_ok=True)
        write(os.path.join(args.out, name), data)
    write(os.path.join(args.out, "sw.js"), worker)
    # The page last: until it is replaced, the old page finds its old files.
    write(os.path.join(args.out, "index.html"), page)
    for name in os.listdir(args.out):
        if OLD_BUILD.match(name) and name not in names.values():
            os.remove(os.path.join(args.out, name))


if __name__ == "__main__":
    main()
