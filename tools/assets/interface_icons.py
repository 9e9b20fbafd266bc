"""The play interface's icons, drawn with soft-edged shapes (plain python) into assets/sprites.

icon_pause, icon_settings (a gear), icon_info: white on clear, for the round buttons of the play
view; their Image colour tints them. icon_coin: a gold coin with a star, beside the coins.
icon_clock: a clock face with its hands, beside the countdown.
"""
import math

from png import to_bytes

SIZE = 64
C = SIZE / 2


def coverage(distance):
    """One pixel of soft edge: 1 inside (distance < 0), 0 outside."""
    return max(0.0, min(1.0, 0.5 - distance))


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def box(x, y, cx, cy, hw, hh, r=0.0):
    qx = abs(x - cx) - (hw - r)
    qy = abs(y - cy) - (hh - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def segment(x, y, ax, ay, bx, by, r):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t) - r


def blend(dst, src, a):
    return [dst[i] * (1 - a) + src[i] * a for i in range(3)] + [dst[3] + (1 - dst[3]) * a]


def draw(layers):
    """layers: [(colour, distance(x, y))], painted in order."""
    pixels = []
    for j in range(SIZE):
        for i in range(SIZE):
            x, y = i + 0.5, j + 0.5
            p = [0.0, 0.0, 0.0, 0.0]
            for colour, shape in layers:
                a = coverage(shape(x, y)) * colour[3]
                if a > 0:
                    if p[3] == 0:
                        p = list(colour[:3]) + [a]
                    else:
                        p = blend(p, colour, a)
            pixels.append(p)
    return to_bytes(pixels)


WHITE = (1.0, 1.0, 1.0, 1.0)


def pause():
    return draw([(WHITE, lambda x, y: min(box(x, y, C - 10, C, 6, 20, 2.5), box(x, y, C + 10, C, 6, 20, 2.5)))])


def gear(x, y):
    angle = math.atan2(y - C, x - C)
    # Eight teeth: the rim's radius steps out where a tooth stands.
    tooth = 0.5 + 0.5 * math.cos(angle * 8)
    rim = 19 + 6 * max(0.0, min(1.0, (tooth - 0.35) * 4))
    body = math.hypot(x - C, y - C) - rim
    return max(body, -circle(x, y, C, C, 8))


def settings():
    return draw([(WHITE, gear)])


def info():
    ring = lambda x, y: abs(circle(x, y, C, C, 25)) - 3
    dot = lambda x, y: circle(x, y, C, C - 12, 4)
    stem = lambda x, y: box(x, y, C, C + 7, 3.5, 10, 1.5)
    return draw([(WHITE, lambda x, y: min(ring(x, y), dot(x, y), stem(x, y)))])


def star(x, y, cx, cy, outer, inner):
    # A five-pointed star as the distance to its outline's polygon, sign by a winding test.
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = min(segment(x, y, *points[k], *points[(k + 1) % 10], 0.0) for k in range(10))
    inside = False
    for k in range(10):
        (ax, ay), (bx, by) = points[k], points[(k + 1) % 10]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return -d if inside else d


def coin():
    return draw([
        ((0.72, 0.50, 0.08, 1.0), lambda x, y: circle(x, y, C, C + 1.5, 28)),
        ((1.00, 0.80, 0.22, 1.0), lambda x, y: circle(x, y, C, C, 27)),
        ((0.93, 0.66, 0.12, 1.0), lambda x, y: abs(circle(x, y, C, C, 21)) - 1.5),
        ((1.00, 0.93, 0.55, 1.0), lambda x, y: star(x, y, C, C + 1, 14, 6)),
    ])


def clock():
    hands = lambda x, y: min(segment(x, y, C, C, C, C - 17, 2.5), segment(x, y, C, C, C + 12, C + 5, 2.5))
    ticks = lambda x, y: min(box(x, y, C + dx, C + dy, 2 if dx == 0 else 3.5, 3.5 if dx == 0 else 2)
                             for dx, dy in ((0, -21), (0, 21), (-21, 0), (21, 0)))
    return draw([
        ((0.16, 0.20, 0.30, 1.0), lambda x, y: circle(x, y, C, C, 29)),
        ((0.98, 0.98, 0.96, 1.0), lambda x, y: circle(x, y, C, C, 25)),
        ((0.16, 0.20, 0.30, 1.0), lambda x, y: min(hands(x, y), ticks(x, y))),
        ((0.85, 0.25, 0.20, 1.0), lambda x, y: circle(x, y, C, C, 3.5)),
    ])


ICONS = {
    "icon_pause": pause,
    "icon_settings": settings,
    "icon_info": info,
    "icon_coin": coin,
    "icon_clock": clock,
}


def generate(out):
    for name, make in ICONS.items():
        out.sprite(name, SIZE, SIZE, make())
