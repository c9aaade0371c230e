"""Question 4 answered rightly: each strip flicked to its end until the yes button is on the
screen, then pressed. The flicks are canvas points around the strips' common centre, mirrored
when the HUD's help button stands on the left."""

# From a point on each strip's own arm towards the far end of the strip, in an upright Stage.
FLICKS = [(326.6, 200.0, 118.8, 80.0), (326.6, 100.0, 118.8, 220.0), (330.0, 150.0, 90.0, 150.0)]
WIDTH = 480


def yes_button(d):
    return d.find(file="CautionTapeButton_yes.png")


def play_right(d):
    d.wait(100)
    help_button = d.find(name="help button")
    mirrored = help_button is not None and help_button.centre[0] < WIDTH / 2
    for x0, y0, x1, y1 in FLICKS:
        if mirrored:
            x0, x1 = WIDTH - x0, WIDTH - x1
        for _ in range(4):
            d.drag(x0, y0, x1, y1, 100)
            d.wait(2500)
        if yes_button(d):
            break
    button = yes_button(d)
    if button is None:
        raise AssertionError("no strip brought the yes button on screen")
    d.tap(*button.centre)
    d.wait(20)
