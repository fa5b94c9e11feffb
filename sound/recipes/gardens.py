"""The orchard and the vegetable beds."""

from band import bells, marimba
from cookbook import recipe
from foley import bubble, bubbles, chirp, crackle, hiss, sequence, thud, tick, wood
from synth import between, hertz, mix, scatter, tone, wander


@recipe(level=-8, loop=16.0, room=0.5)
def fgarden_amb():
    def warble():
        return mix((step * 0.13, chirp(0.11, [between(2100, 3500) for _ in range(4)])) for step in range(6))

    def trill(pitch):
        return mix((step * 0.062, chirp(0.045, [pitch * 1.2, pitch])) for step in range(9)) * [0.3, 1, 0.5]

    def two_notes():
        return sequence(chirp(0.13, [3000, 3250, 3150]), 0.05, chirp(0.2, [2500, 2400, 2350]), 0.1)

    breeze = hiss(18, wander(380, 800, 9), 0.5) * wander(0.1, 0.3, 10) + hiss(18, 3000, 0.6) * wander(0.01, 0.08, 14)
    near = mix([(0.6, warble()), (4.2, two_notes()), (4.75, two_notes()), (8.3, warble()), (12.6, trill(2900))])
    far = mix([(2.6, trill(3300)), (6.6, warble()), (10.6, two_notes()), (11.15, two_notes()), (14.4, warble())])
    return breeze.fade(2, 2) + near * 0.4 + far * 0.15


@recipe(level=-4)
def fgarden_tree_shake():
    leaves = crackle(0.85, 520, 1300, 4800) + hiss(0.85, 2300, 0.6) * 0.5 + hiss(0.85, 600) * 0.25
    return leaves * [0, 1, 0.4, 0.9, 0.35, 0.7, 0.25, 0.12, 0]


def into_basket(pitch):
    wicker = crackle(0.15, 170, 900, 3000) * [0.5, 0.2, 0]
    return thud(pitch) + wood(pitch * 1.9) * 0.4 + wicker + thud(pitch * 1.15, 0.1).after(0.13) * 0.35


@recipe(level=-1)
def fgarden_to_box():
    return into_basket(240) + marimba(hertz("G5"), 0).after(0.02) * 0.16


@recipe(level=-1)
def vgarden_vege_pull():
    return into_basket(190) + crackle(0.25, 60, 1500, 4000).after(0.05) * 0.12 + marimba(hertz("E5"), 0).after(0.02) * 0.16


@recipe(level=-5, loop=3.0)
def vgarden_watering_loop():
    spray = (hiss(3.4, 2800, 0.6) * wander(0.4, 0.55, 50)).fade(0.4, 0.4)
    patter = scatter(3, 110, lambda: tick(between(600, 2200), 0.02)).normalised()
    return spray + patter * 0.6 + bubbles(3, 130, 900, 3200) * 0.5


@recipe(level=-3)
def vgarden_vegetable_grow_1():
    return tone(0.28, [330, 392, 523, 784], (1, 0.2, 0.06)) * [0, 0.5, 0.6, 0] + marimba(hertz("G5"), 0).after(0.22) * 0.45


@recipe()
def vgarden_vegetable_grow():
    sparkle = mix((0.08 + step * 0.07, bells(hertz(note), 0)) for step, note in enumerate(["C6", "E6", "G6"]))
    return bubble(340, 3.2) + tick(1200) * 0.3 + sparkle * 0.2


@recipe(level=-2)
def vgarden_worm_touch():
    def squeak(seconds, pitch):
        return tone(seconds, pitch, (1, 0.3, 0.12), [1, 1.04, 0.96] * 4).fade(0.015, 0.05)

    return sequence(squeak(0.11, [700, 1150, 1300]), 0.03, squeak(0.27, [950, 1450, 1300, 1000, 720]) * [1, 0.5])
