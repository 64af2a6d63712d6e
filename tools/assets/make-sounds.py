#!/usr/bin/env python3
"""Synthesizes the sound files of the content and of the sound tests.

  tools/assets/make-sounds.py

writes
  content/sounds/music.ogg               the music loop: 8 s, 120 beats a minute, mono, kept at
                                         24 kHz and a low quality: it plays under the game
  content/sounds/level-won.ogg           the level's win: a rising chime, 44.1 kHz mono
  tests/engine/audio/files/tone-440.ogg  a steady 440 Hz sine, 0.5 s, 44.1 kHz stereo
  tests/engine/audio/files/click.wav     a short click, 22.05 kHz 16-bit mono (a WAV for the
                                         content reader's fuzz seed)

Everything is computed here from oscillators and envelopes; the standard library writes the WAV
files and Debian's oggenc (vorbis-tools, installed when missing) encodes the Ogg ones. The
content's sounds are Ogg, not WAV: the page downloads them, and a WAV of the chime alone was a
sixteenth of the page. Notes are added round the loop's end, so the music's last bar runs into its
first without a seam.
"""
import math
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

ROOT = pathlib.Path(__file__).resolve().parents[2]


def write_wav(path, rate, channels, frames):
    """`frames`: a list of samples (mono) or of tuples (one value a channel), each in [-1, 1]."""
    with wave.open(str(path), "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(rate)
        data = bytearray()
        for frame in frames:
            for value in frame if channels > 1 else (frame,):
                data += struct.pack("<h", round(max(-1.0, min(1.0, value)) * 32767))
        out.writeframes(bytes(data))


def encode_ogg(wav, ogg, quality=4, rate=None):
    """`rate`: resampled to it by the encoder (which filters what the new rate can't hold)."""
    if not shutil.which("oggenc"):
        subprocess.run([str(ROOT / "tools" / "install-deps.sh"), "vorbis-tools"], check=True)
    resample = ["--resample", str(rate)] if rate else []
    # A fixed stream serial number: the same file every run.
    subprocess.run(["oggenc", "--quiet", "--quality", str(quality), *resample, "--serial", "1", "--discard-comments",
                    "-o", str(ogg), str(wav)], check=True)


class Noise:
    """A fixed sequence: the same file every run."""

    def __init__(self, seed=0x2545F491):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def hertz(note):
    """MIDI note number to hertz (69 is A 440)."""
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


class Loop:
    """A buffer that notes are added into, wrapping at its end."""

    def __init__(self, rate, seconds):
        self.rate = rate
        self.samples = [0.0] * round(rate * seconds)

    def add(self, start, length, voice):
        """`voice(t)`: the note's value `t` seconds after it starts."""
        first = round(start * self.rate)
        count = len(self.samples)
        for i in range(round(length * self.rate)):
            self.samples[(first + i) % count] += voice(i / self.rate)


def pluck(decay):
    return lambda t: min(1.0, t / 0.004) * math.exp(-t / decay)


def music(rate=48000):
    beat = 0.5  # 120 beats a minute; four bars of four beats
    loop = Loop(rate, 16 * beat)
    noise = Noise()
    # A minor, F, C, G: root of the bass, and the chord the arpeggio walks through.
    bars = [(45, (57, 60, 64)), (41, (57, 60, 65)), (48, (55, 60, 64)), (43, (55, 59, 62))]
    for bar, (root, chord) in enumerate(bars):
        start = bar * 4 * beat
        for eighth in range(8):
            f = hertz(root)
            accent = 1.0 if eighth % 2 == 0 else 0.7
            envelope = pluck(0.16)
            # A soft square: the fundamental and two odd partials.
            loop.add(start + eighth * beat / 2, 0.24, lambda t, f=f, e=envelope, a=accent: 0.28 * a * e(t) * (
                math.sin(2 * math.pi * f * t) + math.sin(6 * math.pi * f * t) / 5 + math.sin(10 * math.pi * f * t) / 12))
        for sixteenth in range(16):
            note = chord[(sixteenth * 2 + sixteenth // 4) % 3] + 12 * (1 if sixteenth % 8 < 4 else 0)
            f = hertz(note)
            envelope = pluck(0.07)
            loop.add(start + sixteenth * beat / 4, 0.2, lambda t, f=f, e=envelope: 0.09 * e(t) * (
                math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t)))
        for quarter in range(4):
            at = start + quarter * beat
            if quarter % 2 == 0:  # the kick: a falling sine
                loop.add(at, 0.18, lambda t: 0.55 * math.exp(-t / 0.06) * math.sin(2 * math.pi * (45 * t + 90 * 0.04 * (1 - math.exp(-t / 0.04)))))
            else:  # the snare: noise over a short tone
                loop.add(at, 0.16, lambda t: math.exp(-t / 0.045) * (0.22 * noise.next() + 0.18 * math.sin(2 * math.pi * 185 * t)))
            loop.add(at + beat / 2, 0.04, lambda t: 0.07 * math.exp(-t / 0.012) * noise.next())  # the hat
    peak = max(abs(s) for s in loop.samples)
    return rate, [s * 0.9 / peak for s in loop.samples]


def level_won(rate=44100):
    loop = Loop(rate, 0.9)
    for i, note in enumerate((72, 76, 79, 84)):  # C, E, G, C: up to the octave
        f = hertz(note)
        loop.add(i * 0.085, 0.9 - i * 0.085, lambda t, f=f: min(1.0, t / 0.003) * (
            math.exp(-t / 0.28) * math.sin(2 * math.pi * f * t) + 0.35 * math.exp(-t / 0.09) * math.sin(4 * math.pi * f * t)))
    samples = loop.samples
    fade = round(0.05 * rate)  # the ring stops at the end without a click
    for i in range(fade):
        samples[-1 - i] *= i / fade
    peak = max(abs(s) for s in samples)
    return rate, [s * 0.9 / peak for s in samples]


def click(rate=22050, seconds=0.05):
    return rate, [math.exp(-i / rate / 0.01) * math.sin(2 * math.pi * 1500 * i / rate) for i in range(round(rate * seconds))]


def tone(rate=44100, seconds=0.5, frequency=440.0):
    frames = []
    for i in range(round(rate * seconds)):
        value = 0.5 * math.sin(2 * math.pi * frequency * i / rate)
        frames.append((value, value))
    return rate, frames


def main():
    sounds = ROOT / "content" / "sounds"
    files = ROOT / "tests" / "engine" / "audio" / "files"
    files.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as temp:
        rate, samples = music()
        write_wav(pathlib.Path(temp) / "music.wav", rate, 1, samples)
        # A quarter of the size at quality 4 and 48 kHz; the hats lose their top octave.
        encode_ogg(pathlib.Path(temp) / "music.wav", sounds / "music.ogg", quality=1, rate=24000)
        rate, samples = level_won()
        write_wav(pathlib.Path(temp) / "level-won.wav", rate, 1, samples)
        encode_ogg(pathlib.Path(temp) / "level-won.wav", sounds / "level-won.ogg", quality=2)
        rate, frames = tone()
        write_wav(pathlib.Path(temp) / "tone.wav", rate, 2, frames)
        encode_ogg(pathlib.Path(temp) / "tone.wav", files / "tone-440.ogg")
    rate, samples = click()
    write_wav(files / "click.wav", rate, 1, samples)
    for path in (sounds / "music.ogg", sounds / "level-won.ogg", files / "tone-440.ogg", files / "click.wav"):
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
