"""Giggles, coos and table manners."""

import math

from cookbook import recipe
from foley import bubble, bubbles, gasp, giggle, gulp, hiss, say, sequence, tick
from synth import TAU, mix, tone, wander


@recipe()
def play_smile_01():
    return giggle("he", [560, 600, 550, 500, 460], pace=0.15)


@recipe()
def play_smile_02():
    return sequence(say("a", 0.13, [400, 450, 430]) * 0.7, 0.03, say("guuuu", 0.42, [470, 590, 560, 470, 420]))


@recipe()
def play_smile_03():
    return sequence(giggle("hi", [660, 720, 690, 630], pace=0.125), 0.05, gasp(860))


@recipe()
def play_smile_04():
    return sequence(say("haa", 0.26, [430, 520, 640, 600]), 0.03, giggle("ha", [570, 520, 470], pace=0.17))


@recipe()
def play_smile_05():
    return say("uuooa", 0.6, [400, 420, 520, 620, 590, 500]) * [0.6, 1, 0.8]


@recipe()
def play_smile_06():
    return sequence(say("daaa", 0.2, [440, 490, 470]), 0.04, say("daaaa", 0.33, [520, 610, 560, 460]))


@recipe()
def play_smile_07():
    return sequence(say("eii", 0.3, [560, 800, 900, 820]) * 0.8, 0.04, giggle("he", [700, 640, 580, 530], pace=0.13))


@recipe()
def play_smile_08():
    return sequence(giggle("hu", [430, 470, 440], pace=0.14), 0.02, say("hea", 0.3, [480, 590, 560, 450]))


@recipe()
def play_smile_09():
    return sequence(say("mmaa", 0.27, [390, 420, 490, 480]), say("maaaa", 0.36, [470, 570, 540, 430]))


@recipe()
def play_smile_10():
    return sequence(giggle("hea", [500, 560, 610, 570, 520, 470], pace=0.125), 0.06, gasp(760))


@recipe()
def play_smile_11():
    return sequence(say("guuu", 0.19, [460, 520, 500]), 0.04, say("gaaea", 0.36, [500, 560, 660, 700]))


@recipe()
def play_smile_12():
    return sequence(say("ieeaei", 0.4, [480, 640, 720, 660, 560]), 0.05, giggle("hi", [640, 590], pace=0.14) * 0.7)


@recipe(level=-2, loop=2.0)
def milk_drink():
    def mouthful(pitch):
        suck = hiss(0.16, [900, 1300, 2300], 5) * [0, 0.3, 0.45, 0] + bubble(1300, 1.8).after(0.14) * 0.3
        return sequence(suck, 0.02, gulp(pitch), 0.02, say("m", 0.17, [pitch * 1.4, pitch * 1.5, pitch * 1.25]) * 0.6)

    return mix([(0, mouthful(290)), (0.66, mouthful(315)), (1.34, mouthful(275))])


@recipe(level=-2, loop=2.0)
def smoothie_drink():
    def slurp(seconds, pitch):
        rattle = tone(seconds, wander(24, 42, 9))
        air = hiss(seconds, [pitch, pitch * 1.25, pitch * 1.8], 4) * [0.6 + 0.4 * each for each in rattle.samples]
        return (air + bubbles(seconds, 110, 600, 2000) * 0.7) * [0, 0.8, 1, 1, 0.8, 0]

    return mix([(0, slurp(0.7, 950)), (0.74, gulp(300) * 0.55), (1, slurp(0.66, 1100)), (1.72, gulp(270) * 0.55)])


@recipe()
def milk_spit_out():
    lips = tone(0.5, [150, 125, 105, 72], [1 / number**0.7 for number in range(1, 20)], wander(0.88, 1.12, 40))
    spray = hiss(0.5, [2400, 1500], 0.8) * (lambda time: 0.55 + 0.45 * math.sin(TAU * 34 * time))
    raspberry = (lips.low([1500, 800], 2).normalised() + spray * 0.7) * [1, 0.9, 0.7, 0.5, 0]
    drops = bubbles(0.35, 30, 700, 2000) * 0.35
    bleh = say("beeea", 0.3, [470, 480, 400, 340]) * 0.5
    return tick(700, 0.04) + raspberry.fade(0.012, 0.05) + drops.after(0.25) + bleh.after(0.55)
