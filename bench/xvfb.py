"""A virtual X server for the benchmarks that run the game in its window."""
import shutil
import subprocess
import time


def start_xvfb(display, size="1280x1024"):
    """Xvfb on `display` (e.g. ":57"), `size` at 24 bits, given half a second to start; None when
    there is no Xvfb. The caller terminates it."""
    if not shutil.which("Xvfb"):
        return None
    proc = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{size}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    return proc
