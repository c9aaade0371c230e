"""The background music: a spooky-but-cheerful D minor march, written as a MIDI file and
played by fluidsynth with the FluidR3 General MIDI sound font.

48 bars at 120 beats a minute (96 s). To loop without a seam the song is rendered twice in
a row and the second pass is cut out sample-exactly: its start already holds the reverb
tails of the end, and its last half bar is a rest, so the loop point is quiet."""

import os
import struct
import subprocess
import tempfile

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
BPM = 120
TPQ = 480
BAR = 4 * TPQ
BARS = 48
SAMPLES_PER_BAR = RATE * 4 * 60 // BPM      # 88200: a bar is exactly 2 s

# GM programs (0-based) and channels
XYLO, CELESTA, PIZZ, TUBA, HARPSI, ORGAN = 13, 8, 45, 58, 6, 19
CH_MELODY, CH_DOUBLE, CH_PIZZ, CH_BASS, CH_PAD = 0, 1, 2, 3, 4
CH_DRUMS = 9

D4, E4, F4, G4, A4, Bb4, B4, C5, Cs5, D5, E5, F5, G5, Gs5, A5, Bb5, C6 = \
    62, 64, 65, 67, 69, 70, 71, 72, 73, 74, 76, 77, 79, 80, 81, 82, 84
R = None  # rest

CHORDS = {  # root (bass octave) and the notes of the pizzicato chord
    "Dm": (38, (57, 62, 65)), "Gm": (43, (55, 58, 62)), "A7": (45, (55, 61, 64)),
    "Bb": (46, (58, 62, 65)), "F": (41, (57, 60, 65)), "C": (36, (55, 60, 64)), "A": (45, (57, 61, 64)),
}

# melodies: per bar a list of (pitch, eighths)
THEME_A = [
    [(A4, 1), (D5, 1), (F5, 1), (D5, 1), (A4, 1), (D5, 1), (F5, 2)],
    [(G4, 1), (Bb4, 1), (D5, 1), (Bb4, 1), (G4, 1), (Bb4, 1), (D5, 2)],
    [(A4, 1), (Cs5, 1), (E5, 1), (G5, 1), (F5, 1), (E5, 1), (Cs5, 2)],
    [(D5, 2), (A4, 2), (D5, 3), (R, 1)],
    [(F5, 1), (E5, 1), (D5, 1), (E5, 1), (F5, 2), (A5, 2)],
    [(G5, 1), (F5, 1), (D5, 1), (Bb4, 1), (D5, 2), (G5, 2)],
    [(F5, 1), (E5, 1), (D5, 1), (Cs5, 1), (E5, 2), (A4, 2)],
    [(D5, 3), (F5, 1), (D5, 2), (R, 2)],
]
CHORDS_A = [["Dm"], ["Gm"], ["A7"], ["Dm"], ["Dm"], ["Bb"], ["Gm", "A7"], ["Dm"]]

THEME_B = [
    [(C5, 2), (F5, 2), (A5, 2), (F5, 2)],
    [(E5, 2), (G5, 2), (C6, 3), (R, 1)],
    [(D5, 1), (F5, 1), (A5, 1), (F5, 1), (D5, 1), (F5, 1), (A5, 2)],
    [(Cs5, 2), (E5, 2), (A5, 3), (R, 1)],
    [(A5, 1), (G5, 1), (F5, 1), (G5, 1), (A5, 2), (C6, 2)],
    [(G5, 1), (F5, 1), (E5, 1), (F5, 1), (G5, 2), (E5, 2)],
    [(D5, 1), (E5, 1), (F5, 1), (G5, 1), (Bb5, 2), (G5, 2)],
    [(A5, 2), (E5, 2), (Cs5, 2), (A4, 2)],
]
CHORDS_B = [["F"], ["C"], ["Dm"], ["A"], ["F"], ["C"], ["Gm"], ["A7"]]

# sections of 8 bars: (theme, chords, melody program, doubled?, drums, pad)
SECTIONS = [
    ("A", XYLO, False, "light", False),
    ("A", XYLO, True, "full", False),
    ("B", XYLO, True, "full", False),
    ("A", HARPSI, False, "wood", True),
    ("B", XYLO, True, "full", False),
    ("A", XYLO, True, "end", False),
]


def vlq(v):
    out = [v & 0x7F]
    v >>= 7
    while v:
        out.append(0x80 | (v & 0x7F))
        v >>= 7
    return bytes(reversed(out))


