"""Music, buttons and cards."""

from band import Score
from cookbook import recipe
from foley import crackle, hiss, thud, wood
from synth import hertz, ring, tone

THEME = Score("theme")


@recipe(level=6, loop=THEME.seconds(), room=0.5)  # the game plays it at a third of the effects' volume
def bg_music():
    return THEME.play().through("compand 0.002,0.15 -90,-90,-32,-32,-18,-26 0 -90 0.004")  # evens out the accents


@recipe(level=2, room=0.5)
def celebrate():
    return Score("fanfare").play()


@recipe(level=-3)
def snd_generic():
    return tone(0.07, [520, 780, 800, 800]).struck() + ring(hertz("G5"), [(1, 0.5, 0.13), (2.5, 0.18, 0.03)])


@recipe(level=-4)
def shelf_slide():
    glide = hiss(0.34, [450, 800, 1400], 1.8) * [0, 0.5, 1, 0.8, 0]
    rollers = tone(0.34, [170, 280], (1, 0.5, 0.3)) * [0, 0.1, 0.14, 0]
    return glide + rollers + (wood(480) * 0.45 + thud(190) * 0.3).after(0.3)


@recipe(level=-5)
def milk_note():
    lift = crackle(0.16, 160, 1400, 4200) * [0.2, 0.6, 0.2]
    sweep = hiss(0.3, [1100, 2600, 1500], 0.8) * [0, 0.25, 0.8, 0.5, 0]
    flap = hiss(0.1, 750, 0.7).struck(0.005) + crackle(0.06, 200, 1200, 3200) * 0.35
    return lift + sweep.after(0.05) + flap.after(0.3)
