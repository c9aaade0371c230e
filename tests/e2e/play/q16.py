"""Question 16 played rightly: type the town's name from the welcome sign and press Enter."""

from content import word


def play_right(d):
    d.wait(400)  # touches are swallowed while the change to the scene runs
    field = d.find(name="answer field")
    d.tap(*field.centre)
    d.send('type "%s"' % word("SIGN_PLACE_NAME"))
    d.send("key enter")
    d.wait(100)
