"""Question 1 answered rightly: the one answer phrased as a question."""


def play_right(d):
    d.wait(100)  # the scene change ends; until then touches are swallowed
    d.send('tap text "What are ghosts?"')
    d.wait(20)
