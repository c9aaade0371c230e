"""Question 2 answered rightly: the twelfth tile, the month of Halloween with its 31 days."""


def play_right(d):
    d.wait(100)
    tile = d.find(name="tile 12")
    d.tap(*tile.centre)
    d.wait(20)
