"""Question 19 played rightly: tap every pumpkin on the screen until "Good job!" shows."""


def play_right(d, scene="Question20", timeout_ms=15000):
    waited = 0
    while waited < timeout_ms and not d.requested(scene):
        tree = d.tree()
        top = tree["screen"]["minVisibleY"]
        for p in d.find_all(tree, name="pumpkin"):
            x, y = p.centre
            if y > top + 20:
                d.tap(x, y)
        d.wait(100)
        waited += 100
