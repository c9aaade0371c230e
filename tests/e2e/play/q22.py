"""Question 22 answered rightly: the button of the word that Question 8 hid under its webs. The
word is the one Question 8's play read from the tree there (d.hidden_word); a run that started
past Question 8 has none, and then no button is right."""


def play_right(d, word=None):
    word = word or getattr(d, "hidden_word", None)
    if not word:
        raise AssertionError("no word was read at Question 8: Question 22 cannot be answered")
    d.wait(100)
    label = d.find(type="text", text=word)
    if label is None:
        raise AssertionError("no button carries the word %r" % word)
    d.tap(*label.centre)  # the label lets the touch through to its button
    d.wait(20)
