"""Question 9, played rightly: the eyes picture is named from the cat's own point of view, so the
right arrow button is the one on the opposite side of where the eyes are seen to turn."""


def play_right(d):
    tree = d.tree()
    eyes = d.find(tree, name="eyes").file
    # Cat_eyesleft.png turns the eyes to the viewer's right; mirror mode flips what is seen.
    seen_right = (eyes == "Cat_eyesleft.png") != d.mirrored()
    arrows = sorted((d.find(tree, name=n) for n in ("left arrow", "right arrow")), key=lambda a: a.centre[0])
    target = arrows[0] if seen_right else arrows[1]
    d.tap(*target.centre)
    d.wait(100)
    if not d.requested("Question10"):
        raise AssertionError("the cat's own side (%s) did not lead on" % eyes)
