"""The instruments, and the player of scores. An instrument takes a pitch and how long it is held."""

import math
import random
from functools import cache
from pathlib import Path

from foley import hiss, wood
from synth import TAU, hertz, mix, ring, tone


def marimba(pitch, held):
    return ring(pitch, [(1, 1, 0.75 + held / 2), (2, 0.06, 0.4), (4, 0.3, 0.2), (9.9, 0.05, 0.05)], attack=0.002)


def bells(pitch, held):
    return ring(pitch, [(1, 1, 1.7), (2, 0.14, 0.8), (2.76, 0.08, 0.3), (5.4, 0.04, 0.12)])


def flute(pitch, held):
    def vibrato(time):
        return 1 + 0.005 * min(1, time / 0.4) * math.sin(TAU * 5.2 * time) - 0.012 * math.exp(-time / 0.025)

    seconds = held + 0.04
    note = tone(seconds, pitch, (1, 0.2, 0.1, 0.025), vibrato) + hiss(seconds, pitch * 2, 3) * 0.04
    return (note * [0.9, 1, 0.9, 0.75]).fade(0.04, 0.09)


def horn(pitch, held):
    seconds = held + 0.03
    note = tone(seconds, pitch, (1, 0.7, 0.5, 0.3, 0.18, 0.1), lambda time: 1 + 0.004 * math.sin(TAU * 6 * time))
    return (note.low([pitch * 2, pitch * 4, pitch * 3, pitch * 2]) * [1, 0.8, 0.6]).fade(0.02, seconds * 0.35)


def damped(sound, held):
    return sound.first(held + 0.05).fade(0, 0.07)


def ukulele(pitch, held):
    # A string plucked at a fifth of its length, whose upper harmonics die first.
    modes = [(number, math.sin(number * 0.66) / number**1.4, 1.7 / number**0.75) for number in range(1, 10)]
    return damped(ring(pitch, modes, attack=0.002), held)


def bass(pitch, held):
    # The strong upper harmonics carry the line on a phone's small speaker.
    modes = [(1, 1, 2.2), (2, 0.7, 1.4), (3, 0.4, 0.9), (4, 0.22, 0.5), (5, 0.1, 0.3), (6, 0.05, 0.2)]
    return damped(ring(pitch, modes, attack=0.007), held)


def shaker(pitch, held):
    return hiss(0.09, pitch, 1.2) * [0, 1, 0.45, 0.18, 0.06, 0]


def block(pitch, held):
    return wood(pitch)


INSTRUMENTS = {each.__name__: cache(each) for each in (marimba, bells, flute, horn, ukulele, bass, shaker, block)}
STRUM = 0.011  # seconds from one string of a chord to the next


class Score:
    """A file in scores/. The format is described in README.md."""

    def __init__(self, name):
        self.settings, self.volumes, self.chords, self.parts = {"swing": 0.5}, {}, {}, {}
        self.eighths = 0
        for paragraph in (Path(__file__).parent / "scores" / f"{name}.txt").read_text().split("\n\n"):
            self._read(paragraph)

    def _read(self, paragraph):
        lengths = {0}
        for line in paragraph.splitlines():
            match line.split():
                case [] | ["#", *_]:
                    pass
                case ["tempo" | "swing" as setting, value]:
                    self.settings[setting] = float(value)
                case ["volume", instrument, value]:
                    self.volumes[instrument] = float(value)
                case ["chord", name, *notes]:
                    self.chords[name] = notes
                case [instrument, "|", *_]:
                    bars = [bar.split() for bar in line.strip().split("|")[1:-1]]
                    if any(len(bar) != 8 for bar in bars):
                        raise ValueError(f"a bar does not have eight eighths: {line}")
                    part = self.parts.setdefault(instrument, [])
                    part += ["-"] * (self.eighths - len(part)) + sum(bars, [])
                    lengths.add(8 * len(bars))
                case _:
                    raise ValueError(f"not a line of a score: {line}")
        self.eighths += max(lengths)

    def time_of(self, eighth):
        return (eighth // 2 + eighth % 2 * self.settings["swing"]) * 60 / self.settings["tempo"]

    def seconds(self):
        return self.time_of(self.eighths)

    def play(self):
        return mix(event for instrument in self.parts for event in self._events(instrument))

    def _events(self, instrument):
        part = self.parts[instrument]
        starts = [eighth for eighth, mark in enumerate(part) if mark != "."]
        for start, end in zip(starts, [*starts[1:], len(part)]):
            if part[start] == "-":
                continue
            held = round(self.time_of(end) - self.time_of(start), 3)
            off_beat = start % 2
            volume = self.volumes[instrument] * (0.75 if off_beat else 1) * random.uniform(0.88, 1)
            time = self.time_of(start) + random.uniform(0, 0.006)
            notes = self.chords.get(part[start], [part[start]])
            for string, note in enumerate(reversed(notes) if off_beat else notes):
                yield time + string * STRUM, INSTRUMENTS[instrument](hertz(note), held) * volume
