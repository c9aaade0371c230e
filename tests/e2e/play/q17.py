"""Question 17 played rightly, as a player with the arrow keys would: whenever the lantern swings
outwards, away from straight below its pivot, a short tilt against the swing, then the device
level again for a while; the lantern loses a little of its swing each time until it hangs still.

The swing is read as the player sees it: where the lantern's centre stands on the screen beside
its pivot, and how fast that changes.
"""

TILT = 0.7  # as far as the desktop's arrow keys tilt
LEVEL = "tilt 0 0 -1"
STEP_MS = 50
PRESS_MS = 200
REST_MS = 400
NEAR = 3  # canvas units beside the pivot that count as straight below it
STILL = 4  # canvas units a second that count as not moving


def _offset(d):
    tree = d.tree()
    lantern, pivot = d.find(tree, name="lantern"), d.find(tree, name="lantern pivot")
    if lantern is None or pivot is None:
        return None
    return lantern.centre[0] - pivot.centre[0]


def play_right(d, scene="Question18", timeout_ms=30000):
    # The dump shows the screen, and a tilt pulls the lantern towards the side of the screen that
    # goes down, mirrored or not.
    last = _offset(d)
    waited = 0
    while waited < timeout_ms and not d.requested(scene):
        d.wait(STEP_MS)
        waited += STEP_MS
        now = _offset(d)
        if now is None or last is None:
            break
        speed = (now - last) * 1000 / STEP_MS
        last = now
        outwards = (now > NEAR and speed > STILL) or (now < -NEAR and speed < -STILL)
        if not outwards:
            continue
        # Against the swing: moving right, tilt left.
        side = -1 if speed > 0 else 1
        d.send("tilt %.2f 0 -0.71" % (side * TILT))
        d.wait(PRESS_MS)
        d.send(LEVEL)
        d.wait(REST_MS)
        waited += PRESS_MS + REST_MS
        last = _offset(d)
    d.send(LEVEL)
    d.wait(100)
