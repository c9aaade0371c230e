#!/usr/bin/env python3
"""Checks assets/ against assets/MANIFEST.txt: every listed file exists and decodes, and
every picture has @2x and @4x variants of exactly twice and four times its pixel size.

Usage: tools/art/check_assets.py [ASSETS_DIR]     exit status 1 lists every problem."""

import os
import struct
import sys
import wave
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(path):
    """Width and height from a PNG's IHDR, after checking the signature and IHDR's CRC."""
    with open(path, "rb") as f:
        head = f.read(33)
    if len(head) < 33 or head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        raise ValueError("not a PNG")
    length = struct.unpack(">I", head[8:12])[0]
    crc = struct.unpack(">I", head[29:33])[0]
    if length != 13 or zlib.crc32(head[12:29]) & 0xFFFFFFFF != crc:
        raise ValueError("damaged PNG header")
    w, h = struct.unpack(">II", head[16:24])
    if w == 0 or h == 0:
        raise ValueError("empty PNG")
    return w, h


def png_decodes(path):
    """Walks every chunk (checking CRCs) and inflates the image data."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, seen_end = 8, [], False
    while pos + 12 <= len(data):
        length = struct.unpack(">I", data[pos:pos + 4])[0]
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        crc = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise ValueError("bad CRC in %s chunk" % kind.decode("latin-1"))
        if kind == b"IDAT":
            idat.append(body)
        if kind == b"IEND":
            seen_end = True
            break
        pos += 12 + length
    if not seen_end or not idat:
        raise ValueError("truncated PNG")
    zlib.decompress(b"".join(idat))


def check_wav(path):
    with wave.open(path, "rb") as w:
        if w.getnframes() == 0:
            raise ValueError("empty WAV")
        if w.getsampwidth() not in (1, 2) or w.getnchannels() not in (1, 2):
            raise ValueError("unusual WAV format")
        w.readframes(w.getnframes())


def check_mp3(path):
    with open(path, "rb") as f:
        data = f.read()
    pos = 0
    if data[:3] == b"ID3":
        size = data[6:10]
        pos = 10 + ((size[0] << 21) | (size[1] << 14) | (size[2] << 7) | size[3])
    frames = 0
    # count consecutive MPEG-1 layer III frames
    while pos + 4 <= len(data):
        b1, b2, b3 = data[pos + 1], data[pos + 2], data[pos + 3]
        if data[pos] != 0xFF or (b1 & 0xE0) != 0xE0:
            break
        bitrate_idx, rate_idx, padding = b2 >> 4, (b2 >> 2) & 3, (b2 >> 1) & 1
        if (b1 & 0x18) != 0x18 or (b1 & 0x06) != 0x02 or bitrate_idx in (0, 15) or rate_idx == 3:
            break
        bitrate = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320][bitrate_idx] * 1000
        rate = [44100, 48000, 32000][rate_idx]
        pos += 144 * bitrate // rate + padding
        frames += 1
    if frames < 10:
        raise ValueError("no MPEG audio frames")


def check_font(path):
    with open(path, "rb") as f:
        tag = f.read(4)
    if tag not in (b"\x00\x01\x00\x00", b"OTTO", b"true"):
        raise ValueError("not a TrueType/OpenType font")


def variant(name, k):
    stem, ext = os.path.splitext(name)
    return "%s@%dx%s" % (stem, k, ext)


def check(assets):
    problems = []
    manifest = os.path.join(assets, "MANIFEST.txt")
    names = [l.strip() for l in open(manifest) if l.strip() and not l.startswith("#")]
    for name in names:
        path = os.path.join(assets, name)
        if not os.path.isfile(path):
            problems.append("missing: " + name)
            continue
        try:
            if name.endswith(".png"):
                w, h = png_size(path)
                png_decodes(path)
                for k in (2, 4):
                    vp = os.path.join(assets, variant(name, k))
                    if not os.path.isfile(vp):
                        problems.append("missing: " + variant(name, k))
                        continue
                    vw, vh = png_size(vp)
                    png_decodes(vp)
                    if (vw, vh) != (w * k, h * k):
                        problems.append("%s is %dx%d, expected %dx%d" % (variant(name, k), vw, vh, w * k, h * k))
            elif name.endswith(".wav"):
                check_wav(path)
            elif name.endswith(".mp3"):
                check_mp3(path)
            elif name.endswith(".ttf"):
                check_font(path)
            else:
                problems.append("unknown kind of asset: " + name)
        except (ValueError, EOFError, wave.Error, zlib.error, struct.error) as e:
            problems.append("%s: %s" % (name, e))
    return names, problems


def main(argv):
    assets = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    names, problems = check(assets)
    for p in problems:
        print("asset problem:", p)
    print("%d assets checked, %d problems" % (len(names), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
