"""The driver's interactive mode: a player on standard input reads the tree between commands, a
failed expectation answers "fail" and a missing target raises.

    interactive.py BINARY OUTDIR
"""

import sys
from drive import Driver, DriveError

binary, out = sys.argv[1], sys.argv[2]
with Driver(binary, out, ["--run-from", "3"]) as d:
    d.wait(500)
    assert d.send("expect scene Question3")
    assert not d.send("expect scene menu", check=False)
    try:
        d.send("tap text \"no such words\"")
        raise SystemExit("a missing target should fail")
    except DriveError as e:
        assert "no such words" in str(e), e
    odd = d.find(name="odd skeleton")
    assert odd is not None
    d.tap(*odd.centre)
    d.wait(100)
    assert d.requested("Question4"), "pressing the odd skeleton leads on"
    assert d.send("expect lives 5")
print("interactive: controller ok")