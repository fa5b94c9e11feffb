"""Milk, smoothies, soup and the pipes that bring the water."""

import math

from cookbook import recipe
from foley import bubble, bubbles, china, crackle, hiss, plastic, slosh, stream, thud, tick, wood
from synth import TAU, between, mix, ring, scatter, tone, wander


@recipe(level=-3)
def milk_on_table():
    return wood(340) * 0.8 + thud(180, 0.1) * 0.5 + china(1570, 0.3) * 0.3 + (china(1570, 0.2) * 0.12).after(0.045)


@recipe(level=-2)
def milk_water():
    water = stream(2.8)
    vessel = water.band([480, 620, 850, 1350], 7) * 2.2  # the air above the water rings higher as it shrinks
    glugs = mix((0.05 + step * 0.2, bubble(290 + step * 24, 1.7)) for step in range(13))
    return (water * 0.7 + vessel + glugs * 0.4).fade(0.08, 0.5) + bubble(1100).after(2.78) * 0.3


@recipe(level=-2)
def milk_bottle_close():
    thread = mix((step * 0.04, plastic(1250 + step * 90) * 0.3) for step in range(4))
    return thread + (plastic(900) * 0.7 + thud(330, 0.12)).after(0.2)


@recipe(level=-2, loop=1.6)
def milk_shake_loop():
    pitches = [760, 1020, 700, 1100, 800, 980, 720, 1060]
    return mix((step * 0.2, slosh(0.27, pitch) + bubble(pitch * 0.4).after(0.04) * 0.4) for step, pitch in enumerate(pitches))


@recipe(level=-4)
def milk_bag_open():
    grip = crackle(0.1, 120, 1800, 4500) * 0.4
    teeth = mix((0.3 * (step / 60) ** 0.8, tick(between(0.8, 1.25) * (1400 + step * 32))) for step in range(60))
    rip = (teeth + hiss(0.32, [1400, 3400]) * 0.35) * [0.3, 1, 0.7, 1, 0.8, 0]
    return grip + rip.after(0.08) + crackle(0.12, 70, 2000, 4500).after(0.38) * 0.25


@recipe(level=-6)
def milk_pour_powder():
    grains = hiss(1.35, [2000, 2800, 2500], 0.7) * wander(0.45, 0.8, 24) + crackle(1.35, 380, 1800, 5000) * 0.5
    return (grains + hiss(1.35, [650, 950], 3) * 0.25) * [0, 0.7, 1, 1, 0.9, 0.7, 0.3, 0]


def pipe(pitch):
    return ring(pitch, [(1, 1, 0.28), (2.02, 0.3, 0.18), (2.76, 0.35, 0.14), (5.4, 0.1, 0.06)])


@recipe(level=-3)
def pipes_turn():
    ratchet = mix((step * 0.04, plastic(1050 + step * 110) * 0.35) for step in range(3))
    return ratchet + (pipe(587) * 0.7 + thud(240, 0.09) * 0.5).after(0.13)


@recipe(level=-1)
def pipes_finish():
    def squeak(pitch):
        return tone(0.2, [pitch, pitch * 1.3, pitch * 1.38], (1, 0.4, 0.15), wander(0.97, 1.03, 24)) * [0, 0.2, 0.25, 0]

    gurgle = bubbles(0.8, 36, 220, 520) * 0.8
    flow = (stream(1.85) * 0.8 + hiss(1.85, [380, 700], 3) * 0.35).fade(0.4, 0.7)
    return mix([(0, squeak(760)), (0.24, squeak(860)), (0.47, pipe(392) * 0.4), (0.45, gurgle), (0.55, flow)])


@recipe(level=-1)
def smoothie_pour_fruit():
    def plop(pitch):
        return tone(0.15, [pitch, pitch * 1.5, pitch * 2.8]).struck(0.004) + hiss(0.12, 1700, 0.7).struck(0.004) * 0.25

    droplets = bubbles(0.35, 36, 900, 2400) * 0.22
    return mix([(0, plop(310)), (0.11, plop(420) * 0.7), (0.24, plop(360) * 0.55), (0.1, droplets)])


@recipe(level=-2)
def smoothie_mixer_close():
    return plastic(620) * 0.5 + hiss(0.08, 900) * [0, 0.2, 0] + (thud(210) + wood(430) * 0.6 + plastic(1100) * 0.3).after(0.08)


@recipe(level=-3, loop=2.0)
def smoothie_mixer_run_loop():
    def strain(time):
        return 1 + 0.03 * math.sin(TAU * time) + 0.012 * math.sin(TAU * 3.5 * time)

    # The motor makes a whole number of turns in the loop, so it meets itself without a fade.
    motor = tone(2, 165, (0.6, 1, 0.7, 0.5, 0.3, 0.36, 0.15, 0.18, 0.08, 0.06, 0.04, 0.08), strain)
    blades = hiss(2.3, 1300, 0.6) * (lambda time: 0.75 + 0.25 * math.sin(TAU * 27.5 * time))
    return motor * 0.2 + blades.fade(0.3, 0.3) * 0.5 + bubbles(2, 60, 350, 1300) * 0.4


@recipe(level=-6, loop=5.0)
def soup_boil():
    blups = scatter(5, 13, lambda: bubble(between(190, 430), 2.1)).normalised()
    return blups + bubbles(5, 55, 450, 1300) * 0.45 + bubbles(5, 70, 1500, 3500) * 0.1 + hiss(5.5, 400, 0.6).fade(0.5, 0.5) * 0.08


@recipe(level=-3)
def soup_spoon_mix():
    return mix([(0, slosh(0.52, 600)), (0.38, slosh(0.52, 720) * 0.9), (0.33, wood(400) * 0.16), (0.72, wood(430) * 0.1)])


@recipe(level=-3)
def soup_spoon_plate():
    scrape = hiss(0.2, [1900, 2600], 5) * [0, 0.14, 0]
    return mix([(0, china(1760) * 0.55), (0.02, scrape), (0.05, slosh(0.28, 850) * 0.7), (0.24, china(1976, 0.25) * 0.2)])
