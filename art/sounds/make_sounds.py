"""Recipes of the game's sound effects (synthesised here, in plain Python) and of its music
(art/sounds/music.py writes a MIDI file that fluidsynth plays with the General MIDI font).

Each effect is normalised so that it peaks at about -1 dBFS at the channel volume the
game plays it at (the sound manager's table), so none of them clips."""

import array
import math
import os
import random
import wave

RATE = 44100

# file -> channel volume the game plays it at
EFFECTS = {
    "test2.wav": 1.0,
    "button.wav": 1.4,
    "Incorrect.wav": 0.5,
    "Bloop.wav": 1.0,
    "DuckQuack.wav": 1.0,
    "BombBeep.wav": 1.0,
    "PhoneRing.wav": 1.0,
    "BalloonPop.wav": 1.0,
    "PunchHit.wav": 1.0,
    "MetalHit.wav": 1.0,
    "StampDown.wav": 1.0,
    "Accomplishment.wav": 1.0,
    "BombExplosion.wav": 1.0,
    "AlarmLoop.wav": 0.4,
}
MUSIC = "BackgroundMusic.mp3"
ALL_FILES = sorted(EFFECTS) + [MUSIC]

PEAK_DBFS = -1.0


# ---- tiny synthesis kit -------------------------------------------------------------

def n(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * n(seconds)


def tone(freq, seconds, shape="sine", phase=0.0, sweep_to=None):
    """Oscillator; freq may glide exponentially to sweep_to over the duration."""
    out = []
    count = n(seconds)
    ph = phase
    for i in range(count):
        f = freq if sweep_to is None else freq * (sweep_to / freq) ** (i / max(1, count - 1))
        ph += f / RATE
        x = ph % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * x)
        elif shape == "square":
            v = 1.0 if x < 0.5 else -1.0
        elif shape == "saw":
            v = 2.0 * x - 1.0
        elif shape == "tri":
            v = 4.0 * abs(x - 0.5) - 1.0
        else:
            raise ValueError(shape)
        out.append(v)
    return out


def noise(seconds, seed):
    rnd = random.Random(seed)
    return [rnd.uniform(-1, 1) for _ in range(n(seconds))]


def env(sig, attack=0.002, decay=None, release=0.01, curve=1.0):
    """Attack ramp, optional exponential decay (time constant in s), release ramp at the end."""
    out = []
    total = len(sig)
    a, r = n(attack), n(release)
    for i, v in enumerate(sig):
        g = 1.0
        if a and i < a:
            g *= i / a
        if decay:
            g *= math.exp(-(i / RATE) / decay) ** curve
        if r and i >= total - r:
            g *= (total - i) / r
        out.append(v * g)
    return out


