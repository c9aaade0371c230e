"""Question 7, played rightly: press the small tombstone drawn into the background at the screen's
left edge (the right edge in mirror mode), not either of the two big ones."""


def tombstone_point(d, tree):
    """Where the background picture's tombstone shows, brought just inside the screen."""
    bg = d.find(tree, name="background")
    x0, y0, x1, _ = bg.bounds
    # 45 units from the picture's left edge and 275 from its top; mirror mode flips the picture.
    x = x1 - 45 if d.mirrored(tree) else x0 + 45
    y = y0 + 275
    screen = tree["screen"]
    return min(max(x, screen["minVisibleX"] + 8), screen["maxVisibleX"] - 8), y


def play_right(d):
    d.tap(*tombstone_point(d, d.tree()))
    d.wait(100)
    if not d.requested("Question8"):
        raise AssertionError("the tombstone in the picture did not lead on")
