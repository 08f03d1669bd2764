#!/usr/bin/env python3
"""Serves the browser game's site on this machine as a real server should
(README: "Serving the site"): each file with its type, gzip-compressed where
the browser takes it, the program's versioned files cached for a year and
the rest revalidated each time, and the page with its own policy as a header.

Usage: serve.py SITE-FOLDER PORT
"""

import gzip
import http.server
import os
import re
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".htm": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
}
COMPRESSED = {".html", ".htm", ".js", ".wasm", ".data", ".webmanifest"}
VERSIONED = re.compile(r"^zelvane21-[0-9a-f]{12}\.(js|wasm|data)$")
POLICY = re.compile(r'<meta http-equiv="Content-Security-Policy" content="([^"]+)">')


class SiteHandler(http.server.BaseHTTPRequestHandler):
    folder = ""
    policy = ""

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        name = "index.html" if path.endswith("/") and path.count("/") == 1 else path.lstrip("/")
        # The site is one flat folder: nothing else is served.
        if "/" in name or name.startswith(".") or not os.path.isfile(os.path.join(self.folder, name)):
            self.send_error(404)
            return
        with open(os.path.join(self.folder, name), "rb") as f:
            content = f.read()
        extension = os.path.splitext(name)[1]
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
        if VERSIONED.match(name):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        if name == "index.html":
            self.send_header("Content-Security-Policy", self.policy + "; frame-ancestors 'none'")
        self.send_header("X-Content-Type-Options", "nosniff")
        if extension in COMPRESSED:
            self.send_header("Vary", "Accept-Encoding")
            if "gzip" in self.headers.get("Accept-Encoding", ""):
                content = gzip.compress(content, 6)
                self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(content)))
        self.end_headers()
        if body:
            self.wfile.write(content)


def main():
    if len(sys.argv) != 3 or not sys.argv[2].isdigit():
        sys.exit("usage: serve.py SITE-FOLDER PORT")
    SiteHandler.folder = os.path.realpath(sys.argv[1])
    with open(os.path.join(SiteHandler.folder, "index.html"), encoding="utf-8") as f:
        found = POLICY.search(f.read())
    if not found:
        sys.exit(f"serve.py: {sys.argv[1]}/index.html carries no policy")
    SiteHandler.policy = found.group(1)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), SiteHandler)
    print(f"Zelvane 21 is at http://127.0.0.1:{sys.argv[2]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
