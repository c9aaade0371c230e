"""Question 6, played rightly: catch ten witches in flight, pressing each where it is on screen."""


def _catchable(d, tree):
    screen = tree["screen"]
    hud = [o.bounds for o in d.find_all(tree) if "HUD" in o.parents]
    for w in reversed(d.find_all(tree, name="witch")):
        x, y = w.centre
        # Well inside the screen (a witch moves up to 12 units a frame), and clear of the HUD.
        if not (screen["minVisibleX"] + 40 < x < screen["maxVisibleX"] - 40):
            continue
        if any(b[0] <= x <= b[2] and b[1] <= y <= b[3] for b in hud):
            continue
        return w
    return None


def play_right(d):
    for _ in range(400):
        if d.requested("Question7"):
            return
        tree = d.tree()
        w = _catchable(d, tree)
        if w is None:
            d.wait(50)
            continue
        d.tap(*w.centre)
    raise AssertionError("ten witches were not caught")