class Song:
    def __init__(self):
        self.events = []   # (tick, order, bytes)

    def note(self, ch, pitch, start, length, vel):
        self.events.append((start, 1, bytes([0x90 | ch, pitch, vel])))
        self.events.append((start + length, 0, bytes([0x80 | ch, pitch, 0])))

    def program(self, ch, prog, tick):
        self.events.append((tick, 0, bytes([0xC0 | ch, prog])))

    def cc(self, ch, num, val, tick):
        self.events.append((tick, 0, bytes([0xB0 | ch, num, val])))

    def write(self, path, end_tick):
        evs = sorted(self.events, key=lambda e: (e[0], e[1]))
        data = bytearray()
        data += vlq(0) + b"\xff\x51\x03" + struct.pack(">I", 60000000 // BPM)[1:]
        data += vlq(0) + b"\xff\x58\x04\x04\x02\x18\x08"
        t = 0
        for tick, _, ev in evs:
            data += vlq(tick - t) + ev
            t = tick
        data += vlq(end_tick - t) + b"\xff\x2f\x00"
        with open(path, "wb") as f:
            f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TPQ))
            f.write(b"MTrk" + struct.pack(">I", len(data)) + bytes(data))


def compose(song, offset):
    """One pass of the 48 bars, starting at tick `offset`."""
    bar = 0
    for theme_name, prog, doubled, drums, pad in SECTIONS:
        theme = THEME_A if theme_name == "A" else THEME_B
        chords = CHORDS_A if theme_name == "A" else CHORDS_B
        t0 = offset + bar * BAR
        song.program(CH_MELODY, prog, t0)
        for i in range(8):
            start = offset + (bar + i) * BAR
            last_bar = drums == "end" and i == 7
            # melody
            t = start
            for pitch, eighths in theme[i]:
                length = eighths * TPQ // 2
                if pitch is not None and not (last_bar and t - start >= BAR // 2):
                    song.note(CH_MELODY, pitch, t, int(length * 0.9), 100)
                    if doubled:
                        song.note(CH_DOUBLE, pitch + 12, t, int(length * 0.9), 60)
                t += length
            # bass and off-beat pizzicato chords ("oom-pah")
            names = chords[i]
            for half, name in enumerate(names if len(names) == 2 else names * 2):
                root, notes = CHORDS[name]
                hs = start + half * BAR // 2
                if last_bar and half == 1:
                    continue
                song.note(CH_BASS, root if half == 0 or len(names) == 2 else root + 7, hs, TPQ - 60, 90)
                for p in notes:
                    song.note(CH_PIZZ, p, hs + TPQ, TPQ // 2, 70)
                if pad:
                    for p in notes:
                        song.note(CH_PAD, p - 12, hs, BAR // 2 - 20, 45)
            # drums
            for beat in range(4):
                bt = start + beat * TPQ
                if last_bar and beat >= 2:
                    continue
                if drums in ("light", "full", "end"):
                    song.note(CH_DRUMS, 42, bt, 60, 55)
                    song.note(CH_DRUMS, 42, bt + TPQ // 2, 60, 35)
                if drums in ("full", "end"):
                    if beat in (0, 2):
                        song.note(CH_DRUMS, 36, bt, 100, 85)
                    else:
                        song.note(CH_DRUMS, 38, bt, 100, 55)
                if drums == "light" and beat == 0:
                    song.note(CH_DRUMS, 36, bt, 100, 70)
                if drums == "wood":
                    song.note(CH_DRUMS, 76 if beat % 2 == 0 else 77, bt, 60, 70)
            if drums == "full" and i == 7:
                for k in range(4):   # a little tom fill into the next section
                    song.note(CH_DRUMS, 47 - 2 * k, start + 3 * TPQ + k * TPQ // 4, 60, 70)
        bar += 8


def make(out_path):
    song = Song()
    for ch, prog in ((CH_DOUBLE, CELESTA), (CH_PIZZ, PIZZ), (CH_BASS, TUBA), (CH_PAD, ORGAN)):
        song.program(ch, prog, 0)
    song.cc(CH_PAD, 7, 70, 0)
    song.cc(CH_DOUBLE, 10, 40, 0)
    song.cc(CH_PIZZ, 10, 84, 0)
    length = BARS * BAR
    compose(song, 0)
    compose(song, length)
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "song.mid")
        full = os.path.join(tmp, "full.wav")
        loop = os.path.join(tmp, "loop.wav")
        song.write(mid, 2 * length + 2 * BAR)
        subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(RATE), "-O", "s16", "-T", "wav",
                        "-F", full, SOUND_FONT, mid], check=True, stdout=subprocess.DEVNULL)
        n = BARS * SAMPLES_PER_BAR
        # the music channel plays at volume 1.4: peak at -4 dBFS so that it never clips
        subprocess.run(["sox", full, loop, "trim", "%ds" % n, "%ds" % n, "gain", "-n", "-4"], check=True)
        subprocess.run(["lame", "--quiet", "-b", "128", "-q", "2", loop, out_path], check=True)


if __name__ == "__main__":
    make(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Sounds",
                      "BackgroundMusic.mp3"))
