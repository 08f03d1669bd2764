#!/usr/bin/env python3
"""Configures a translated man page as the build configures the English one,
its @PROJECT_VERSION@ made the version, and starts each sentence of its text
on a line of its own, as roff reads a sentence's end: po4a rewraps a
translated paragraph, sentences and all, which man-page linters refuse.

Usage: desktop/configure_man.py VERSION PAGE OUT
OUT is written only when its text changed, so that what is made from it is
not made again for nothing."""

import os
import re
import sys

# A sentence's end ('.', '!' or '?', with any closing brackets and quotes)
# and the spaces after it, when a word follows.
SENTENCE_END = re.compile(r"([.!?][)\]\"'»”]*) +(?=(\S))")
# Displays whose lines are shown as they are written.
UNFILLED = {".Bd": ".Ed", ".nf": ".fi"}


def split_sentences(line):
    def end(match):
        return match.group(1) + "\n" if match.group(2).isupper() else match.group(0)

    return SENTENCE_END.sub(end, line)


def configure(text, version):
    out = []
    closing = None
    for line in text.replace("@PROJECT_VERSION@", version).split("\n"):
        macro = line.split(" ", 1)[0]
        if closing:
            closing = None if macro == closing else closing
        elif macro in UNFILLED:
            closing = UNFILLED[macro]
        elif not line.startswith((".", "'")):
            line = split_sentences(line)
        out.append(line)
    return "\n".join(out)


def main(version, page, target):
    with open(page, encoding="utf-8") as f:
        text = configure(f.read(), version)
    if os.path.exists(target):
        with open(target, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(target, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
