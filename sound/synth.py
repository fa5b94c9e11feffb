"""A small synthesiser: sources, filters, envelopes and mixing. Times are seconds, pitches are hertz.

Where a parameter is called a curve, it may be a number, a list of values spread evenly over the
sound's length, or a function of the time.
"""

import math
import random
import subprocess
from array import array
from itertools import accumulate
from operator import add, mul

RATE = 44100
TAU = 2 * math.pi
RAW = ["-t", "f32", "-r", str(RATE), "-c", "1"]


def frames(seconds):
    return round(seconds * RATE)


def decibels(level):
    return 10 ** (level / 20)


def hertz(note):
    """The pitch of a note such as 'A4', 'F#5' or 'Bb3'."""
    semitone = "C D EF G A B".index(note[0]) + note.count("#") - note[1:].count("b")
    return 440 * 2 ** (int(note[-1]) - 4 + (semitone - 9) / 12)


def trace(curve, count):
    """A curve's value at each of `count` frames."""
    if callable(curve):
        return [curve(frame / RATE) for frame in range(count)]
    if not isinstance(curve, (list, tuple)):
        return [curve] * count
    values = []
    for index, (start, end) in enumerate(zip(curve, curve[1:]), 1):
        steps = count * index // (len(curve) - 1) - len(values)
        values += [start + (end - start) * step / steps for step in range(steps)]
    return values


class Sound:
    """Mono samples. `a + b` plays both at once and `a * 0.5` changes the volume."""

    def __init__(self, samples):
        self.samples = list(samples)

    def __len__(self):
        return len(self.samples)

    def __add__(self, other):
        return mix([(0, self), (0, other)])

    def __mul__(self, curve):
        if isinstance(curve, (int, float)):
            return Sound([sample * curve for sample in self.samples])
        return Sound(map(mul, self.samples, trace(curve, len(self))))

    def seconds(self):
        return len(self) / RATE

    def peak(self):
        return max(map(abs, self.samples))

    def normalised(self):
        return self * (1 / self.peak())

    def first(self, seconds):
        return Sound(self.samples[: frames(seconds)])

    def after(self, seconds):
        return Sound([0.0] * frames(seconds) + self.samples)

    def fade(self, rise, fall):
        """Eases both ends to silence. Two such fades keep the power of noise even where they overlap."""
        samples = self.samples[:]
        for frame in range(min(frames(rise), len(samples))):
            samples[frame] *= math.sin(frame / frames(rise) * TAU / 4)
        for frame in range(min(frames(fall), len(samples))):
            samples[-1 - frame] *= math.sin(frame / frames(fall) * TAU / 4)
        return Sound(samples)

    def struck(self, attack=0.002):
        """Dies away over its whole length, as a struck thing does."""
        rate = -6 * RATE / len(self)
        return (self * (lambda time: math.exp(rate * time))).fade(attack, 0.004)

    def low(self, cutoff, q=0.7):
        """Keeps what lies below the curve `cutoff`; a high `q` rings there."""
        return self._filtered(cutoff, q, band_only=False)

    def band(self, centre, q=1.0):
        """Keeps what lies around the curve `centre`, the more narrowly the higher `q` is."""
        return self._filtered(centre, q, band_only=True)

    def _filtered(self, curve, q, band_only):
        # A state-variable filter with trapezoidal integrators, which stays stable while it is swept.
        samples, first, second = [], 0.0, 0.0
        for sample, frequency in zip(self.samples, trace(curve, len(self))):
            gain = math.tan(math.pi * frequency / RATE)
            band = (first + gain * (sample - second)) / (1 + gain * (gain + 1 / q))
            low = second + gain * band
            first, second = 2 * band - first, 2 * low - second
            samples.append(band / q if band_only else low)
        return Sound(samples)

    def through(self, effects):
        """Applies SoX effects, such as 'highpass 200'."""
        headroom = 8 * self.peak()  # SoX clips at 1
        raw = array("f", [sample / headroom for sample in self.samples]).tobytes()
        result = array("f", sox(*RAW, "-", *RAW, "-", *effects.split(), feed=raw))
        return Sound([sample * headroom for sample in result])

    def wrapped(self, seconds):
        """Cuts a loop of this length; what rings on past its end sounds over its beginning."""
        count = frames(seconds)
        laps = [(0, Sound(self.samples[start : start + count])) for start in range(0, len(self), count)]
        return mix([(0, Sound([0.0] * count)), *laps])


def sox(*arguments, feed=b""):
    """Runs SoX repeatably and without dither, and returns what it writes."""
    return subprocess.run(["sox", "-R", "-D", "-V1", *arguments], input=feed, stdout=subprocess.PIPE, check=True).stdout


def mix(events):
    """Lays out (time, sound) pairs."""
    samples = []
    for time, sound in events:
        start = max(0, frames(time))
        end = start + len(sound)
        samples += [0.0] * (end - len(samples))
        samples[start:end] = map(add, samples[start:end], sound.samples)
    return Sound(samples)


def scatter(seconds, per_second, make):
    """Calls `make` for sounds at random moments. Most are faint and a few stand out."""
    count = round(seconds * per_second)
    return mix((random.uniform(0, seconds), make() * random.uniform(0.3, 1) ** 3) for _ in range(count))


def between(low, high):
    """A random pitch, with every octave as likely as the next."""
    return low * (high / low) ** random.random()


def wander(low, high, points):
    """A curve that drifts at random."""
    return [random.uniform(low, high) for _ in range(points)]


def tone(seconds, pitch, harmonics=(1,), waver=1):
    """A note along the curve `pitch`, multiplied by the curve `waver`, with harmonics of the given strengths."""
    count = frames(seconds)
    steps = map(mul, trace(pitch, count), trace(waver, count))
    phases = [cycles * TAU / RATE for cycles in accumulate(steps)]
    samples = [0.0] * count
    for number, strength in enumerate(harmonics, 1):
        samples = [sample + strength * math.sin(number * phase) for sample, phase in zip(samples, phases)]
    return Sound(samples)


def noise(seconds):
    return Sound([2 * random.random() - 1 for _ in range(frames(seconds))])


def ring(pitch, modes, attack=0.001):
    """A struck body. Each mode is (multiple of the pitch, strength, seconds until it has died away)."""

    def mode(multiple, strength, seconds):
        step, decay = TAU * pitch * multiple / RATE, -6 / frames(seconds)
        samples = [strength * math.exp(decay * frame) * math.sin(step * frame) for frame in range(frames(seconds))]
        return Sound(samples).fade(attack, seconds / 5)

    return mix((0, mode(*each)) for each in modes if pitch * each[0] < 12000)
