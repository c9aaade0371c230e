"""Question 11: sweep the candy grid row by row with one finger before the bomb goes off."""

from play.common import wait_requested
from drive import DriveError

ROWS, COLUMNS = 7, 7


def _candy(d, tree, k):
    return d.find(tree, name="candy %d" % k)


def _row_end(candy, cover):
    """Where a stroke along the candy's row may end on it: its centre, or, when the help button
    covers the centre, the middle of the part that shows beside the button."""
    cx, cy = candy.centre
    if cover is None:
        return cx
    x0, y0, x1, y1 = cover.bounds
    if not (x0 <= cx <= x1 and y0 <= cy <= y1):
        return cx
    c0, _, c1, _ = candy.bounds
    return (c0 + x0) / 2 if c0 < x0 else (x1 + c1) / 2


def play_right(d, next_scene="Question12"):
    waited = 0
    while d.find(name="candy 1") is None:
        if waited > 3000:
            raise DriveError("no candies")
        d.wait(50)
        waited += 50
    tree = d.tree()
    cover = d.find(tree, name="help button")
    left, right = tree["screen"]["minVisibleX"], tree["screen"]["maxVisibleX"]
    for row in range(ROWS):
        first = _candy(d, tree, row * COLUMNS + 1)
        last = _candy(d, tree, row * COLUMNS + COLUMNS)
        # From just outside the row's first candy (on the screen), across to its last.
        x0 = first.bounds[0] - 10 if first.centre[0] < last.centre[0] else first.bounds[2] + 10
        x0 = min(max(x0, left + 1), right - 1)
        # A stroke ends on the far candy, even when the help button hides most of it.
        x1 = _row_end(last, cover)
        d.drag(x0, first.centre[1], x1, last.centre[1], 400)
    # Anything the strokes missed (none so far) is pressed where it shows.
    d.wait(250)
    for o in d.find_all(type="image", file="Candy.png"):
        if not d.requested(next_scene):
            d.tap(_row_end(o, cover), o.centre[1])
    wait_requested(d, next_scene)
