"""Question 16 played rightly: type the town's name from the welcome sign and press Enter."""

from play.content import word


def answer(d, text):
    """Taps the field, types `text` and submits it."""
    d.tap(*d.find(name="answer field").centre)
    d.send('type "%s"' % text)
    d.send("key enter")
    d.wait(100)


def play_right(d):
    d.wait(400)  # touches are swallowed while the change to the scene runs
    answer(d, word("SIGN_PLACE_NAME"))
