"""Question 12: shake the device; the next question follows two seconds later."""

from play.common import wait_requested


def play_right(d, next_scene="Question13"):
    d.send("shake")
    d.wait(2000)
    wait_requested(d, next_scene)
