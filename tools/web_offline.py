#!/usr/bin/env python3
"""Makes the browser build's folder installable and playable offline: the web app manifest, the
icons it names (the hicolor set the desktop installs) and the service worker, whose version is
the build's files' digest, so that a new build replaces what browsers keep of the last one.

  web_offline.py SITE_DIR WEB_DIR ICONS_DIR ASSETS_DIR

WEB_DIR holds manifest.webmanifest and sw.js (with @VERSION@ and @FIRST@ to fill in).
"""
import gzip
import hashlib
import json
import os
import shutil
import sys

# What the first screen needs before its first frame; the other packs are kept as they load.
FIRST = ["./", "index.html", "noggintrap.js", "noggintrap.wasm", "boot.js", "boot.data", "manifest.webmanifest"]


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
    # Beside a gzip copy, as every file the server may hand out compressed: a stale one would win.
    with open(path + ".gz", "wb") as raw:
        with gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=9, mtime=0) as o:
            o.write(data)


def main():
    site, web, icons, assets = sys.argv[1:5]
    os.makedirs(os.path.join(site, "icons"), exist_ok=True)
    sources = {size: os.path.join(icons, "AppIcon-%d.png" % size) for size in (48, 64, 128)}
    sources[256] = os.path.join(assets, "AppIcon.png")
    sources[512] = os.path.join(assets, "AppIcon@2x.png")
    with open(os.path.join(web, "manifest.webmanifest")) as f:
        manifest = json.load(f)
    for icon in manifest["icons"]:
        size = int(icon["sizes"].split("x")[0])
        shutil.copyfile(sources[size], os.path.join(site, icon["src"]))
    write(os.path.join(site, "manifest.webmanifest"), json.dumps(manifest, indent=1).encode())

    digest = hashlib.sha256()
    for root, _, files in sorted(os.walk(site)):
        for name in sorted(files):
            if name.endswith(".gz") or name == "sw.js":
                continue
            path = os.path.join(root, name)
            digest.update(os.path.relpath(path, site).encode() + b"\0")
            with open(path, "rb") as f:
                digest.update(f.read())
    first = FIRST + [i["src"] for i in manifest["icons"]]
    with open(os.path.join(web, "sw.js")) as f:
        worker = f.read().replace("@VERSION@", digest.hexdigest()[:16]).replace("@FIRST@", json.dumps(first))
    write(os.path.join(site, "sw.js"), worker.encode())


if __name__ == "__main__":
    main()
