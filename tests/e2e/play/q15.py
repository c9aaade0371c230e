"""Question 15: press the packet down to one, drag the title's word onto the label, press again."""

from play.common import any_named, wait_requested


def play_right(d, next_scene="Question16"):
    packet = any_named(d, "seed packet")
    for _ in range(5):
        d.tap(*packet.centre)
        d.wait(120)
    tree = d.tree()
    word = any_named(d, "loose word", tree)
    slot = any_named(d, "label slot", tree)
    d.drag(*word.centre, *slot.centre, 300)
    d.wait(50)
    d.tap(*packet.centre)
    wait_requested(d, next_scene)
