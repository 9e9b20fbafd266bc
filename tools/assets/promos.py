"""The cover pictures of the promoted games in the win popup's more-games panels (promo_1..4)."""
import math

from png import to_bytes
from sprites import blend, coverage, rounded_box

W, H = 176, 150


def _picture(paint):
    px = []
    for y in range(H):
        for x in range(W):
            fx, fy = x + 0.5, y + 0.5
            frame = rounded_box(fx, fy, W / 2, H / 2, W / 2 - 1, H / 2 - 1, 14)
            p = paint(fx, fy)
            p = [p[0], p[1], p[2], coverage(frame)]
            px.append(p)
    return to_bytes(px)


def farm(x, y):
    p = blend([0.55, 0.8, 0.95, 1], [0.85, 0.93, 1, 1], y / H)
    p = blend(p, [1, 0.85, 0.3, 1], coverage(math.hypot(x - 140, y - 32) - 16))
    hill = y - (95 + 14 * math.sin(x / 28))
    p = blend(p, [0.35, 0.7, 0.3, 1], coverage(-hill))
    barn = rounded_box(x, y, 62, 92, 26, 22, 2)
    p = blend(p, [0.78, 0.2, 0.18, 1], coverage(barn))
    roof = max(abs(x - 62) * 0.8 + (y - 50) * 1.0 - 22, 50 - y, y - 72)
    p = blend(p, [0.55, 0.12, 0.1, 1], coverage(roof))
    p = blend(p, [0.95, 0.92, 0.85, 1], coverage(rounded_box(x, y, 62, 100, 8, 14, 1)))
    return p


def racing(x, y):
    p = blend([0.3, 0.6, 0.9, 1], [0.7, 0.85, 1, 1], y / 60)
    p = blend(p, [0.3, 0.65, 0.3, 1], coverage(60 - y))
    road = abs((x - W / 2) - (y - 60) * 0.15) - (10 + (y - 60) * 0.9)
    if y > 60:
        p = blend(p, [0.3, 0.3, 0.34, 1], coverage(road))
        if int((y - 60) / 10) % 2 == 0:
            p = blend(p, [1, 1, 1, 1], coverage(abs((x - W / 2) - (y - 60) * 0.15) - 1.5))
    car = rounded_box(x, y, 88, 118, 26, 10, 5)
    p = blend(p, [0.9, 0.2, 0.25, 1], coverage(car))
    p = blend(p, [0.9, 0.2, 0.25, 1], coverage(rounded_box(x, y, 88, 104, 15, 8, 5)))
    p = blend(p, [0.7, 0.88, 1, 1], coverage(rounded_box(x, y, 88, 104, 11, 5, 3)))
    for wx in (70, 106):
        p = blend(p, [0.1, 0.1, 0.12, 1], coverage(math.hypot(x - wx, y - 128) - 7))
    return p


def puzzle(x, y):
    p = blend([0.2, 0.2, 0.35, 1], [0.35, 0.25, 0.5, 1], y / H)
    colours = [[0.95, 0.35, 0.35, 1], [0.35, 0.75, 0.95, 1], [0.98, 0.8, 0.25, 1], [0.45, 0.85, 0.45, 1]]
    for row in range(3):
        for col in range(4):
            if (row, col) in ((0, 3), (2, 0)):
                continue
            cx, cy = 34 + col * 36, 38 + row * 36
            c = colours[(row * 3 + col) % 4]
            p = blend(p, c, coverage(rounded_box(x, y, cx, cy, 15, 15, 5)))
            p = blend(p, [1, 1, 1, 1], 0.35 * coverage(rounded_box(x, y, cx - 4, cy - 5, 5, 3, 2)))
    return p


def cooking(x, y):
    p = blend([0.98, 0.9, 0.75, 1], [0.95, 0.78, 0.6, 1], y / H)
    for i, sx in enumerate((68, 88, 108)):
        steam = abs(x - sx - 6 * math.sin(y / 9 + i)) - 3
        if 20 < y < 70:
            p = blend(p, [1, 1, 1, 1], 0.8 * coverage(steam))
    pot = rounded_box(x, y, 88, 104, 42, 26, 10)
    p = blend(p, [0.25, 0.45, 0.7, 1], coverage(pot))
    p = blend(p, [0.2, 0.35, 0.55, 1], coverage(rounded_box(x, y, 88, 78, 48, 4, 3)))
    for hx in (36, 140):
        p = blend(p, [0.2, 0.35, 0.55, 1], coverage(rounded_box(x, y, hx, 92, 8, 4, 3)))
    p = blend(p, [1, 1, 1, 1], 0.3 * coverage(rounded_box(x, y, 70, 96, 12, 6, 4)))
    return p


def generate(out):
    for number, paint in enumerate((farm, racing, puzzle, cooking), start=1):
        out.sprite("promo_%d" % number, W, H, _picture(paint))
