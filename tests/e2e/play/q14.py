"""Question 14: press the reaper the title names, twelve times."""

from play.common import wait_requested


def play_right(d, next_scene="Question15"):
    for _ in range(12):
        tree = d.tree()
        title = d.find(tree, name="question text").text
        colour = "orange" if "orange" in title else "white"
        reaper = d.find(tree, name=colour + " reaper")
        d.tap(*reaper.centre)
        d.wait(120)
    wait_requested(d, next_scene)
