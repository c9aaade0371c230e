"""Question 10, played rightly: the town was founded in 1738 (the sign says so); set the counter to
this year minus 1738 and release Submit. This year is the local year of the driver's wall clock."""

import time

FOUNDED = 1738


def this_year(d):
    args = list(d.proc.args)
    if "--wall-clock" in args:
        return time.localtime(int(args[args.index("--wall-clock") + 1])).tm_year
    return time.localtime().tm_year


def dial(d, n):
    """Plus adds 10 and minus takes 1: the fewest presses from 0 to n."""
    tree = d.tree()
    plus, minus = d.find(tree, name="counter plus"), d.find(tree, name="counter minus")
    ups = (n + 9) // 10
    for _ in range(ups):
        d.tap(*plus.centre)
    for _ in range(ups * 10 - n):
        d.tap(*minus.centre)
    d.wait(300)  # the number's drop-in
    d.send('expect text "%d"' % n)


def play_right(d):
    dial(d, this_year(d) - FOUNDED)
    d.send('tap text "Submit"')
    d.wait(100)
    if not d.requested("Question11"):
        raise AssertionError("the town's age did not lead on")
