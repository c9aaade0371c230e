"""Question 23 answered rightly: the dots pressed in order, 1 to 20, each on its circle once it
shows, then the coffin that appears. The bomb gives 10 s; a tap takes two frames."""


def dot_circle(d, tree, k):
    name = "dot %d" % k
    for o in d.objects(tree):
        if o.type == "circle" and o.parents[-1:] == [name]:
            return o
    return None


def play_right(d, shot=None):
    d.wait(100)
    for k in range(1, 21):
        circle = dot_circle(d, d.tree(), k)
        if circle is None:
            raise AssertionError("dot %d is not shown" % k)
        d.tap(*circle.centre)
        if shot and k == 12:
            shot("q23-dots")
    d.wait(150)  # the coffin's pop
    if shot:
        shot("q23-coffin")
    coffin = d.find(name="coffin")
    if coffin is None:
        raise AssertionError("no coffin after the twentieth dot")
    d.tap(*coffin.centre)
    d.wait(20)
