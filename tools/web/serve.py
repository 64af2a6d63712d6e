#!/usr/bin/env python3
"""Serves the built page (build-web/) to a browser: only the page's own files, compressed when
the browser takes it, with the types a browser needs to start WebAssembly and to install the
page (its manifest, icons and service worker). Each answer carries a tag of its bytes, so that a
browser that has the file already is told "not modified" instead of being sent it again.

    tools/web/serve.py [--host 127.0.0.1] [--port 8080] [DIR]
    tools/web/serve.py --precompress DIR

Brotli takes a fifth off gzip's size of the program, but at its best it is too slow to run per
request: --precompress (which `make web` runs, with Debian's python3-brotli) writes NAME.br beside
each file, and the server sends that to a browser that takes brotli, as long as it is not older
than the file. Otherwise, and for the rest, it sends gzip.
"""
import argparse
import gzip
import hashlib
import http.server
import os
import re
import sys

TYPES = {
    "index.html": "text/html; charset=utf-8",
    "index.js": "text/javascript; charset=utf-8",
    "index.wasm": "application/wasm",
    "index.data": "application/octet-stream",
    "manifest.webmanifest": "application/manifest+json",
    "sw.js": "text/javascript; charset=utf-8",
    "icon-192.png": "image/png",
    "icon-512.png": "image/png",
    "icon-maskable-512.png": "image/png",
    "NOTICES.md": "text/plain; charset=utf-8",
    "LICENSE": "text/plain; charset=utf-8",
}
# Already compressed.
STORED = {"image/png"}
# The notices NOTICES.md links: a name of letters, digits and dashes, nothing that leaves the folder.
NOTICE = re.compile(r"third-party/[A-Za-z0-9-]+\.copyright")


def type_of(name):
    return TYPES.get(name) or ("text/plain; charset=utf-8" if NOTICE.fullmatch(name) else None)


def compressible(name):
    return type_of(name) is not None and type_of(name) not in STORED


def precompress(directory):
    import brotli  # Debian's python3-brotli; only this needs it

    for name in sorted(os.listdir(directory)):
        if not compressible(name):
            continue
        with open(os.path.join(directory, name), "rb") as f:
            packed = brotli.compress(f.read(), quality=11)
        with open(os.path.join(directory, name + ".br"), "wb") as f:
            f.write(packed)
        print(f"{name}.br: {len(packed)} bytes", file=sys.stderr)


def read_brotli(path, stat):
    """NAME.br's bytes, when it is there and not older than NAME (else another build's)."""
    try:
        packed = os.stat(path + ".br")
        if packed.st_mtime_ns < stat.st_mtime_ns:
            return None
        with open(path + ".br", "rb") as f:
            return f.read()
    except OSError:
        return None


def handler_for(directory):
    cache = {}  # name -> (mtime, size, raw, gzipped or None, brotli or None, tag)

    def load(name):
        path = os.path.join(directory, name)
        stat = os.stat(path)
        if name not in cache or cache[name][:2] != (stat.st_mtime_ns, stat.st_size):
            with open(path, "rb") as f:
                raw = f.read()
            packed = gzip.compress(raw, 9) if compressible(name) else None
            brotli_packed = read_brotli(path, stat) if compressible(name) else None
            tag = '"' + hashlib.sha256(raw).hexdigest()[:32] + '"'
            cache[name] = (stat.st_mtime_ns, stat.st_size, raw, packed, brotli_packed, tag)
        return cache[name][2:]

    class Handler(http.server.BaseHTTPRequestHandler):
        # Keeps the connection for the page's next request (every answer has its length).
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            self.send_page(True)

        def do_HEAD(self):
            self.send_page(False)

        def send_page(self, with_body):
            name = self.path.split("?", 1)[0].lstrip("/") or "index.html"
            content_type = type_of(name)
            if content_type is None:
                self.send_error(404)
                return
            try:
                raw, packed, brotli_packed, tag = load(name)
            except OSError:
                self.send_error(404, "not built yet: run make web")
                return
            accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
            encoding = "br" if brotli_packed is not None and "br" in accepted else "gzip" if packed is not None and "gzip" in accepted else None
            if tag in (t.strip() for t in self.headers.get("If-None-Match", "").split(",")):
                self.send_response(304)
                self.send_header("ETag", tag)
                self.send_header("Cache-Control", "no-cache")
                self.end_headers()
                return
            body = {"br": brotli_packed, "gzip": packed}.get(encoding, raw)
            self.send_response(200)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            # Always asked again (the tag makes that cheap): a new build is seen at once.
            self.send_header("Cache-Control", "no-cache")
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("X-Content-Type-Options", "nosniff")
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.end_headers()
            if with_body:
                self.wfile.write(body)

    return Handler


def main():
    parser = argparse.ArgumentParser(description="Serve the built page.")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--precompress", action="store_true", help="write NAME.br beside each file, and serve nothing")
    parser.add_argument("directory", nargs="?", default="build-web")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.directory, "index.html")):
        sys.exit(f"serve.py: no page in {args.directory}/ (run make web)")
    if args.precompress:
        precompress(args.directory)
        return
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler_for(os.path.abspath(args.directory)))
    print(f"Serving {args.directory}/ at http://{args.host}:{server.server_address[1]}/ (Ctrl-C stops)", file=sys.stderr)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
