"""Question 29 answered rightly: the first word of the title dragged into the house's door and
let go there."""


def play_right(d):
    d.wait(100)
    tree = d.tree()
    word = d.find(tree, name="first word")
    # The door is invisible, so it is not among the visible objects.
    target = [o for o in d.objects(tree, visible_only=False) if o.get("name") == "door"][-1]
    d.drag(word.centre[0], word.centre[1], target.centre[0], target.centre[1], 400)
    d.wait(20)
