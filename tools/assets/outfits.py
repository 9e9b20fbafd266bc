"""The printed shirts of the two playable characters: a pair each, the pyjamas and home clothes of
the first texture and the school day's print of the second.

The shirt multiplies its texture by the colour of the outfit it is printed on, so the prints stay
light: the same pyjama stripes are blue on the boy's home shirt and would be red on a red one. Each
is a seamless tile; the people's shirts map a tile to about 0.4 m of cloth, front and back.
"""
from textures import fractal, image, mix, shade

SIZE = 64

WHITE = [1.0, 1.0, 1.0]


def boy_pyjamas(u, v):
    # Broad bands with a thin darker line between them, as flannel pyjamas have.
    band = (v * 4) % 1.0
    colour = WHITE if band < 0.5 else [0.80, 0.86, 0.95]
    if abs(band - 0.5) < 0.04 or band < 0.04:
        colour = [0.45, 0.52, 0.70]
    return shade(colour, 0.96 + 0.04 * fractal(u, v, 101, 8, 2))


def girl_pyjamas(u, v):
    # Dots in rows, every other row half a dot along.
    rows = 4
    row = int(v * rows)
    du = (u * rows + (0.5 if row % 2 else 0.0)) % 1.0 - 0.5
    dv = (v * rows) % 1.0 - 0.5
    colour = [0.98, 0.95, 0.96] if du * du + dv * dv > 0.06 else [1.0, 0.72, 0.82]
    return shade(colour, 0.96 + 0.04 * fractal(u, v, 103, 8, 2))


def tartan(u, v, line, thread):
    # Broad bars of `line` crossing both ways, darker where they cross, and a thin `thread` line.
    def bar(t):
        f = (t * 2) % 1.0
        return 1.0 if 0.15 < f < 0.45 else 0.0

    def fine(t):
        return abs((t * 2) % 1.0 - 0.75) < 0.03

    across = bar(u) * 0.5 + bar(v) * 0.5
    colour = mix(WHITE, line, across)
    if fine(u) or fine(v):
        colour = thread
    return colour


def boy_school(u, v):
    return tartan(u, v, [0.55, 0.65, 0.90], [0.85, 0.30, 0.30])


def girl_school(u, v):
    return tartan(u, v, [0.60, 0.82, 0.62], [0.95, 0.85, 0.35])


TEXTURES = {
    "player0_home_print": boy_pyjamas,
    "player0_school_print": boy_school,
    "player1_home_print": girl_pyjamas,
    "player1_school_print": girl_school,
}


def generate(out):
    for name, pixel in TEXTURES.items():
        out.texture(name, SIZE, SIZE, image(pixel, SIZE))
