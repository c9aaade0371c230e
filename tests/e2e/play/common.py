"""What the right plays of several questions share: finding objects whatever their alpha, waiting
for the next question."""

from drive import DriveError


def any_named(d, name, tree=None):
    """The top-most object named `name`, shown or not (hidden targets too)."""
    hits = [o for o in d.objects(tree, visible_only=False) if o.get("name") == name]
    return hits[-1] if hits else None


def wait_requested(d, scene, timeout_ms=5000, step_ms=50):
    """Waits (in virtual time) until a change to `scene` was asked for."""
    waited = 0
    while not d.requested(scene):
        if waited > timeout_ms:
            raise DriveError("%s not asked for within %d ms" % (scene, timeout_ms))
        d.wait(step_ms)
        waited += step_ms
