"""Question 20 played rightly: press the question text."""


def play_right(d):
    d.tap(*d.find(name="question text").centre)
    d.wait(100)
