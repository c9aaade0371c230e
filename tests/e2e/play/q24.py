"""Question 24 answered rightly: the three bats pressed one after another, each where the tree
shows it just before its press, all within the 350 ms that a pressed bat stays still. The taps
take two frames each, so the three fall within about 100 ms."""


def play_right(d):
    d.wait(300)
    for attempt in range(5):
        start = len(d.events())
        for k in (1, 2, 3):
            d.tap(*d.find(name="bat %d" % k).centre)
        if any(" scene Question25" in line or "no scene named Question25" in line
               for line in d.events()[start:]):
            break
        d.wait(400)  # every bat flies again; try once more
    d.wait(20)
