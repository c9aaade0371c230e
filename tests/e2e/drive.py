"""Plays the game through the headless driver one command at a time, reading the display tree.

    from drive import Driver
    with Driver(binary, workdir, ["--run-from", "6"]) as d:
        d.send("wait 500")
        w = d.find(name="witch")          # the first visible object named "witch"
        d.tap(*w.centre)
        d.wait_scene("Question7")

The driver runs with `--script -`: each command is answered "ok" or "fail <why>" once it has run,
so the tree read by `tree()` is the state after every command sent so far. A failing command
raises DriveError unless `check=False`.
"""

import json
import os
import subprocess

import dumps
import pngs


class DriveError(Exception):
    pass


class Obj:
    """One object of a dump: its fields, plus its screen bounds as x0, y0, x1, y1 in canvas units."""

    def __init__(self, fields, parents):
        self.fields = fields
        self.parents = parents  # names of the groups above it, Stage first

    def __getattr__(self, key):
        try:
            return self.fields[key]
        except KeyError:
            raise AttributeError(key)

    def get(self, key, default=None):
        return self.fields.get(key, default)

    @property
    def bounds(self):
        return self.fields["bounds"]

    @property
    def centre(self):
        x0, y0, x1, y1 = self.bounds
        return ((x0 + x1) / 2, (y0 + y1) / 2)

    def __repr__(self):
        return "Obj(%r, %r)" % (self.fields.get("name"), self.fields.get("bounds"))


class Driver:
    def __init__(self, binary, workdir, options=(), wall_clock=1700000000, data_dir="data",
                 events="events.txt", screen=None):
        os.makedirs(workdir, exist_ok=True)
        self.workdir = workdir
        self.dumps = 0
        args = [binary, "--headless", "--script", "-", "--wall-clock", str(wall_clock),
                "--data-dir", data_dir, "--events", events, "--promo-server", "http://127.0.0.1:9"]
        if screen:
            args += ["--screen", screen]
        args += list(options)
        env = dict(os.environ, NOG_NO_EXTERNAL_OPEN="1")
        self.err = open(os.path.join(workdir, "driver.err"), "w")
        self.proc = subprocess.Popen(args, cwd=workdir, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.err, text=True, bufsize=1, env=env)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.proc.poll() is None:
            try:
                self.proc.stdin.write("quit\n")
                self.proc.stdin.close()
            except (BrokenPipeError, ValueError):
                pass
            self.proc.wait(timeout=60)
        self.err.close()
        return self.proc.returncode

    def send(self, command, check=True):
        """Runs one script command; returns True when it answered ok."""
        if self.proc.poll() is not None:
            raise DriveError("the driver has ended (exit %s)" % self.proc.returncode)
        self.proc.stdin.write(command.rstrip("\n") + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline().rstrip("\n")
        while answer and not (answer == "ok" or answer.startswith("fail")):
            answer = self.proc.stdout.readline().rstrip("\n")  # anything the game printed itself
        if not answer:
            raise DriveError("no answer to %r (exit %s)" % (command, self.proc.poll()))
        if answer != "ok" and check:
            raise DriveError(answer)
        return answer == "ok"

    # --- input ----------------------------------------------------------------------------
    def wait(self, ms):
        self.send("wait %d" % max(1, int(round(ms))))

    def tap(self, x, y):
        self.send("tap %.2f %.2f" % (x, y))

    def press(self, x, y):
        self.send("press %.2f %.2f" % (x, y))

    def move(self, x, y):
        self.send("move %.2f %.2f" % (x, y))

    def release(self, x, y):
        self.send("release %.2f %.2f" % (x, y))

    def drag(self, x0, y0, x1, y1, ms=300):
        self.send("drag %.2f %.2f %.2f %.2f %d" % (x0, y0, x1, y1, ms))

    def screenshot(self, name, controls_inside=True):
        """Saves what the screen shows and checks the picture: a PNG of the screen's size, taken
        while every control shown lies on the visible screen (controls_inside=False where the
        scene moves one across an edge by design)."""
        self.send("screenshot %s" % name)
        tree = self.tree()
        screen = tree["screen"]
        got = pngs.size(os.path.join(self.workdir, name))
        if got != (screen["width"], screen["height"]):
            raise DriveError("%s is %dx%d, the screen %dx%d" % ((name,) + got + (screen["width"], screen["height"])))
        outside = dumps.controls_outside(tree) if controls_inside else []
        if outside:
            raise DriveError("%s: controls off the visible screen: %s" % (name, "; ".join(outside)))

    # --- reading ------------------------------------------------------------------------------
    def tree(self):
        """The dump of the display tree as parsed JSON."""
        self.dumps += 1
        path = "dump-%d.json" % self.dumps
        self.send("dump " + path)
        full = os.path.join(self.workdir, path)
        with open(full) as f:
            data = json.load(f)
        os.remove(full)
        return data

    def objects(self, tree=None, visible_only=True):
        """Every object of the tree, depth first, Stage first (so later ones are drawn on top)."""
        tree = tree or self.tree()
        found = []

        def walk(node, parents, alpha):
            a = alpha * node.get("alpha", 1) * (1 if node.get("visible", True) else 0)
            if not visible_only or a > 0:
                found.append(Obj(node, parents))
            for child in node.get("children", []):
                walk(child, parents + [node.get("name", "")], a)

        for key in ("stage", "system"):
            if key in tree:
                walk(tree[key], [], 1)
        return found

    def find_all(self, tree=None, **match):
        """Objects whose fields equal every given value (name="witch", type="text", ...)."""
        return [o for o in self.objects(tree) if all(o.get(k) == v for k, v in match.items())]

    def find(self, tree=None, **match):
        """The top-most object that matches, or None."""
        hits = self.find_all(tree, **match)
        return hits[-1] if hits else None

    def lives(self, tree=None):
        """The run's lives, as the dump's head gives them."""
        return (tree or self.tree()).get("lives")

    def mirrored(self, tree=None):
        """True when mirror mode flips the Stage, however the run was started."""
        tree = tree or self.tree()
        return tree["stage"].get("xScale", 1) < 0

    def scene(self, tree=None):
        """The scene shown: the top of the dump when it says, else the last scene group."""
        tree = tree or self.tree()
        if "scene" in tree:
            return tree["scene"]
        scenes = [o for o in self.objects(tree, visible_only=False) if o.parents[-1:] == ["scenes"]]
        return scenes[-1].get("name") if scenes else None

    def wait_scene(self, name, timeout_ms=10000, step_ms=100):
        """Waits (in virtual time) until `expect scene NAME` holds."""
        waited = 0
        while waited <= timeout_ms:
            if self.send("expect scene %s" % name, check=False):
                return
            self.wait(step_ms)
            waited += step_ms
        raise DriveError("scene %s not shown within %d ms" % (name, timeout_ms))

    def events(self):
        """The events file so far, as lines."""
        with open(os.path.join(self.workdir, "events.txt")) as f:
            return f.read().splitlines()

    def requested(self, scene):
        """True once a change to `scene` was asked for (shown, or logged as missing)."""
        return any(line.endswith(" scene " + scene) or ("no scene named " + scene) in line
                   for line in self.events())
