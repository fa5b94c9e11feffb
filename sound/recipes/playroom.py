"""The nursery and its toys."""

from band import Score
from cookbook import recipe
from foley import chirp, hiss, plastic, thud, tick, wood
from synth import between, mix, ring, scatter, tone, wander

MUSIC_BOX = Score("music_box")


@recipe(level=-12, loop=MUSIC_BOX.seconds(), room=0.7)
def play_amb_loop():
    seconds = MUSIC_BOX.seconds()
    air = hiss(seconds + 1, 320, 0.4).fade(1, 1)
    clock = mix((second, wood(880 if second % 2 else 1050)) for second in range(round(seconds)))
    bird = mix((time, chirp(0.09, [2500, 3200, 2800])) for time in (4.3, 4.46, 10.2, 10.35, 10.5))
    return air * 0.09 + clock * 0.3 + bird * 0.12 + MUSIC_BOX.play() * 0.45


def inflated(pitch, seconds):
    """The hollow ping of the air in a ball."""
    return ring(pitch, [(1, 1, seconds), (1.6, 0.55, seconds * 0.9), (2.17, 0.35, seconds * 0.7), (2.7, 0.2, seconds / 2)])


@recipe(level=-1)
def play_ball_beach_touch():
    return tick(1100, 0.035) * 0.7 + inflated(410, 0.24) * 0.5 + tone(0.22, [220, 340, 420], (1, 0.3)).struck()


@recipe(level=-3)
def play_ball_beach_bounce():
    return thud(165, 0.22) + inflated(370, 0.32) * 0.45 + tick(700, 0.03) * 0.3


@recipe(level=-1)
def play_ball_small_touch():
    spring = [1, 1.1, 0.93, 1.07, 0.95, 1.04, 0.98, 1.02, 1]
    return tone(0.34, [340, 560, 680, 740], (1, 0.25, 0.08), spring).struck() + tick(1500) * 0.3


@recipe(level=-3)
def play_ball_small_bounce():
    return thud(320, 0.13) + inflated(760, 0.13) * 0.3 + tick(1300) * 0.25


@recipe(level=-2)
def play_cube_move():
    scrape = hiss(0.16, [700, 1000], 2) * wander(0.1, 0.35, 12) * [0, 1, 0]
    return mix([(0, wood(560)), (0.02, scrape), (0.13, wood(660) * 0.6), (0.2, wood(600) * 0.3)])


@recipe(level=-1)
def play_duck():
    def squeak(seconds, pitch):
        reed = tone(seconds, pitch, (1, 0.6, 0.35, 0.15, 0.06), wander(0.985, 1.015, 30))
        return (reed.low(3200) + hiss(seconds, 2400) * 0.15).fade(0.02, 0.06)

    return squeak(0.18, [820, 1180, 1260, 1200, 1020]) + squeak(0.22, [1080, 1420, 1340, 1180, 900]).after(0.22) * 0.7


@recipe(level=-3)
def play_touch_ring():
    def shake():
        return scatter(0.07, 170, lambda: plastic(between(1500, 3000))).normalised()

    jingle = ring(2093, [(1, 0.16, 0.4), (1.26, 0.12, 0.35), (1.5, 0.08, 0.3)])
    return mix((time, (shake() + jingle) * volume) for time, volume in [(0, 1), (0.14, 0.7), (0.28, 0.9), (0.42, 0.5)])


@recipe(level=-1)
def play_touch_ringtower():
    rings = [(0, 523), (0.075, 659), (0.14, 784), (0.2, 1047), (0.29, 784), (0.35, 1047), (0.39, 1047)]
    return mix((time, (wood(pitch) + plastic(pitch * 2) * 0.3) * (1 - time * 1.7)) for time, pitch in rings)
