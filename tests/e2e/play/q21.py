"""Question 21 answered rightly: the street sign's second board from the top, the only street name
written short, whose middle lies 57 units above the sign's centre."""


def play_right(d):
    d.wait(100)
    sign = d.find(name="street sign")
    x, y = sign.centre
    d.tap(x, y - 57)
    d.wait(20)
