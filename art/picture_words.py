"""Reads the words pictures carry from game/content/PictureWords.h, so that the
pictures and the questions that ask about them always agree."""

import os
import re

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game", "content", "PictureWords.h")

_LINE = re.compile(r'^\s*inline\s+constexpr\s+(const\s+char\s*\*|int)\s+([A-Z0-9_]+)\s*=\s*(".*"|-?\d+)\s*;')


def load(path=HEADER):
    words = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = _LINE.match(line)
            if not m:
                continue
            kind, name, value = m.groups()
            if kind == "int":
                words[name] = int(value)
            else:
                words[name] = bytes(value[1:-1], "utf-8").decode("unicode_escape")
    return words


WORDS = load()

if __name__ == "__main__":
    for k, v in WORDS.items():
        print(k, "=", repr(v))
