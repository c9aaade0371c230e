#!/usr/bin/env python3
"""Lays out the browser build's folder of static files: the page, the program (.js + .wasm)
and the assets in packs, each beside a gzip copy for servers that hand those out.

  web_site.py SITE_DIR ASSETS_DIR PAGE FILE_PACKAGER

Packs, so that the first frame waits only for what the first screen shows:
  boot.data    the font and the first screen's pictures, in every variant (loaded before start)
  common.data  sounds, the other files, the pictures without a variant suffix
  v2x.data / v4x.data   the @2x / @4x pictures (the page loads the one its pixels need)
"""
import gzip
import os
import shutil
import subprocess
import sys

BOOT = ("Action_Man_Bold.ttf", "Background", "OverlayCheck", "SingleButton", "SquareButton")


def pack_of(name):
    base = os.path.basename(name)
    stem = base.split("@")[0].rsplit(".", 1)[0]
    if base in BOOT or stem in BOOT and "/" not in name:
        return "boot"
    if "@4x." in base:
        return "v4x"
    if "@2x." in base:
        return "v2x"
    return "common"


def main():
    site, assets, page, packager = sys.argv[1:5]
    os.makedirs(site, exist_ok=True)
    packs = {}
    for root, _, files in os.walk(assets):
        for f in sorted(files):
            path = os.path.join(root, f)
            rel = os.path.relpath(path, assets)
            if rel.endswith(".LICENSE.txt") or rel == "MANIFEST.txt":
                continue
            packs.setdefault(pack_of(rel), []).append(rel)
    for name, files in sorted(packs.items()):
        args = [sys.executable, packager, os.path.join(site, name + ".data"), "--js-output=" + os.path.join(site, name + ".js"),
                "--export-name=Module", "--no-node"]
        # An @ inside a name is written @@: a lone one parts the source from the target.
        esc = lambda p: p.replace("@", "@@")
        args += ["--preload"] + ["%s@/assets/%s" % (esc(os.path.join(assets, r)), esc(r)) for r in files]
        r = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if r.returncode != 0:
            sys.exit("packing %s failed:\n%s" % (name, r.stderr))
    shutil.copyfile(page, os.path.join(site, "index.html"))
    for f in os.listdir(site):
        if f.endswith((".js", ".wasm", ".data", ".html")):
            src = os.path.join(site, f)
            with open(src, "rb") as i, open(src + ".gz", "wb") as raw:
                with gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=9, mtime=0) as o:
                    shutil.copyfileobj(i, o)


if __name__ == "__main__":
    main()
