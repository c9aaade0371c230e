"""Question 13: stop each mummy while it stands upright, judged from its rotation in the tree."""

from play.common import wait_requested
from drive import DriveError

FRAME_MS = 1000 / 60
DEGREES_A_FRAME = 1.5


def _tilt(rotation):
    """Degrees from upright, -180..180."""
    a = rotation % 360
    return a - 360 if a > 180 else a


def _stop_upright(d, name, backwards, next_scene):
    """Stops the mummy upright; False when the question was answered already (a press finds all
    three upright even when one is still turning)."""
    for _ in range(200):
        if d.requested(next_scene):
            return False
        m = d.find(name=name)
        if m is None:
            raise DriveError("no %s on the screen" % name)
        if m.get("rotation") is None:
            raise DriveError("the dump carries no rotation for %s" % name)
        tilt = _tilt(m.rotation)
        if abs(tilt) <= 4:
            d.tap(*m.centre)
            return True
        # Degrees still to turn before upright, in the mummy's own direction.
        ahead = (tilt if backwards else -tilt) % 360
        frames = max(1, int((ahead - 3) / DEGREES_A_FRAME))
        d.wait(frames * FRAME_MS)
    raise DriveError("%s never stood upright" % name)


def play_right(d, next_scene="Question14"):
    for name, backwards in (("left mummy", False), ("right mummy", False), ("middle mummy", True)):
        if not _stop_upright(d, name, backwards, next_scene):
            break
    wait_requested(d, next_scene)
