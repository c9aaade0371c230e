#!/usr/bin/env python3
"""Serves the browser build's folder on 127.0.0.1, handing out the gzip copy of a file when the
browser accepts it, as a static host that compresses would.

  web_serve.py SITE_DIR [PORT]     (PORT 0 or none: any free one)

Prints "Open http://127.0.0.1:PORT/ in a browser" once it listens, then serves until stopped.
"""
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8", ".json": "application/json",
         ".webmanifest": "application/manifest+json", ".png": "image/png"}


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.translate_path(self.path.split("?", 1)[0])
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or not os.path.realpath(path).startswith(os.path.realpath(self.directory)):
            self.send_error(404)
            return
        gz = path + ".gz"
        use_gz = "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(gz)
        with open(gz if use_gz else path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if use_gz:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        self.wfile.write(body)


def main():
    site = os.path.abspath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    handler = lambda *a, **k: Handler(*a, directory=site, **k)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print("Open http://127.0.0.1:%d/ in a browser" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
