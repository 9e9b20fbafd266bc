#!/usr/bin/env python3
"""Draws the game's UI sprites (plain python, no imaging library) into assets/sprites.

level_open_NN: the tile of a day that can be played, one hue per day along the colour wheel.
level_lock_NN: the same tile greyed, with a padlock in its lower part (the level list writes the
day's number along the top).
badge: a round gold badge with a star, for the showroom test scene.
photo_NAME: the dialogue box's speaker photos, a drawn head and shoulders of each family member and
of the two playable characters in the colours their figures wear.
"""
import colorsys
import math

from png import to_bytes

SIZE = 128


def coverage(distance):
    """Soft edge one pixel wide: 1 inside (distance < 0), 0 outside."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_box(x, y, cx, cy, hw, hh, r):
    qx = abs(x - cx) - (hw - r)
    qy = abs(y - cy) - (hh - r)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def blend(dst, src, a):
    return [dst[i] * (1 - a) + src[i] * a for i in range(4)]


def canvas():
    return [[0.0, 0.0, 0.0, 0.0] for _ in range(SIZE * SIZE)]


def tile(hue, locked):
    px = canvas()
    c = SIZE / 2
    for y in range(SIZE):
        for x in range(SIZE):
            p = px[y * SIZE + x]
            t = y / SIZE
            if locked:
                base = [0.42 - 0.12 * t, 0.44 - 0.12 * t, 0.48 - 0.12 * t, 1]
            else:
                r, g, b = colorsys.hsv_to_rgb(hue, 0.62, 0.95 - 0.3 * t)
                base = [r, g, b, 1]
            p = blend(p, base, coverage(rounded_box(x + 0.5, y + 0.5, c, c, 60, 60, 18)))
            # A light rim inside the edge.
            rim = abs(rounded_box(x + 0.5, y + 0.5, c, c, 54, 54, 14)) - 1.5
            p = blend(p, [1, 1, 1, 1], 0.55 * coverage(rim))
            px[y * SIZE + x] = p
    if locked:
        for y in range(SIZE):
            for x in range(SIZE):
                p = px[y * SIZE + x]
                fx, fy = x + 0.5, y + 0.5
                # Shackle: a ring's upper half above the body.
                ring = abs(math.hypot(fx - c, fy - 70) - 15) - 4.5
                if fy <= 74:
                    p = blend(p, [0.85, 0.86, 0.9, 1], coverage(ring))
                body = rounded_box(fx, fy, c, 88, 25, 19, 6)
                p = blend(p, [0.95, 0.78, 0.25, 1], coverage(body))
                hole = math.hypot(fx - c, fy - 85) - 4.5
                p = blend(p, [0.3, 0.22, 0.1, 1], coverage(hole))
                slot = rounded_box(fx, fy, c, 94, 2.5, 7, 2)
                p = blend(p, [0.3, 0.22, 0.1, 1], coverage(slot))
                px[y * SIZE + x] = p
    return to_bytes(px)


def badge():
    px = canvas()
    c = SIZE / 2
    star = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 40 if i % 2 == 0 else 17
        star.append((c + r * math.cos(a), c + r * math.sin(a)))

    def inside_star(x, y):
        n = len(star)
        hit = False
        for i in range(n):
            (x1, y1), (x2, y2) = star[i], star[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit

    for y in range(SIZE):
        for x in range(SIZE):
            fx, fy = x + 0.5, y + 0.5
            p = px[y * SIZE + x]
            d = math.hypot(fx - c, fy - c)
            p = blend(p, [0.72, 0.5, 0.1, 1], coverage(d - 62))
            p = blend(p, [0.98, 0.8, 0.25, 1], coverage(d - 55))
            # Four samples smooth the star's edge.
            s = sum(inside_star(fx + ox, fy + oy) for ox in (-0.25, 0.25) for oy in (-0.25, 0.25)) / 4
            p = blend(p, [1, 1, 0.92, 1], s)
            px[y * SIZE + x] = p
    return to_bytes(px)


def hex_colour(h):
    return [int(h[i:i + 2], 16) / 255 for i in (1, 3, 5)] + [1]


# name: shirt, hair, skin, hair length (0 short, 1 long), backdrop
PHOTOS = {
    "father": ("#2e8b57", "#2b2b2b", "#e0ac69", 0, "#cfe3f3"),
    "mother": ("#d35400", "#8b4513", "#f1c27d", 1, "#f6dccb"),
    "son": ("#f1c40f", "#3b2414", "#e8b98a", 0, "#d8efd2"),
    "daughter": ("#e84393", "#c68642", "#f3c9a0", 1, "#f4d6ea"),
    "player0": ("#3b6fd0", "#4a3120", "#e5b07f", 0, "#d6e0f7"),
    "player1": ("#c0392b", "#6b3a1c", "#f0c090", 1, "#f7dcd6"),
}


def photo(shirt, hair, skin, long_hair, backdrop):
    px = canvas()
    c = SIZE / 2
    shirt, hair, skin, backdrop = map(hex_colour, (shirt, hair, skin, backdrop))
    dark = [0.12, 0.1, 0.1, 1]
    for y in range(SIZE):
        for x in range(SIZE):
            fx, fy = x + 0.5, y + 0.5
            p = px[y * SIZE + x]
            p = blend(p, backdrop, coverage(rounded_box(fx, fy, c, c, 62, 62, 16)))
            # Long hair falls behind the head and the shoulders.
            if long_hair:
                p = blend(p, hair, coverage(rounded_box(fx, fy, c, 66, 30, 34, 22)))
            # Shoulders, clipped by the frame.
            body = rounded_box(fx, fy, c, 122, 46, 30, 24)
            frame = rounded_box(fx, fy, c, c, 62, 62, 16)
            p = blend(p, shirt, coverage(max(body, frame)))
            p = blend(p, skin, coverage(rounded_box(fx, fy, c, 90, 8, 8, 3)))
            head = math.hypot((fx - c) / 25, (fy - 56) / 29) - 1
            p = blend(p, skin, coverage(head * 26))
            # Hair over the top of the head.
            cap = math.hypot((fx - c) / 27, (fy - 48) / 24) - 1
            if fy < 50 + (10 if long_hair else 0) * (abs(fx - c) > 18):
                p = blend(p, hair, coverage(cap * 25))
            for ex in (c - 9, c + 9):
                p = blend(p, dark, coverage(math.hypot(fx - ex, fy - 58) - 2.6))
            smile = abs(math.hypot(fx - c, fy - 62) - 10) - 1.3
            if fy > 66:
                p = blend(p, [0.6, 0.2, 0.2, 1], coverage(smile))
            px[y * SIZE + x] = p
    return to_bytes(px)


def generate(out):
    for name, look in PHOTOS.items():
        out.sprite("photo_%s" % name, SIZE, SIZE, photo(*look))
    for day in range(1, 16):
        hue = (day - 1) / 15.0
        out.sprite("level_open_%02d" % day, SIZE, SIZE, tile(hue, False))
        out.sprite("level_lock_%02d" % day, SIZE, SIZE, tile(hue, True))
    out.sprite("badge", SIZE, SIZE, badge())
