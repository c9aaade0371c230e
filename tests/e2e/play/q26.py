"""Question 26 answered rightly: the skull that is the biggest at the moment of the press. The
tree read just before the press is the state the press meets (a tap presses before the next
frame), so the widest skull of the dump is the biggest then."""


def widest_skull(d):
    skulls = [d.find(tree, name="skull %d" % k) for tree in [d.tree()] for k in range(1, 6)]
    return max(skulls, key=lambda s: s.bounds[2] - s.bounds[0])


def play_right(d):
    d.wait(300)
    d.tap(*widest_skull(d).centre)
    d.wait(20)
