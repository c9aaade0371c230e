#!/usr/bin/env python3
"""A promotion server on 127.0.0.1 for the end-to-end tests, well behaved or hostile.

  promo_server.py serve ROOT PORTFILE    serves the files under ROOT (a missing file is a 404 page)
  promo_server.py refuse PORTFILE        holds a port that refuses every connection
  promo_server.py silent PORTFILE        accepts connections and never answers
  promo_server.py trickle PORTFILE       answers 200 with a long body, one byte a second
  promo_server.py png W H OUT [cut]      writes a W x H PNG (cut: only the first half of it)
  promo_server.py png W H OUT cut-in-trns
                                         a W x H palette PNG with transparent colours (tRNS),
                                         cut 100 bytes into that chunk

The port is chosen by the system and written to PORTFILE once the server is ready. The server
runs until it is killed.
"""
import http.server
import os
import socket
import struct
import sys
import threading
import time
import zlib


def write_port(path, port):
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(port))
    os.rename(tmp, path)


def listening_socket():
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", 0))
    return s


def serve(root, port_file):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

        def log_message(self, fmt, *args):
            sys.stderr.write("promo server: " + (fmt % args) + "\n")

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    write_port(port_file, server.server_address[1])
    server.serve_forever()


def refuse(port_file):
    # Bound but not listening: the kernel answers every connection with a reset.
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.bind(("127.0.0.1", 0))
    write_port(port_file, s.getsockname()[1])
    while True:
        time.sleep(60)


def accept_forever(s, handle):
    s.listen(16)
    while True:
        conn, _ = s.accept()
        threading.Thread(target=handle, args=(conn,), daemon=True).start()


def silent(port_file):
    s = listening_socket()
    write_port(port_file, s.getsockname()[1])
    held = []
    accept_forever(s, held.append)


def trickle(port_file):
    def handle(conn):
        try:
            conn.recv(4096)
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 100000\r\n\r\n")
            while True:
                conn.sendall(b"x")
                time.sleep(1)
        except OSError:
            conn.close()

    s = listening_socket()
    write_port(port_file, s.getsockname()[1])
    accept_forever(s, handle)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def palette_png_cut_in_trns(width, height, out):
    """256 colours, each with its own alpha, and the file cut off 100 bytes into the alphas."""
    palette = b"".join(bytes([i, 255 - i, (i * 7) % 256]) for i in range(256))
    alphas = bytes(range(256))
    raw = b"".join(b"\0" + bytes((x + y) % 256 for x in range(width)) for y in range(height))
    head = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
    head += chunk(b"PLTE", palette)
    trns = chunk(b"tRNS", alphas)
    data = head + trns + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(data[: len(head) + 8 + 100])


def png(width, height, out, cut=False):
    """An RGB picture: orange and purple stripes with a darker frame, so a screenshot shows it."""
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            edge = min(x, y, width - 1 - x, height - 1 - y) < max(2, width // 40)
            if edge:
                row += b"\x20\x10\x30"
            elif ((x + y) // max(1, width // 12)) % 2:
                row += b"\xf0\x80\x20"
            else:
                row += b"\x70\x30\xa0"
        rows.append(bytes(row))
        if width * height > 4096 * 4096:
            # Huge pictures are the same row over and over; no need to draw each one.
            rows = [rows[0]] * height
            break
    raw = b"".join(rows)
    data = (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )
    if cut:
        data = data[: len(data) // 2]
    with open(out, "wb") as f:
        f.write(data)


def main(argv):
    mode = argv[1]
    if mode == "serve":
        serve(argv[2], argv[3])
    elif mode == "refuse":
        refuse(argv[2])
    elif mode == "silent":
        silent(argv[2])
    elif mode == "trickle":
        trickle(argv[2])
    elif mode == "png" and len(argv) > 5 and argv[5] == "cut-in-trns":
        palette_png_cut_in_trns(int(argv[2]), int(argv[3]), argv[4])
    elif mode == "png":
        png(int(argv[2]), int(argv[3]), argv[4], len(argv) > 5 and argv[5] == "cut")
    else:
        sys.exit("unknown mode " + mode)


if __name__ == "__main__":
    main(sys.argv)
