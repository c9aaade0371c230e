"""Question 3 answered rightly: the odd skeleton, wherever it stands."""


def play_right(d):
    d.wait(100)
    d.tap(*d.find(name="odd skeleton").centre)
    d.wait(20)
