"""Question 27 answered rightly: warp zone A, the first (left-most; right-most in mirror mode).
Pressed at its centre, on its front image."""


def play_right(d):
    d.wait(100)
    d.tap(*d.find(name="warp zone A").centre)
    d.wait(20)