def mix(*parts):
    length = max(len(p) for p, _ in parts)
    out = [0.0] * length
    for p, gain in parts:
        for i, v in enumerate(p):
            out[i] += v * gain
    return out


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def biquad(sig, kind, freq, q=0.707):
    """RBJ biquad: 'lp', 'hp' or 'bp' (constant peak gain)."""
    w0 = 2 * math.pi * freq / RATE
    alpha = math.sin(w0) / (2 * q)
    c = math.cos(w0)
    if kind == "lp":
        b0, b1, b2 = (1 - c) / 2, 1 - c, (1 - c) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + c) / 2, -(1 + c), (1 + c) / 2
    elif kind == "bp":
        b0, b1, b2 = alpha, 0.0, -alpha
    else:
        raise ValueError(kind)
    a0, a1, a2 = 1 + alpha, -2 * c, 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    out = []
    x1 = x2 = y1 = y2 = 0.0
    for x in sig:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def sweep_lp(sig, f_start, f_end, q=0.8):
    """Low-pass whose cut-off glides from f_start to f_end (processed in short blocks)."""
    out = []
    block = 256
    x1 = x2 = y1 = y2 = 0.0
    total = len(sig)
    for start in range(0, total, block):
        t = start / max(1, total - 1)
        f = f_start * (f_end / f_start) ** t
        w0 = 2 * math.pi * f / RATE
        alpha = math.sin(w0) / (2 * q)
        c = math.cos(w0)
        a0 = 1 + alpha
        b0, b1, b2 = (1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0
        a1, a2 = -2 * c / a0, (1 - alpha) / a0
        for x in sig[start:start + block]:
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out.append(y)
    return out


def write_wav(path, sig, volume):
    """Normalise so that sig * volume peaks at PEAK_DBFS, then write 16-bit mono."""
    peak = max(abs(v) for v in sig) or 1.0
    # louder than 1 the channel would clip, so quieter ones still peak at PEAK_DBFS in the file
    target = 10 ** (PEAK_DBFS / 20.0) / max(1.0, volume)
    k = target / peak
    data = array.array("h", (int(round(max(-1.0, min(1.0, v * k)) * 32767)) for v in sig))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


# ---- the effects ------------------------------------------------------------------------

def click():
    """Crisp button click: a bright tick and a tiny body."""
    tick = env(biquad(noise(0.03, 1), "hp", 2500), attack=0.0005, decay=0.004, release=0.003)
    body = env(tone(1800, 0.03, sweep_to=900), attack=0.0005, decay=0.008, release=0.003)
    return mix((tick, 0.8), (body, 0.6))


def soft_click():
    """Secondary click: a soft wooden pop."""
    pop = env(tone(950, 0.07, sweep_to=480), attack=0.001, decay=0.018, release=0.01)
    tick = env(biquad(noise(0.02, 2), "bp", 3000, 1.5), attack=0.0005, decay=0.004, release=0.003)
    return mix((pop, 1.0), (tick, 0.4))


def buzz():
    """Wrong answer: a low, rough double buzz."""
    def one(d):
        a = tone(146, d, "square", sweep_to=128)
        b = tone(151, d, "saw", sweep_to=132)
        return env(biquad(mix((a, 0.5), (b, 0.5)), "lp", 1800), attack=0.005, release=0.04)
    return concat(one(0.16), silence(0.05), one(0.26))


def bloop():
    return env(tone(280, 0.16, sweep_to=980), attack=0.003, decay=0.08, release=0.03)


def quack():
    """A duck: nasal sawtooth through two formants, a falling 'qua-ack'."""
    def part(d, f0, f1, seed):
        src = mix((tone(f0, d, "saw", sweep_to=f1), 1.0), (noise(d, seed), 0.08))
        f = mix((biquad(src, "bp", 1150, 4), 1.0), (biquad(src, "bp", 2600, 5), 0.6), (src, 0.05))
        return env(f, attack=0.008, release=0.05)
    return concat(part(0.07, 420, 380, 3), part(0.2, 400, 300, 4))


def beep():
    return env(tone(1046, 0.16), attack=0.003, release=0.02)


def phone_ring():
    """Two rings of the classic 440 + 480 Hz bell, warbling at 20 Hz."""
    def ring(d):
        a = tone(440, d)
        b = tone(480, d)
        warble = tone(20, d, "square")
        return env([(x + y) * (0.6 + 0.4 * w) for x, y, w in zip(a, b, warble)], attack=0.01, release=0.02)
    return concat(ring(0.4), silence(0.2), ring(0.4), silence(0.1))


def balloon_pop():
    snap = env(noise(0.12, 5), attack=0.0003, decay=0.012, release=0.02)
    thump = env(tone(190, 0.12, sweep_to=70), attack=0.001, decay=0.03, release=0.02)
    return mix((biquad(snap, "hp", 600), 1.0), (thump, 0.6))


def punch():
    thump = env(tone(150, 0.28, sweep_to=45), attack=0.001, decay=0.07, release=0.03)
    slap = env(biquad(noise(0.28, 6), "lp", 2200), attack=0.0005, decay=0.02, release=0.03)
    return mix((thump, 1.0), (slap, 0.7))


def metal_hit():
    parts = []
    for f, g, d in ((523, 0.8, 0.5), (1311, 0.6, 0.35), (2217, 0.45, 0.25), (3102, 0.3, 0.18), (4420, 0.2, 0.1)):
        parts.append((env(tone(f, 1.2), attack=0.0005, decay=d, release=0.05), g))
    clank = env(biquad(noise(1.2, 7), "hp", 3000), attack=0.0003, decay=0.01, release=0.05)
    return mix(*(parts + [(clank, 0.5)]))


def stamp():
    thud = env(tone(110, 0.3, sweep_to=55), attack=0.001, decay=0.05, release=0.03)
    slap = env(biquad(noise(0.3, 8), "bp", 900, 0.9), attack=0.0005, decay=0.025, release=0.03)
    return mix((thud, 1.0), (slap, 0.9))


def accomplishment():
    """A bright rising arpeggio on a bell-ish tone, ending in a chord."""
    def bell(f, d):
        return env(mix((tone(f, d), 1.0), (tone(f * 2, d), 0.35), (tone(f * 3.01, d), 0.12)),
                   attack=0.004, decay=0.35, release=0.05)
    notes = [523.25, 659.25, 783.99, 1046.5]
    out = [0.0] * n(1.4)
    for i, f in enumerate(notes):
        start = n(0.11 * i)
        d = 1.4 - 0.11 * i
        for j, v in enumerate(bell(f, d)):
            out[start + j] += v * (0.7 if i < 3 else 1.0)
    return out


def explosion():
    d = 1.9
    rumble = sweep_lp(noise(d, 9), 3500, 90, 0.9)
    rumble = env(rumble, attack=0.002, decay=0.45, release=0.1)
    boom = env(tone(80, d, sweep_to=30), attack=0.002, decay=0.25, release=0.1)
    crack = env(biquad(noise(0.2, 10), "hp", 1500), attack=0.0003, decay=0.02, release=0.02)
    return mix((rumble, 1.0), (boom, 0.9), (crack, 0.6))


def alarm_loop():
    """One second of a two-tone alarm; each tone holds whole cycles, so it loops without a click."""
    def seg(f):
        return tone(f, 0.25, "tri")
    return concat(seg(880), seg(660), seg(880), seg(660))


RECIPES = {
    "test2.wav": click, "button.wav": soft_click, "Incorrect.wav": buzz, "Bloop.wav": bloop,
    "DuckQuack.wav": quack, "BombBeep.wav": beep, "PhoneRing.wav": phone_ring,
    "BalloonPop.wav": balloon_pop, "PunchHit.wav": punch, "MetalHit.wav": metal_hit,
    "StampDown.wav": stamp, "Accomplishment.wav": accomplishment, "BombExplosion.wav": explosion,
    "AlarmLoop.wav": alarm_loop,
}


def make_all(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name, volume in EFFECTS.items():
        write_wav(os.path.join(out_dir, name), RECIPES[name](), volume)
        print("sound", name)
    import music
    music.make(os.path.join(out_dir, MUSIC))
    print("music", MUSIC)


if __name__ == "__main__":
    make_all(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Sounds"))
