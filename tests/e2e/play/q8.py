"""Question 8, played rightly: push the webs off the hidden word to read it, then wait for the bomb,
which leads on by itself. The word is kept in d.hidden_word for the later question that asks it."""


def _covers(b, x, y):
    return b[0] <= x <= b[2] and b[1] <= y <= b[3]


def uncover(d):
    """Drags every web lying over the hidden word off to the bottom of the screen; returns the word."""
    tree = d.tree()
    word = d.find(tree, name="hidden word")
    if word is None:  # uncovered already, and the bomb has led on
        return getattr(d, "hidden_word", None)
    x0, y0, x1, y1 = word.bounds
    cy = (y0 + y1) / 2
    screen = tree["screen"]
    # Its two ends and its middle, so that no web hides part of it. A web's box is wider than the
    # turned picture, so a point may lie in boxes only: a press there moves nothing, and that ends it.
    for x, y in ((x0 + 4, cy), ((x0 + x1) / 2, cy), (x1 - 4, cy)):
        covering = [w.bounds for w in d.find_all(tree, name="web") if _covers(w.bounds, x, y)]
        while covering and d.find(tree, name="hidden word") is not None:
            # The top-most web takes the press; drop it well below the word.
            d.drag(x, y, x, screen["maxVisibleY"] + 60, 50)
            d.drags = getattr(d, "drags", 0) + 1
            tree = d.tree()
            before, covering = covering, [w.bounds for w in d.find_all(tree, name="web") if _covers(w.bounds, x, y)]
            if covering == before:
                break
    d.hidden_word = word.text
    return word.text


def play_right(d):
    uncover(d)
    # The bomb of 5 s leads on; nothing here costs a life.
    for _ in range(80):
        if d.requested("Question9"):
            return
        d.wait(100)
    raise AssertionError("the bomb did not lead on")
