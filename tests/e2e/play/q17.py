"""Question 17 played as its answer-sheet entry tells, with the arrow keys: while the lantern moves
to the right, hold Left; while it moves to the left, hold Right; let go the moment it stops at the
end of its swing. Held keys tilt further the longer they are held, so each hold lasts about half
a swing and no more.

The swing is read as the player sees it: where the lantern's centre stands on the screen beside
its pivot, and how fast that changes. `turn_over` first pumps it the wrong way, with the swing,
until it has gone right over the top, as a player on the keys easily does.
"""

from play.common import any_named

STEP_MS = 50
MOVING = 8  # canvas units a second that count as moving


def _offset(d, seen=None):
    # Shown or not: a lantern swung over the top has its centre above the screen.
    tree = d.tree()
    lantern, pivot = any_named(d, "lantern", tree), any_named(d, "lantern pivot", tree)
    if lantern is None or pivot is None:
        return None
    if seen is not None:
        seen.append(lantern.rotation)
    return lantern.centre[0] - pivot.centre[0]


def rotation(d):
    lantern = any_named(d, "lantern")
    return None if lantern is None else lantern.rotation


class _Keys:
    def __init__(self, d):
        self.d, self.held = d, None

    def hold(self, key):
        if key == self.held:
            return
        if self.held:
            self.d.send("keyup " + self.held)
        if key:
            self.d.send("keydown " + key)
        self.held = key


def _watch(d, keys, choose, until, timeout_ms, shot=None, seen=None):
    """Every STEP_MS: reads the swing and holds the key choose(offset, speed) picks; `shot`, a
    screenshot made before every step, keeps the last sight of the scene; `seen` gets the
    lantern's rotation at every step."""
    last = _offset(d, seen)
    waited = 0
    while waited < timeout_ms and last is not None and not until():
        if shot:
            d.screenshot(shot)
        d.wait(STEP_MS)
        waited += STEP_MS
        now = _offset(d, seen)
        if now is None:
            break
        keys.hold(choose(now, (now - last) * 1000 / STEP_MS))
        last = now
    keys.hold(None)
    return waited


def play_right(d, scene="Question18", timeout_ms=60000, shot=None):
    """Calms the lantern by the entry; returns the virtual ms it took and the lantern's rotation
    at every step of STEP_MS. `shot`: a screenshot of the lantern as last seen before the
    question went on."""

    def against(offset, speed):
        # The dump shows the screen, and a key pulls towards its side of the screen, mirrored or
        # not. Slowed to a stop (or turned): hands off.
        if speed > MOVING:
            return "left"
        if speed < -MOVING:
            return "right"
        return None

    seen = []
    waited = _watch(d, _Keys(d), against, lambda: d.requested(scene), timeout_ms, shot, seen)
    d.wait(100)
    return waited, seen


def turn_over(d, degrees=360, timeout_ms=30000):
    """Holds the key the way the lantern moves until it has turned `degrees` from upright."""

    def along(offset, speed):
        return "right" if speed > 0 else "left"

    return _watch(d, _Keys(d), along, lambda: abs(rotation(d) or 0) >= degrees, timeout_ms)
