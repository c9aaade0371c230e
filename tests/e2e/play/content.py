"""Words the game's pictures and questions share, read from game/content/*.h as the game has them."""

import os
import re

_CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "game", "content")


def word(name):
    """The string constant `name` of game/content/, e.g. word("SIGN_PLACE_NAME")."""
    for header in sorted(os.listdir(_CONTENT)):
        with open(os.path.join(_CONTENT, header)) as f:
            m = re.search(r'\b%s\s*=\s*"([^"]*)"' % re.escape(name), f.read())
        if m:
            return m.group(1)
    raise KeyError(name)
