"""Question 5 answered rightly: the stop button held down and released while the reading shows
97 to 103 (it climbs one degree every 30 ms)."""


def reading(d):
    return int(d.find(name="reading").text)


def play_right(d):
    d.wait(100)
    button = d.find(name="stop button")
    d.press(*button.centre)
    for _ in range(100):
        t = reading(d)
        if 97 <= t <= 103:
            break
        # Back to the start after a boil-over; otherwise aim at 100.
        d.wait(max(17, (100 - t) * 30) if t < 97 else 17)
    t = reading(d)
    if not 97 <= t <= 103:
        raise AssertionError("the reading never stood within 97 to 103 (%d)" % t)
    d.release(*button.centre)
    d.wait(20)
