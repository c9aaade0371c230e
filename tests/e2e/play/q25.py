"""Question 25 answered rightly: the eyes watched for 2.7 s, reading the tree every 100 ms; an eye
that blinks shows its closed picture for 150 ms at least once every 2.5 s, so every blinking eye
is seen closed. The counter is then set to their number and Submit released."""


def watch_blinks(d, ms=2700, step=100):
    closed = set()
    for _ in range(ms // step):
        d.wait(step)
        for o in d.objects(d.tree()):
            if o.get("name") == "eye closed" and o.parents and o.parents[-1].startswith("eye "):
                closed.add(o.parents[-1])
    return len(closed)


def counter_value(d):
    # Read whatever its alpha: the number drops in from transparent after every press.
    number = [o for o in d.objects(d.tree(), visible_only=False) if o.get("name") == "counter number"]
    return int(number[0].text)


def set_counter(d, value):
    for _ in range(30):
        now = counter_value(d)
        if now == value:
            return
        d.tap(*d.find(name="counter plus" if now < value else "counter minus").centre)
    raise AssertionError("the counter did not reach %d" % value)


def play_right(d):
    blinking = watch_blinks(d)
    set_counter(d, blinking)
    d.tap(*d.find(name="submit button").centre)
    d.wait(20)
    return blinking
