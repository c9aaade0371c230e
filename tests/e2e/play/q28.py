"""Question 28 answered rightly: a shake of the device. The sweets fly out and the next question
follows 3000 ms later."""


def play_right(d, shot=None):
    d.wait(100)
    d.send("shake")
    d.wait(700)
    if shot:
        shot("q28-burst")  # sweets in the air, the bag trembling
    d.wait(2400)
