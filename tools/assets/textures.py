"""Ground and wall textures: brick, grass, asphalt and paving outside; plaster, painted block and
glazed wall tiles on the walls inside; floorboards, floor tiles and lino on the floors. Each is a
seamless tile.

Every texture repeats without a seam (its noise wraps at the tile's edge) and stays light enough to
be tinted: the shapes that wear one multiply it by their colour, so a scene can warm a brick wall
or darken a road without a texture of its own. The floors stay at about 0.7 at most: a floor in
full sun is lit to about 1.2 times its colour, and a brighter one comes out white, which reads as a
glare and not as a floor. The smaller mip levels are stored beside each tile
(make_assets.py). Noise comes from an integer hash, so the bytes are the same on every run.
"""
import math

from png import to_bytes

SIZE = 128


def hash01(x, y, seed):
    """A number in 0..1 from integer coordinates, the same on every machine."""
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, y, cells, seed, rows=None):
    """Smooth noise over a tile of `cells` cells across and `rows` (as many by default) down that
    wraps at the tile's edges; x, y in 0..1. Fewer rows than cells stretch it along y."""
    rows = cells if rows is None else rows
    fx, fy = x * cells, y * rows
    ix, iy = int(math.floor(fx)), int(math.floor(fy))
    tx, ty = fx - ix, fy - iy
    tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)

    def corner(cx, cy):
        return hash01(cx % cells, cy % rows, seed)

    top = corner(ix, iy) * (1 - tx) + corner(ix + 1, iy) * tx
    bottom = corner(ix, iy + 1) * (1 - tx) + corner(ix + 1, iy + 1) * tx
    return top * (1 - ty) + bottom * ty


def fractal(x, y, seed, base=4, octaves=4):
    total, weight, scale = 0.0, 0.0, 1.0
    for octave in range(octaves):
        total += value_noise(x, y, base << octave, seed + octave) * scale
        weight += scale
        scale *= 0.5
    return total / weight


def mix(a, b, t):
    return [a[i] + (b[i] - a[i]) * t for i in range(3)]


def cell(u, v, count):
    """Which of `count` x `count` square cells (tiles, slabs) u, v falls in, and where in it (0..1)."""
    tu, tv = u * count, v * count
    cu, cv = int(tu), int(tv)
    return cu, cv, tu - cu, tv - cv


def shade(colour, amount):
    return [c * amount for c in colour]


def image(pixel, size=SIZE):
    pixels = []
    for y in range(size):
        for x in range(size):
            r, g, b = pixel((x + 0.5) / size, (y + 0.5) / size)
            pixels.append([r, g, b, 1.0])
    return to_bytes(pixels)


def brick(u, v):
    # Eight courses of four bricks a tile, every other course half a brick along.
    rows, columns, mortar = 8, 4, 0.06
    row = int(v * rows)
    fu = u * columns + (0.5 if row % 2 else 0.0)
    column = int(math.floor(fu)) % columns
    bu, bv = fu - math.floor(fu), v * rows - row
    edge = min(bu * 2.2, (1 - bu) * 2.2, bv, 1 - bv)
    grain = fractal(u, v, 11, 8, 3)
    if edge < mortar:
        return shade([0.80, 0.78, 0.74], 0.9 + 0.15 * grain)
    tone = hash01(row, column, 5)
    base = mix([0.72, 0.36, 0.26], [0.84, 0.50, 0.36], tone)
    # The bricks' edges a little darker, as worn ones are.
    return shade(base, 0.82 + 0.22 * grain + 0.06 * min(1.0, edge / 0.2))


def wood(u, v):
    # Four planks across the tile, each with its own tone and grain running along v.
    planks = 4
    plank = int(u * planks)
    pu = u * planks - plank
    seam = min(pu, 1 - pu)
    rings = math.sin((u * 37.0 + fractal(u, v, 21 + plank, 2, 3) * 6.0) * math.pi)
    tone = hash01(plank, 0, 23)
    base = mix([0.62, 0.42, 0.24], [0.76, 0.54, 0.32], tone)
    colour = shade(base, 0.9 + 0.08 * rings + 0.1 * fractal(u, v, 29, 16, 2))
    if seam < 0.025:
        colour = shade(colour, 0.55)
    # Plank ends meet at a different place on each plank.
    end = (v + hash01(plank, 1, 31)) % 1.0
    if end < 0.012:
        colour = shade(colour, 0.6)
    return colour


