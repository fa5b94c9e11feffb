"""The list of recipes, and the finish that every sound gets: room, clean ends and loudness."""

import random
from dataclasses import dataclass
from itertools import accumulate
from operator import sub
from typing import Callable

from synth import Sound, decibels, frames

LOUDNESS = -19  # dBFS, over the loudest WINDOW of an effect
WINDOW = 0.2
CEILING = -4  # dBFS, which leaves room for the encoder to overshoot
RECIPES = {}


def recipe(level=0, loop=None, room=0.15):
    """Makes a function the source of the sound that has its name. See README.md."""

    def enter(make):
        RECIPES[make.__name__] = Recipe(make, level, loop, room)
        return make

    return enter


@dataclass(frozen=True)
class Recipe:
    make: Callable[[], Sound]
    level: float
    loop: float | None
    room: float

    def cook(self):
        random.seed(self.make.__name__)
        dry = self.make().through("pad 0 1.5 highpass 55 lowpass 8500")
        sound = dry + dry.through("highpass 250 reverb -w 40 60 55 0 8") * self.room
        sound = starting_at_rest(sound.wrapped(self.loop)) if self.loop else trimmed(sound)
        return sound * min(decibels(LOUDNESS + self.level) / loudness(sound), decibels(CEILING) / sound.peak())


def loudness(sound):
    """The level of the loudest stretch, weighted roughly as an ear hears it from a small speaker."""
    heard = sound.through(f"pad 0 {WINDOW} highpass -1 200 treble 4 1700")
    energy = list(accumulate(sample * sample for sample in heard.samples))
    return (max(map(sub, energy[frames(WINDOW) :], energy)) / frames(WINDOW)) ** 0.5


def trimmed(sound):
    floor = sound.peak() * decibels(-54)
    audible = [frame for frame, sample in enumerate(sound.samples) if abs(sample) > floor]
    # The encoder smears a sharp attack backwards, and needs a moment of silence to smear it into.
    return Sound(sound.samples[audible[0] : audible[-1]]).fade(0.0007, 0.03).after(0.008)


def starting_at_rest(loop):
    """Turns a loop back to a nearby moment of stillness, so that it also starts without a click."""
    samples = loop.samples
    start = min(range(-frames(0.05), 0), key=lambda frame: sum(abs(samples[frame + near]) for near in range(-3, 3)))
    return Sound(samples[start:] + samples[:start])
