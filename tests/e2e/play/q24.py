"""Question 24 answered rightly, three ways. `play_right`: the three bats tapped one after another
by a finger, each where the tree shows it just before its tap, all within the 350 ms that a bat a
finger pressed stays still; the taps take two frames each, so the three fall within about 100 ms.
`play_by_mouse`: three mouse clicks `gap_ms` apart, within the second that a bat the mouse
stilled waits. `play_by_fingers`: three fingers pressed at once, one on each bat."""


def _passed(d, start):
    return any(" scene Question25" in line or "no scene named Question25" in line for line in d.events()[start:])


def play_right(d):
    d.wait(300)
    for attempt in range(5):
        start = len(d.events())
        for k in (1, 2, 3):
            d.tap(*d.find(name="bat %d" % k).centre)
        if _passed(d, start):
            break
        d.wait(400)  # every bat flies again; try once more
    d.wait(20)


def play_by_mouse(d, gap_ms=300, shot=None):
    """Clicks bats 1, 2 and 3 in turn, `gap_ms` from one click to the next; `shot` names a
    screenshot taken just before the third click. True when the question was passed."""
    d.wait(300)
    start = len(d.events())
    for k in (1, 2, 3):
        if k > 1:
            d.wait(gap_ms - 17)  # the click itself takes a frame
        if k == 3 and shot:
            d.screenshot(shot)
        x, y = d.find(name="bat %d" % k).centre
        d.send("tap %.2f %.2f mouse" % (x, y))
    d.wait(20)
    return _passed(d, start)


def play_by_fingers(d, shot=None):
    """Three fingers down at once, one on each bat, lifted a frame later."""
    d.wait(300)
    start = len(d.events())
    at = [d.find(name="bat %d" % k).centre for k in (1, 2, 3)]
    for k, (x, y) in enumerate(at, 1):
        if k == 3 and shot:
            d.screenshot(shot)  # the same frame: two fingers down, the third going down
        d.send("press %.2f %.2f finger %d" % (x, y, k))
    d.wait(17)
    for k, (x, y) in enumerate(at, 1):
        d.send("release %.2f %.2f finger %d" % (x, y, k))
    d.wait(20)
    return _passed(d, start)
