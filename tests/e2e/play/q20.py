"""Question 20 played rightly: press the question text."""


def play_right(d):
    d.wait(400)  # touches are swallowed while the change to the scene runs
    d.tap(*d.find(name="question text").centre)
    d.wait(100)
