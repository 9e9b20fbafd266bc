"""The game's icon (a house under the sun on a green hill) at the sizes the desktop asks for, into
desktop/icons/hicolor/NxN/apps/, and the window's own copy into assets/icon.png."""
import math

import png

APP_ID = "org.familyday.FamilyDay"
SIZES = (16, 24, 32, 48, 64, 128, 256)
WINDOW_SIZE = 64
SAMPLES = 4  # per pixel edge: the shapes' edges are smoothed


def colour(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


# Shapes in a 1 x 1 square, y down; later shapes are drawn over earlier ones.
def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def roof(x0, x1, base, top):
    mid = (x0 + x1) / 2
    return lambda x, y: top <= y <= base and abs(x - mid) <= (x1 - x0) / 2 * (y - top) / (base - top)


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


SHAPES = [
    (rounded(0.02, 0.02, 0.98, 0.98, 0.2), colour('#7cc8f0')),   # sky
    (disc(0.76, 0.26, 0.14), colour('#ffd23f')),                  # sun
    (disc(0.5, 1.55, 0.85), colour('#5cb85c')),                   # hill
    (roof(0.16, 0.84, 0.5, 0.16), colour('#d9534f')),             # roof
    (box(0.24, 0.48, 0.76, 0.84), colour('#fff3d6')),             # walls
    (box(0.44, 0.62, 0.58, 0.84), colour('#8a5a3c')),             # door
    (box(0.29, 0.55, 0.39, 0.65), colour('#4a90c8')),             # window
    (box(0.63, 0.55, 0.73, 0.65), colour('#4a90c8')),             # window
]
CLIP = SHAPES[0][0]


def draw(n):
    px = []
    for y in range(n):
        for x in range(n):
            acc, hits = [0, 0, 0], 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u, v = (x + (sx + 0.5) / SAMPLES) / n, (y + (sy + 0.5) / SAMPLES) / n
                    if not CLIP(u, v):
                        continue
                    c = None
                    for inside, col in SHAPES:
                        if inside(u, v):
                            c = col
                    hits += 1
                    for i in range(3):
                        acc[i] += c[i]
            if hits == 0:
                px.append((0, 0, 0, 0))
            else:
                px.append(tuple(round(a / hits) for a in acc) + (round(255 * hits / SAMPLES ** 2),))
    return px


def generate(out):
    for n in SIZES:
        data = png.encode(n, n, bytes(v for p in draw(n) for v in p))
        out.file("desktop/icons/hicolor/%dx%d/apps/%s.png" % (n, n, APP_ID), data)
        if n == WINDOW_SIZE:
            out.file("assets/icon.png", data)
