"""Question 30 answered rightly: a hat picked, the shuffle watched until the title asks for the
picked hat again and every hat is back home, then the same hat pressed."""

PICK = "hat 2"


def title(d, tree=None):
    return d.find(tree, name="question text").text


def play_right(d, shot=None):
    d.wait(100)
    tree = d.tree()
    asked = title(d, tree)
    home = {k: d.find(tree, name="hat %d" % k).centre for k in (1, 2, 3)}
    d.tap(*home[int(PICK[-1])])
    if shot:
        d.wait(600)
        shot("q30-shuffle")
    for _ in range(60):
        d.wait(250)
        tree = d.tree()
        if title(d, tree) != asked and all(d.find(tree, name="hat %d" % k).centre == home[k] for k in home):
            break
    else:
        raise AssertionError("the hats never came home with the question asked again")
    d.tap(*d.find(tree, name=PICK).centre)
    d.wait(20)
