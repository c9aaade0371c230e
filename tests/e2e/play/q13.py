"""Question 13: stop each mummy while it stands upright, judged from its rotation in the tree."""

from play.common import wait_requested
from drive import DriveError

FRAME_MS = 1000 / 60
DEGREES_A_FRAME = 1.5


def _tilt(rotation):
    """Degrees from upright, -180..180."""
    a = rotation % 360
    return a - 360 if a > 180 else a


def _stop_upright(d, name, backwards):
    for _ in range(200):
        m = d.find(name=name)
        if m.get("rotation") is None:
            raise DriveError("the dump carries no rotation for %s" % name)
        tilt = _tilt(m.rotation)
        if abs(tilt) <= 4:
            d.tap(*m.centre)
            return
        # Degrees still to turn before upright, in the mummy's own direction.
        ahead = (tilt if backwards else -tilt) % 360
        frames = max(1, int((ahead - 3) / DEGREES_A_FRAME))
        d.wait(frames * FRAME_MS)
    raise DriveError("%s never stood upright" % name)


def play_right(d, next_scene="Question14"):
    for name, backwards in (("left mummy", False), ("right mummy", False), ("middle mummy", True)):
        _stop_upright(d, name, backwards)
    wait_requested(d, next_scene)