def tiles(u, v):
    # Floor tiles: four by four squares with darker grout, each a touch different, mid grey so the
    # floor's colour tints them (the school's corridor, the shop, the kitchen, the canteen).
    count, grout = 4, 0.04
    cu, cv, fu, fv = cell(u, v, count)
    if min(fu, 1 - fu, fv, 1 - fv) < grout:
        return [0.44, 0.44, 0.43]
    tone = hash01(cu, cv, 41)
    base = mix([0.60, 0.60, 0.59], [0.68, 0.68, 0.67], tone)
    # A soft sheen towards each tile's middle, as a polished floor has.
    sheen = max(0.0, 1.0 - math.hypot(fu - 0.5, fv - 0.5) * 2.0)
    return shade(base, 0.95 + 0.04 * fractal(u, v, 43, 8, 2) + 0.03 * sheen)


def lino(u, v):
    # Sheet lino for the classrooms and the library: a soft mottle with small flecks lighter and
    # darker than it, and the joint where two sheets meet across the tile.
    mottle = fractal(u, v, 121, 4, 3)
    fleck = hash01(int(u * 64), int(v * 64), 123)
    level = 0.57 + 0.1 * mottle
    if fleck > 0.93:
        level += 0.05
    elif fleck < 0.06:
        level -= 0.05
    if min(u, 1 - u) < 0.006:
        level *= 0.85
    return [level, level, level * 0.98]


def grass(u, v):
    patches = fractal(u, v, 51, 4, 3)
    # Blades twice as long as they are wide; scaling v instead would leave a seam where the tile
    # repeats, since the noise would reach only half way round.
    blades = value_noise(u, v, 64, 53, rows=32)
    base = mix([0.46, 0.66, 0.30], [0.62, 0.80, 0.40], patches)
    return shade(base, 0.86 + 0.2 * blades)


def asphalt(u, v):
    grain = value_noise(u, v, 64, 61)
    speckle = hash01(int(u * SIZE), int(v * SIZE), 67)
    stain = fractal(u, v, 71, 2, 3)
    level = 0.36 + 0.08 * grain + 0.06 * stain
    if speckle > 0.93:
        level += 0.12
    return [level, level, level * 1.04]


def paving(u, v):
    # Pavement slabs: two by two in a tile, with darker joints.
    count = 2
    cu, cv, fu, fv = cell(u, v, count)
    if min(fu, 1 - fu, fv, 1 - fv) < 0.025:
        return [0.50, 0.50, 0.50]
    tone = hash01(cu, cv, 81)
    level = 0.74 + 0.06 * tone + 0.08 * fractal(u, v, 83, 8, 3)
    return [level, level * 0.99, level * 0.96]


def plaster(u, v):
    # Smoothed plaster on the house's inside walls: almost white, with the trowel's soft patches
    # and a fine grain, so a painted wall in shade still reads as a wall and not a flat panel.
    patches = fractal(u, v, 91, 3, 3)
    grain = value_noise(u, v, 64, 93)
    level = 0.9 + 0.06 * patches + 0.03 * grain
    return [level, level * 0.99, level * 0.97]


def painted_block(u, v):
    # The school's painted block walls: four courses of two blocks a tile, every other course half
    # a block along, with shallow painted-over joints.
    rows, columns = 4, 2
    row = int(v * rows)
    fu = u * columns + (0.5 if row % 2 else 0.0)
    bu, bv = fu - math.floor(fu), v * rows - row
    edge = min(bu * 2.0, (1 - bu) * 2.0, bv, 1 - bv)
    grain = fractal(u, v, 101, 8, 3)
    level = 0.92 + 0.05 * grain
    if edge < 0.05:
        level *= 0.86
    elif edge < 0.09:
        level *= 0.95
    return [level, level, level]


def wall_tiles(u, v):
    # Glazed wall tiles for the bathroom: eight by eight small squares with grey grout and a soft
    # sheen towards each tile's upper corner.
    count, grout = 8, 0.06
    cu, cv, fu, fv = cell(u, v, count)
    if min(fu, 1 - fu, fv, 1 - fv) < grout:
        return [0.70, 0.72, 0.72]
    tone = hash01(cu, cv, 111)
    sheen = max(0.0, 1.0 - math.hypot(fu - 0.3, fv - 0.3) * 1.6)
    level = 0.9 + 0.05 * tone + 0.07 * sheen
    return [level, level, level]


TEXTURES = {
    "brick": brick,
    "wood": wood,
    "tiles": tiles,
    "grass": grass,
    "asphalt": asphalt,
    "paving": paving,
    "plaster": plaster,
    "painted_block": painted_block,
    "wall_tiles": wall_tiles,
    "lino": lino,
}


def generate(out):
    for name, pixel in TEXTURES.items():
        out.texture(name, SIZE, SIZE, image(pixel))
