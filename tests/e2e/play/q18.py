"""Question 18 played rightly: pop the balloon at the place the question names, ten times."""

PLACES = ["outer left", "inner left", "inner right", "outer right"]


def play_right(d, scene="Question19"):
    for _ in range(10):
        d.wait(850)  # the new row has grown
        tree = d.tree()
        title = d.find(tree, name="question text").text.replace("\n", " ")
        k = next(i for i, p in enumerate(PLACES) if p in title) + 1
        balloon = d.find(tree, name="balloon %d" % k)
        d.tap(*balloon.centre)
        if d.requested(scene):
            break
    d.wait(100)
