"""Things that several recipes are made of: materials, water, birds and a baby's voice."""

import random

from synth import between, mix, noise, ring, scatter, tone, wander


def hiss(seconds, centre, q=1.0):
    return noise(seconds).band(centre, q).band(centre, q).normalised()


def tick(pitch, seconds=0.012):
    return hiss(seconds, pitch, 1.5).struck(0.0007)


def thud(pitch, seconds=0.16):
    return tone(seconds, [pitch * 1.6, pitch * 1.1, pitch, pitch * 0.95, pitch * 0.9], (1, 0.35, 0.12)).struck()


def wood(pitch):
    return ring(pitch, [(1, 1, 0.11), (1.58, 0.5, 0.07), (2.57, 0.35, 0.045), (4.1, 0.12, 0.025)]) + tick(pitch * 2) * 0.4


def plastic(pitch):
    return ring(pitch, [(1, 1, 0.05), (1.47, 0.6, 0.04), (2.31, 0.4, 0.025)]) + tick(pitch * 1.8) * 0.5


def china(pitch, seconds=0.35):
    return ring(pitch, [(1, 1, seconds), (1.006, 0.4, seconds), (2.32, 0.3, seconds / 2), (3.9, 0.07, seconds / 4)])


def crackle(seconds, per_second, low, high):
    """Countless tiny snaps: paper, foil, leaves or wicker."""
    return scatter(seconds, per_second, lambda: tick(between(low, high), random.uniform(0.006, 0.02))).normalised()


def bubble(pitch, rise=1.5):
    """A bubble rings for about as many cycles whatever its size, and rises in pitch as it surfaces."""
    return tone(0.012 + 42 / pitch, [pitch, pitch * rise]).struck(0.0015)


def bubbles(seconds, per_second, low, high):
    return scatter(seconds, per_second, lambda: bubble(between(low, high), random.uniform(1.15, 1.8))).normalised()


def stream(seconds):
    """Running water."""
    spray = hiss(seconds, 2400, 0.5) * wander(0.1, 0.24, int(seconds * 25))
    return bubbles(seconds, 240, 700, 3400) + bubbles(seconds, 35, 350, 900) * 0.6 + spray


def slosh(seconds, pitch):
    """Liquid thrown to one side."""
    wave = hiss(seconds, [pitch * 0.6, pitch * 1.5, pitch * 0.8], 1.6) * wander(0.3, 0.8, 14)
    return (wave + bubbles(seconds, 130, pitch * 0.5, pitch * 2.6)) * [0, 1, 0.7, 0.3, 0]


def gulp(pitch):
    return tone(0.13, [pitch * 1.3, pitch * 0.8, pitch, pitch * 1.8], (1, 0.4, 0.15)) * [0, 1, 0.35, 0.9, 0.3, 0]


def chirp(seconds, pitch):
    return (tone(seconds, pitch, (1, 0.04)) * [0, 0.8, 1, 0.6, 0]).fade(0.008, 0.015)


def sequence(*parts):
    """Plays sounds one after another; a number between them is a pause."""
    events, time = [], 0
    for part in parts:
        if isinstance(part, (int, float)):
            time += part
        else:
            events.append((time, part))
            time += part.seconds()
    return mix(events)


# The three lowest resonances of a baby's mouth, and how far it is open.
MOUTH = {
    "a": (1100, 1800, 3700, 1.0),
    "e": (800, 2500, 3900, 0.9),
    "i": (540, 3100, 4200, 0.75),
    "o": (740, 1250, 3500, 0.9),
    "u": (520, 1100, 3300, 0.75),
    "b": (350, 1000, 3100, 0.1),
    "d": (380, 2300, 3900, 0.1),
    "g": (350, 1800, 2700, 0.1),
    "m": (380, 1300, 3000, 0.4),
}
VOCAL_FOLDS = [number**-1.05 for number in range(1, 11)]


def say(letters, seconds, pitch, breath=0.12):
    """A baby's voice gliding through letters of MOUTH along the curve `pitch`. A leading 'h' is a puff of air."""
    shapes = [MOUTH[letter] for letter in letters.lstrip("h")]
    *resonances, opening = zip(*(shapes * 2 if len(shapes) == 1 else shapes))
    tremble = wander(0.982, 1.018, 3 + int(seconds * 70))
    voiced = tone(seconds, pitch, VOCAL_FOLDS, tremble) * wander(0.8, 1, 3 + int(seconds * 50))
    air = noise(seconds) * breath
    if letters[0] == "h":
        voiced, air = voiced * [0, 0.1, 1, 0.9, 0.6, 0.3, 0.05], air * [5, 6, 2, 1, 1, 1.5, 1]
    source = voiced + air
    for resonance, q in zip(resonances, (3.5, 6, 7)):
        source = source.low(resonance, q)
    return (source.normalised() * opening).fade(0.018, seconds * 0.3)


def giggle(letters, pitches, pace):
    """A run of laughed syllables, one for each pitch, that slows and fades as the breath runs out."""
    events, time = [], 0
    for index, pitch in enumerate(pitches):
        progress = index / len(pitches)
        beat = pace * (1 + 0.2 * progress) * random.uniform(0.93, 1.07)
        contour = [pitch * 0.92, pitch * 1.07, pitch * 1.02, pitch * 0.86]
        events.append((time, say(letters, beat * 0.85, contour) * (1 - 0.5 * progress)))
        time += beat
    return mix(events)


def gasp(pitch):
    """The squeaky breath in that ends a laugh."""
    return say("hei", 0.2, [pitch * 0.8, pitch, pitch * 1.12], breath=0.3) * 0.35
