"""A language's catalog as a dictionary, read with gettext's own tools: the
entries of LANG.po (only those from the given source files, when named)
compiled by msgfmt, which leaves out fuzzy and untranslated ones, and read
back from the compiled form. A key is the English text, or "context\\x04text"
for an entry with a context."""

import struct
import subprocess


def read_mo(data):
    """The messages of a compiled catalog (.mo), by gettext's layout: a magic
    number giving the byte order, a count, and two tables of (length, offset)
    for the originals and the translations. The header entry is left out."""
    if len(data) < 20:
        raise ValueError("not a compiled catalog")
    for order in "<>":
        magic, _, count, originals, translations = struct.unpack(order + "5I", data[:20])
        if magic == 0x950412DE:
            break
    else:
        raise ValueError("not a compiled catalog")
    messages = {}
    for i in range(count):
        length, offset = struct.unpack(order + "2I", data[originals + 8 * i:originals + 8 * i + 8])
        english = data[offset:offset + length].decode("utf-8")
        length, offset = struct.unpack(order + "2I",
                                       data[translations + 8 * i:translations + 8 * i + 8])
        if english:
            messages[english] = data[offset:offset + length].decode("utf-8")
    return messages


def read(po, sources=()):
    """The translated entries of the catalog at `po`; with `sources`
    (wildcards such as "engine/*"), only those referenced from them."""
    text = open(po, "rb").read()
    if sources:
        args = ["msggrep"] + [arg for source in sources for arg in ("-N", source)] + ["-"]
        text = subprocess.run(args, input=text, check=True, capture_output=True).stdout
        if not text.strip():
            return {}
    compiled = subprocess.run(["msgfmt", "-o", "-", "-"], input=text, check=True,
                              capture_output=True).stdout
    return read_mo(compiled)
