#!/usr/bin/env bash
# The settings file held by the sqlite3 tool inside BEGIN EXCLUSIVE from before the launch: the
# game starts, the medal gallery opens, a run fails and the game-over scene shows, all while it is
# held and nothing of it reaches the file; once the tool commits, the next frames read the file and
# write what waited: the launch is counted on top of the stored count and the F medal is stored.
set -u
source "$(dirname "$0")/lib.bash" "$@"

PYTHONPATH="$here" python3 - "$bin" "$out" <<'PY' || fail "held store"
import os, sqlite3, subprocess, sys
from drive import Driver

binary, out = sys.argv[1], sys.argv[2]
data = os.path.join(out, "data")
db = os.path.join(data, "settings.db")

def stored(name):
    con = sqlite3.connect(db)
    try:
        row = con.execute("SELECT value_number FROM tb_settings WHERE name = ?", (name,)).fetchone()
        return row and row[0]
    finally:
        con.close()

# A returning player: launched once before.
subprocess.run([binary, "--headless", "--data-dir", data, "--quit-after", "100",
                "--promo-server", "http://127.0.0.1:9"], check=True, stderr=subprocess.DEVNULL)
assert stored("APPLAUNCHCOUNT") == 1

tool = subprocess.Popen(["sqlite3", db], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
def ask(sql):
    tool.stdin.write(sql + "\nSELECT 'done';\n")
    tool.stdin.flush()
    lines = []
    while True:
        line = tool.stdout.readline().strip()
        if line == "done":
            return lines
        lines.append(line)

ask("BEGIN EXCLUSIVE;")
with Driver(binary, out, data_dir=data) as d:
    for cmd in ["wait 300", 'tap text "On"', "wait 400", 'tap text "Play!"', "wait 400",
                'tap text "Medals"', "wait 400", "expect scene medals", 'tap text "Back"', "wait 400",
                'tap text "Normal"', "wait 300", "expect scene Question1"]:
        d.send(cmd)
    for _ in range(5):
        d.send('tap text "Boo!"')
        d.send("wait 1500")
    for cmd in ['tap text "No"', "wait 400", "expect scene gameover", "expect text \"YOU FAIL!\""]:
        d.send(cmd)
    # Still held: the file holds what it held before this launch.
    held = ask("SELECT name, value_number = 1 FROM tb_settings WHERE name IN ('APPLAUNCHCOUNT', 'RANKF');")
    assert held == ["APPLAUNCHCOUNT|1"], "the file changed while it was held: %s" % held
    ask("COMMIT;")
    d.send("wait 100")
tool.stdin.close()
tool.wait()

assert stored("APPLAUNCHCOUNT") == 2, stored("APPLAUNCHCOUNT")
assert stored("RANKF") == 1, stored("RANKF")
with open(os.path.join(out, "driver.err")) as f:
    console = f.read()
assert "is held by another process" in console and "is free again" in console, console
assert "not saved" not in console, console
events = open(os.path.join(out, "events.txt")).read()
assert " setting APPLAUNCHCOUNT 2\n" in events and " setting RANKF 1\n" in events, events
print("held store: the game went on while the file was held and saved once it was free")
PY
finish held_store
