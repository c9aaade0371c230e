#!/usr/bin/env python3
"""Renders assets/ from art/: pictures at 1x, 2x and 4x, sounds, music, font, the manifest
and art/contact-sheet.png; and the desktop icon's small sizes into dist/icons/. Files whose sources did not change are left alone, so that a
second run rewrites nothing (art/render-stamps.txt remembers what each file was made from)."""

import concurrent.futures as cf
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "art")
ASSETS = os.path.join(ROOT, "assets")
STAMPS = os.path.join(ART, "render-stamps.txt")
FONT_SRC = "/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf"
FONT_LICENCE = "/usr/share/doc/fonts-cherrybomb/copyright"
FONT = os.path.join(ASSETS, "Action_Man_Bold.ttf")
SCALES = (1, 2, 4)
ICONS = os.path.join(ROOT, "dist", "icons")
# Desktop icon sizes drawn from the icon's SVG. 256 and 512 are AppIcon.png and its @2x.
ICON_SIZES = (16, 24, 32, 48, 64, 128)


def sha(*chunks):
    h = hashlib.sha256()
    for c in chunks:
        h.update(c if isinstance(c, bytes) else c.encode())
    return h.hexdigest()[:16]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def load_stamps():
    stamps = {}
    if os.path.exists(STAMPS):
        for line in open(STAMPS):
            parts = line.split()
            if len(parts) == 2:
                stamps[parts[0]] = parts[1]
    return stamps


def save_stamps(stamps):
    with open(STAMPS, "w") as f:
        for k in sorted(stamps):
            f.write("%s %s\n" % (k, stamps[k]))


def copy_if_changed(src, dst):
    if not os.path.exists(dst) or read(src) != read(dst):
        shutil.copyfile(src, dst)


def variant(name, k):
    stem, ext = os.path.splitext(name)
    return name if k == 1 else "%s@%dx%s" % (stem, k, ext)


def render_picture(job):
    name, w, h, svg_path, env = job
    for k in SCALES:
        out = os.path.join(ASSETS, variant(name, k))
        subprocess.run(["rsvg-convert", "-w", str(w * k), "-h", str(h * k), "-o", out, svg_path],
                       check=True, env=env)
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", out], check=True)
    return name


def main(argv):
    force = "--force" in argv
    os.makedirs(os.path.join(ASSETS, "Sounds"), exist_ok=True)
    stamps = {} if force else load_stamps()

    # the font, shipped under the name the game asks for, with its licence beside it
    copy_if_changed(FONT_SRC, FONT)
    copy_if_changed(FONT_LICENCE, os.path.join(ASSETS, "Action_Man_Bold.LICENSE.txt"))
    font_hash = sha(read(FONT))

    # pictures: generate the SVGs, then render the changed ones
    subprocess.run([sys.executable, os.path.join(ART, "build_svgs.py")], check=True)
    index = [l.split() for l in open(os.path.join(ART, "svg", "index.txt")) if l.strip()]
    tmp = tempfile.mkdtemp(prefix="nog-fonts-")
    conf = os.path.join(tmp, "fonts.conf")
    with open(conf, "w") as f:
        f.write('<?xml version="1.0"?><fontconfig><dir>%s</dir><dir>/usr/share/fonts/truetype/dejavu</dir>'
                '<cachedir>%s</cachedir></fontconfig>' % (ASSETS, os.path.join(tmp, "cache")))
    env = dict(os.environ, FONTCONFIG_FILE=conf)
    jobs, new_stamps = [], {}
    for name, w, h in index:
        svg_path = os.path.join(ART, "svg", name[:-4] + ".svg")
        st = sha(read(svg_path), font_hash, "x".join(map(str, SCALES)))
        new_stamps[name] = st
        outs = [os.path.join(ASSETS, variant(name, k)) for k in SCALES]
        if stamps.get(name) != st or not all(os.path.exists(o) for o in outs):
            jobs.append((name, int(w), int(h), svg_path, env))
    with cf.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for name in pool.map(render_picture, jobs):
            print("rendered", name)
    shutil.rmtree(tmp, ignore_errors=True)
    stamps.update(new_stamps)
    for gone in set(k for k in stamps if k.endswith(".png")) - set(new_stamps):
        for k in SCALES:
            p = os.path.join(ASSETS, variant(gone, k))
            if os.path.exists(p):
                os.remove(p)
        del stamps[gone]

    # the desktop icon at the small sizes of the icon theme
    os.makedirs(ICONS, exist_ok=True)
    icon_svg = os.path.join(ART, "svg", "AppIcon.svg")
    st = sha(read(icon_svg), "x".join(map(str, ICON_SIZES)))
    icon_outs = [os.path.join(ICONS, "AppIcon-%d.png" % n) for n in ICON_SIZES]
    if stamps.get("icons") != st or not all(os.path.exists(o) for o in icon_outs):
        for n, out in zip(ICON_SIZES, icon_outs):
            subprocess.run(["rsvg-convert", "-w", str(n), "-h", str(n), "-o", out, icon_svg], check=True)
            subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", out], check=True)
            print("rendered", os.path.relpath(out, ROOT))
        stamps["icons"] = st

    # sounds and music
    sound_dir = os.path.join(ART, "sounds")
    src = b"".join(read(os.path.join(sound_dir, f)) for f in sorted(os.listdir(sound_dir))
                   if f.endswith(".py"))
    st = sha(src)
    sys.path.insert(0, sound_dir)
    import make_sounds  # noqa: E402
    outs = [os.path.join(ASSETS, "Sounds", n) for n in make_sounds.ALL_FILES]
    if stamps.get("sounds") != st or not all(os.path.exists(o) for o in outs):
        make_sounds.make_all(os.path.join(ASSETS, "Sounds"))
        stamps["sounds"] = st
    save_stamps(stamps)

    # the manifest of every file the game loads
    names = [n for n, _, _ in index] + ["Sounds/" + n for n in make_sounds.ALL_FILES] + ["Action_Man_Bold.ttf"]
    manifest = os.path.join(ASSETS, "MANIFEST.txt")
    text = ("# Every asset the game loads, one path a line, relative to assets/.\n"
            "# Each .png also exists as @2x and @4x. Written by tools/render_assets.\n"
            + "\n".join(sorted(names)) + "\n")
    if not os.path.exists(manifest) or open(manifest).read() != text:
        with open(manifest, "w") as f:
            f.write(text)

    contact_sheet([n for n, _, _ in index])
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "art", "check_assets.py")], check=True)


def contact_sheet(names):
    out = os.path.join(ART, "contact-sheet.png")
    args = ["montage", "-font", "DejaVu-Sans", "-pointsize", "11", "-background", "#b5a6cc",
            "-fill", "#202020", "-geometry", "170x130>+8+6", "-tile", "9x", "+set", "date:create",
            "+set", "date:modify"]
    for n in names:
        args += ["-label", n[:-4], os.path.join(ASSETS, n)]
    args += ["-strip", out]
    subprocess.run(args, check=True)
    subprocess.run(["optipng", "-quiet", "-o1", "-strip", "all", out], check=True)


if __name__ == "__main__":
    main(sys.argv[1:])
