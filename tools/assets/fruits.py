"""The fruit pictures of the fruit test (128 x 128) into assets/sprites."""
import math

N = 128


def picture(out, name, px):
    out.sprite(name, N, N, bytes(v for row in px for p in row for v in p))


def canvas(): return [[(0, 0, 0, 0)] * N for _ in range(N)]
def hexc(h): return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5)) + (255,)
def fill(px, inside, colour, shade=True):
    c = hexc(colour)
    for y in range(N):
        for x in range(N):
            if inside(x + 0.5, y + 0.5):
                k = 1.0
                if shade:
                    k = 1.0 + 0.25 * (1 - (x + y) / N) - 0.12
                px[y][x] = tuple(min(255, int(v * k)) for v in c[:3]) + (255,)
def circle(cx, cy, r): return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r
def ellipse(cx, cy, rx, ry, a=0):
    ca, sa = math.cos(a), math.sin(a)
    def f(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * ca + dy * sa, -dx * sa + dy * ca
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1
    return f
def rect(x0, y0, x1, y1): return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def generate(out):
    # apple
    p = canvas(); fill(p, rect(61, 14, 67, 36), "#6b4a2b", False); fill(p, ellipse(80, 26, 16, 8, -0.5), "#2e8b3e")
    fill(p, lambda x, y: circle(48, 72, 36)(x, y) or circle(80, 72, 36)(x, y), "#d62d2d"); picture(out, "fruit_apple", p)
    # banana: crescent
    p = canvas(); fill(p, lambda x, y: circle(64, 30, 80)(x, y) and not circle(64, 2, 78)(x, y) and 10 < x < 118, "#f4d03f")
    fill(p, rect(12, 70, 20, 80), "#6b4a2b", False); picture(out, "fruit_banana", p)
    # grapes
    p = canvas(); fill(p, rect(62, 8, 67, 28), "#6b4a2b", False)
    for cx, cy in [(44, 40), (64, 40), (84, 40), (54, 60), (74, 60), (94, 58), (34, 58), (44, 80), (64, 80), (84, 80), (54, 100), (74, 100), (64, 118)]:
        fill(p, circle(cx, cy, 11), "#7d3c98")
    picture(out, "fruit_grapes", p)
    # orange
    p = canvas(); fill(p, circle(64, 70, 48), "#f39c12"); fill(p, ellipse(72, 22, 14, 7, -0.4), "#2e8b3e"); picture(out, "fruit_orange", p)
    # strawberry
    p = canvas()
    fill(p, lambda x, y: y > 30 and abs(x - 64) < 48 * (1 - ((y - 30) / 92) ** 1.6) and y < 122, "#e74c3c")
    fill(p, ellipse(64, 28, 36, 10), "#2e8b3e")
    for sx, sy in [(48, 50), (64, 48), (80, 50), (56, 66), (72, 66), (88, 64), (40, 64), (64, 84), (50, 82), (78, 82), (64, 100)]:
        fill(p, ellipse(sx, sy, 2, 3), "#f9e79f", False)
    picture(out, "fruit_strawberry", p)
    # pear
    p = canvas(); fill(p, rect(61, 6, 66, 26), "#6b4a2b", False)
    fill(p, lambda x, y: circle(64, 88, 34)(x, y) or circle(64, 50, 22)(x, y) or (abs(x - 64) < 22 + (y - 50) * 0.35 and 50 < y < 88), "#a9c23f")
    picture(out, "fruit_pear", p)

