"""Killed while saving: the game is killed (SIGKILL) at random moments while it writes settings, 100
times in all; after each kill the next launch starts normally, the store passes its integrity check
and every key holds either its old or its new value.

    kill_while_saving.py BINARY OUTDIR
"""

import os, random, signal, sqlite3, subprocess, sys, time
from concurrent.futures import ThreadPoolExecutor

binary, out = sys.argv[1], sys.argv[2]
KILLS, LANES = 100, 4
SAVING = "wait 200\nmonkey 1 40\n"  # a few menu visits after start-up, then the kill comes

def values(db):
    if not os.path.exists(db):
        return {}
    con = sqlite3.connect(db)
    try:
        assert con.execute("PRAGMA integrity_check").fetchone()[0] == "ok", db + " fails its integrity check"
        # Killed between creating the file and its table: nothing was stored yet.
        if not con.execute("SELECT 1 FROM sqlite_master WHERE name = 'tb_settings'").fetchone():
            return {}
        return {k: (s, n) for k, s, n in con.execute("SELECT name, value_string, value_number FROM tb_settings")}
    finally:
        con.close()

def launch(data, script, extra, kill_after=None):
    path = os.path.join(data, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    args = [binary, "--headless", "--wall-clock", "1700000000", "--data-dir", data, "--script", path,
            "--promo-server", "http://127.0.0.1:9"] + extra
    p = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         env=dict(os.environ, NOG_NO_EXTERNAL_OPEN="1"))
    if kill_after is None:
        return p.wait(timeout=120)
    time.sleep(kill_after)  # real time on purpose: the kill must land at a random moment of real work
    p.send_signal(signal.SIGKILL)
    p.wait()
    return None

def lane(n):
    rnd = random.Random(n)
    data = os.path.join(out, "lane-%d" % n)
    os.makedirs(data, exist_ok=True)
    for i in range(KILLS // LANES):
        before = values(os.path.join(data, "settings.db"))
        extra = ["--scene", "gamecomplete"] if i % 2 else []
        launch(data, SAVING, extra, kill_after=rnd.uniform(0.0, 0.25))
        after = values(os.path.join(data, "settings.db"))
        count_before = (before.get("APPLAUNCHCOUNT") or (None, 0))[1]
        count_after = (after.get("APPLAUNCHCOUNT") or (None, 0))[1]
        assert count_after in (count_before, count_before + 1), (n, i, count_before, count_after)
        for key, old in before.items():
            assert key in after, "%s vanished after a kill" % key
        rc = launch(data, "wait 300\nexpect scene soundsscreen\n", [])
        assert rc == 0, "lane %d: the launch after kill %d failed (%s)" % (n, i, rc)
        values(os.path.join(data, "settings.db"))
    return KILLS // LANES

with ThreadPoolExecutor(LANES) as pool:
    done = sum(pool.map(lane, range(LANES)))
print("killed while saving: %d of %d launches after a kill started normally" % (done, KILLS))