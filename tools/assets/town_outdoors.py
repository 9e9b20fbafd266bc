"""The town outdoors: trees, the park's pond, fence and benches, the football field's goals and
lines, the roads with their markings and pavements, and the street furniture. Origins on the
ground; things that stand at one place face +Z; `roads` and `field_lines` are drawn in the town's
own coordinates (place them at the origin) because they follow the road slabs of
day/town/roads.json and the pitch of day/town/school.json.

tree, tree_tall, tree_pine  park and yard trees round a 0.5 m trunk (the trunk's collider),
                            crowns about 3.5 m across
bush                        a low round bush, 2.2 x 1 x 1.2 like the hiding places' stand-ins
pond                        water about 8 m across in a stone rim, reeds and lily pads
fence                       20 m of park fence along Z, 1 m high, posts every 2 m
bench                       a park bench 1.6 m long, seat facing +Z
goal                        a 6 m x 2.4 m goal, posts at x = +-3, its net behind (towards -Z)
field_lines                 the pitch's white lines (x 70..100, z 43..67)
roads                       asphalt, markings, pavements and parking bays over the road slabs
lamp_post, bin, bus_stop, road_sign  street furniture
"""
import math

from meshes import (Mesh, Model, Random, box, box_between, compose, cone, cylinder, flat_quad, rotation_x,
                    rotation_y, sphere, strip_along, to_document, translation)
from town_parts import lettering

BARK = "#6b4a2b"
LEAVES = "#3f8f3a"
LEAVES_LIGHT = "#5aa844"
WOOD = "#8d6e63"
STONE = "#a39e93"
WATER = "#3d7fc4"
WHITE = "#f4f4ef"
METAL = "#3a3d40"


def _tree(seed, height=1.0, light=False):
    m = Model("tree")
    m.material("Bark", BARK)
    m.material("Leaves", LEAVES)
    m.material("LeavesLight", LEAVES_LIGHT)
    rnd = Random(seed)
    m.add("Bark", cylinder(0.25, 2.6 * height, 7, (0.0, 1.3 * height, 0.0), top_radius=0.17, caps=False))
    # A crown of three overlapping balls, the top one lighter where the sun catches it.
    top = 2.6 * height
    m.add("Leaves", sphere(1.7, (0.0, top + 0.9, 0.0), rings=5, segments=9, squash=0.85))
    for i in range(2):
        a = rnd.uniform(0, 2 * math.pi)
        m.add("Leaves", sphere(1.15, (math.cos(a) * 1.0, top + 0.5, math.sin(a) * 1.0), rings=4, segments=7))
    m.add("LeavesLight", sphere(1.05, (rnd.uniform(-0.3, 0.3), top + 1.75, rnd.uniform(-0.3, 0.3)), rings=4,
                                segments=7, squash=0.8))
    return m


def tree():
    return _tree(1)


def tree_tall():
    return _tree(2, height=1.35)


def tree_pine():
    m = Model("tree_pine")
    m.material("Bark", BARK)
    m.material("Needles", "#2e6e3a")
    m.add("Bark", cylinder(0.22, 1.6, 7, (0.0, 0.8, 0.0), caps=False))
    for i, (r, y, h) in enumerate(((1.9, 1.2, 2.4), (1.5, 2.5, 2.1), (1.05, 3.7, 1.9))):
        m.add("Needles", cone(r, h, 9, (0.0, y, 0.0)))
    return m


def bush():
    m = Model("bush")
    m.material("Leaves", LEAVES)
    m.material("LeavesLight", LEAVES_LIGHT)
    m.add("Leaves", sphere(0.75, (-0.45, 0.45, 0.0), rings=4, segments=8, squash=0.8),
          sphere(0.7, (0.5, 0.42, 0.05), rings=4, segments=8, squash=0.8))
    m.add("LeavesLight", sphere(0.6, (0.0, 0.62, -0.05), rings=4, segments=8, squash=0.8))
    return m


def _ring(inner, outer, y0, y1, segments):
    """A flat-topped ring (a rim of stones), its top and both sides."""
    m = Mesh()
    for i in range(segments):
        a0, a1 = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
        c0, s0, c1, s1 = math.cos(a0), -math.sin(a0), math.cos(a1), -math.sin(a1)
        m.polygon([(inner * c0, y1, inner * s0), (outer * c0, y1, outer * s0), (outer * c1, y1, outer * s1),
                   (inner * c1, y1, inner * s1)])
        m.polygon([(outer * c0, y0, outer * s0), (outer * c1, y0, outer * s1), (outer * c1, y1, outer * s1),
                   (outer * c0, y1, outer * s0)])
        m.polygon([(inner * c1, y0, inner * s1), (inner * c0, y0, inner * s0), (inner * c0, y1, inner * s0),
                   (inner * c1, y1, inner * s1)])
    return m


def _disc(radius, y, segments, center=(0.0, 0.0)):
    cx, cz = center
    pts = [(cx + radius * math.cos(2 * math.pi * i / segments), y, cz - radius * math.sin(2 * math.pi * i / segments))
           for i in range(segments)]
    return Mesh().polygon(pts, normal=(0.0, 1.0, 0.0))


def pond():
    m = Model("pond")
    m.material("Water", WATER)
    m.material("Stone", STONE)
    m.material("Reeds", "#6f8f3a")
    m.material("Lily", "#4f9a45")
    m.add("Water", _disc(3.75, 0.03, 18))
    m.add("Stone", _ring(3.7, 4.3, 0.0, 0.16, 18))
    rnd = Random(7)
    for i in range(9):
        a = math.radians(200 + i * 9 + rnd.uniform(-3, 3))
        r = rnd.uniform(3.2, 3.6)
        m.add("Reeds", cone(0.05, rnd.uniform(0.7, 1.1), 4, (r * math.cos(a), 0.03, -r * math.sin(a))))
    for x, z, r in ((1.2, 0.8, 0.35), (-0.6, 1.6, 0.28), (0.4, -1.5, 0.32)):
        m.add("Lily", _disc(r, 0.04, 7, (x, z)))
    return m


def fence():
    m = Model("fence")
    m.material("Wood", WOOD)
    length = 20.0
    for i in range(11):
        z = -length / 2.0 + i * 2.0
        m.add("Wood", box((0.14, 1.05, 0.14), (0.0, 0.525, z), faces="+x-x+y+z-z"))
    for y in (0.45, 0.85):
        m.add("Wood", box((0.06, 0.12, length), (0.0, y, 0.0)))
    return m


def bench():
    m = Model("bench")
    m.material("Wood", "#a0693c")
    m.material("Iron", METAL)
    for i in range(3):
        m.add("Wood", box((1.6, 0.05, 0.12), (0.0, 0.45, 0.14 - i * 0.14)))
    for i in range(2):
        m.add("Wood", box((1.6, 0.12, 0.04), (0.0, 0.62 + i * 0.18, -0.23)))
    for x in (-0.7, 0.7):
        m.add("Iron", box((0.06, 0.45, 0.06), (x, 0.225, 0.15)), box((0.06, 0.85, 0.06), (x, 0.425, -0.25)),
              box((0.06, 0.05, 0.46), (x, 0.43, -0.03)))
    return m


def goal():
    m = Model("goal")
    m.material("Posts", WHITE)
    m.material("Net", "#dfe3e6")
    w, h, d = 3.0, 2.4, 1.6
    post = 0.12
    m.add("Posts", box((post, h, post), (-w, h / 2.0, 0.0), faces="+x-x+z-z"),
          box((post, h, post), (w, h / 2.0, 0.0), faces="+x-x+z-z"),
          box((2 * w + post, post, post), (0.0, h, 0.0)))
    # The net's frame and a coarse mesh of cords behind the mouth.
    cord = 0.035
    m.add("Net", box((cord, h, cord), (-w, h / 2.0, -d), faces="+x-x+z-z"),
          box((cord, h, cord), (w, h / 2.0, -d), faces="+x-x+z-z"),
          box((2 * w, cord, cord), (0.0, h, -d)))
    for i in range(1, 12):
        x = -w + i * (2 * w) / 12.0
        m.add("Net", box((cord, h, cord), (x, h / 2.0, -d), faces="+x-x+z-z"))
        m.add("Net", box((cord, cord, d), (x, h, -d / 2.0), faces="+y-y+x-x"))
    for j in range(1, 5):
        y = j * h / 5.0
        m.add("Net", box((2 * w, cord, cord), (0.0, y, -d), faces="+y-y+z-z"))
        for x in (-w, w):
            m.add("Net", box((cord, cord, d), (x, y, -d / 2.0), faces="+y-y+x-x"))
    for x in (-w, w):
        m.add("Net", box((cord, cord, d), (x, h, -d / 2.0)))
    return m


def _circle_points(cx, cz, r, segments, a0=0.0, a1=2 * math.pi):
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / segments), cz + r * math.sin(a0 + (a1 - a0) * i / segments))
            for i in range(segments + 1)]


def field_lines():
    m = Model("field_lines")
    m.material("Paint", WHITE)
    y = 0.014
    lw = 0.12
    x0, x1, z0, z1 = 70.6, 99.4, 43.0, 67.0
    m.add("Paint", strip_along([(x0, z0), (x1, z0), (x1, z1), (x0, z1)], lw, y, closed=True))
    m.add("Paint", strip_along([(x0, 55.0), (x1, 55.0)], lw, y))
    m.add("Paint", strip_along(_circle_points(85.0, 55.0, 3.0, 24), lw, y))
    for zg, sign in ((z0, 1), (z1, -1)):
        m.add("Paint", strip_along([(79.0, zg), (79.0, zg + sign * 4.5), (91.0, zg + sign * 4.5), (91.0, zg)], lw, y))
        m.add("Paint", strip_along([(82.5, zg), (82.5, zg + sign * 1.8), (87.5, zg + sign * 1.8), (87.5, zg)], lw, y))
        m.add("Paint", _disc(0.15, y, 8, (85.0, zg + sign * 3.2)))
    m.add("Paint", _disc(0.15, y, 8, (85.0, 55.0)))
    return m


# The road slabs of day/town/roads.json: (x0, z0, x1, z1).
MAIN_ROAD = (-85.0, 15.0, 125.0, 23.0)
PARK_ROAD = (-34.0, -59.0, -26.0, 15.0)
SHOP_ROAD = (-64.0, 23.0, -56.0, 39.0)
DRIVEWAY = (4.0, 12.0, 12.0, 15.0)
SCHOOL_PARKING = (68.0, 23.0, 84.0, 35.0)
SHOP_PARKING = (-57.0, 23.0, -47.0, 33.0)


def _dashes(model, start, end, along_x, at, y, dash=3.0, gap=3.0, width=0.15):
    p = start + gap / 2.0
    while p + dash <= end:
        if along_x:
            model.add("Paint", flat_quad((p, at - width / 2.0), (p + dash, at + width / 2.0), y))
        else:
            model.add("Paint", flat_quad((at - width / 2.0, p), (at + width / 2.0, p + dash), y))
        p += dash + gap


def _pavement(model, x0, z0, x1, z1, kerb_side):
    """A pavement slab a little above the road, its kerb's face towards the road."""
    h = 0.05
    model.add("Pavement", box_between((x0, 0.0, z0), (x1, h, z1), faces="+y"))
    model.add("Kerb", _kerb(x0, z0, x1, z1, h, kerb_side))


def _kerb(x0, z0, x1, z1, h, side):
    k = 0.18
    if side == "+z":
        return box_between((x0, 0.0, z1 - k), (x1, h + 0.02, z1), faces="+y+z")
    if side == "-z":
        return box_between((x0, 0.0, z0), (x1, h + 0.02, z0 + k), faces="+y-z")
    if side == "+x":
        return box_between((x1 - k, 0.0, z0), (x1, h + 0.02, z1), faces="+y+x")
    return box_between((x0, 0.0, z0), (x0 + k, h + 0.02, z1), faces="+y-x")


def roads():
    m = Model("roads")
    m.material("Asphalt", "#4a4a50")
    m.material("Parking", "#56565c")
    m.material("Paving", "#9a9184")
    m.material("Paint", WHITE)
    m.material("Pavement", "#bdb7ab")
    m.material("Kerb", "#d9d4ca")
    y = 0.012
    for x0, z0, x1, z1 in (MAIN_ROAD, PARK_ROAD, SHOP_ROAD):
        m.add("Asphalt", flat_quad((x0, z0), (x1, z1), y))
    m.add("Paving", flat_quad(DRIVEWAY[:2], DRIVEWAY[2:], y))
    for x0, z0, x1, z1 in (SCHOOL_PARKING, SHOP_PARKING):
        m.add("Parking", flat_quad((x0, z0), (x1, z1), y - 0.001))
    py = y + 0.004
    # The main road: a dashed middle line, solid edge lines broken where side roads join.
    _dashes(m, MAIN_ROAD[0], MAIN_ROAD[2], True, 19.0, py)
    joins_north = [(PARK_ROAD[0], PARK_ROAD[2]), (DRIVEWAY[0], DRIVEWAY[2])]
    joins_south = [(SHOP_ROAD[0], SHOP_PARKING[2]), (SCHOOL_PARKING[0], SCHOOL_PARKING[2])]

    def edge(z, joins, start, end):
        cuts = sorted(joins)
        a = start
        for c0, c1 in cuts:
            if c0 > a:
                m.add("Paint", flat_quad((a, z - 0.06), (c0, z + 0.06), py))
            a = max(a, c1)
        if a < end:
            m.add("Paint", flat_quad((a, z - 0.06), (end, z + 0.06), py))

    edge(15.35, joins_north, MAIN_ROAD[0] + 0.5, MAIN_ROAD[2] - 0.5)
    edge(22.65, joins_south, MAIN_ROAD[0] + 0.5, MAIN_ROAD[2] - 0.5)
    _dashes(m, PARK_ROAD[1], PARK_ROAD[3], False, -30.0, py)
    _dashes(m, SHOP_ROAD[1], SHOP_ROAD[3], False, -60.0, py)
    # Parking bays: short lines along the lots' far sides.
    for x0, z0, x1, z1 in (SCHOOL_PARKING, SHOP_PARKING):
        x = x0 + 1.0
        while x <= x1 - 1.0:
            m.add("Paint", flat_quad((x - 0.06, z1 - 5.0), (x + 0.06, z1 - 0.3), py))
            x += 2.6
    # Pavements along the main road, broken where drives and side roads meet it.
    def pavement_run(z0, z1, side, cuts):
        a = MAIN_ROAD[0]
        for c0, c1 in sorted(cuts):
            if c0 > a:
                _pavement(m, a, z0, c0, z1, side)
            a = max(a, c1)
        if a < MAIN_ROAD[2]:
            _pavement(m, a, z0, MAIN_ROAD[2], z1, side)

    pavement_run(13.2, 15.0, "+z", [(PARK_ROAD[0] - 2.0, PARK_ROAD[2] + 2.0), DRIVEWAY[0:3:2]])
    pavement_run(23.0, 24.8, "-z", [(SHOP_ROAD[0] - 2.0, SHOP_PARKING[2]), (SCHOOL_PARKING[0], SCHOOL_PARKING[2])])
    # And along the park road's two sides.
    _pavement(m, PARK_ROAD[0] - 1.8, PARK_ROAD[1], PARK_ROAD[0], 13.2, "+x")
    _pavement(m, PARK_ROAD[2], PARK_ROAD[1], PARK_ROAD[2] + 1.8, 13.2, "-x")
    return m


def lamp_post():
    m = Model("lamp_post")
    m.material("Iron", "#33373b")
    m.material("Lamp", "#fff3c4")
    m.add("Iron", cylinder(0.16, 0.4, 8, (0.0, 0.2, 0.0)), cylinder(0.07, 3.3, 8, (0.0, 1.85, 0.0), caps=False),
          box((0.08, 0.08, 0.9), (0.0, 3.45, 0.4)))
    m.add("Iron", cylinder(0.22, 0.16, 8, (0.0, 3.4, 0.85), top_radius=0.08))
    m.add("Lamp", cylinder(0.18, 0.2, 8, (0.0, 3.22, 0.85), top_radius=0.22))
    return m


def bin():
    m = Model("bin")
    m.material("Body", "#2f6b4f")
    m.material("Lid", "#24523d")
    m.add("Body", cylinder(0.28, 0.85, 10, (0.0, 0.425, 0.0), top_radius=0.3, caps=False))
    m.add("Lid", cylinder(0.32, 0.08, 10, (0.0, 0.89, 0.0)))
    return m


def bus_stop():
    """The bus stop's pole and plate (the plate 2.4 m up, as level 1's stand-in)."""
    m = Model("bus_stop")
    m.material("Pole", "#b0b7bd")
    m.material("Plate", "#2f80ed")
    m.material("Letters", WHITE)
    m.add("Pole", cylinder(0.06, 2.7, 8, (0.0, 1.35, -0.09)))
    m.add("Plate", box((0.8, 0.5, 0.05), (0.0, 2.4, 0.0)))
    for side in (1, -1):
        text = lettering("BUS", 0.26, 0.03, 0.0, 2.27)
        m.add("Letters", text if side > 0 else text.transformed(rotation_y(180)))
    return m


def road_sign():
    """A round 'slow, school' sign on a pole: red ring, white face, a black bar."""
    m = Model("road_sign")
    m.material("Pole", "#b0b7bd")
    m.material("Red", "#d0342c")
    m.material("Face", WHITE)
    m.material("Mark", "#222222")
    m.add("Pole", cylinder(0.05, 2.4, 8, (0.0, 1.2, -0.08)))
    plate = compose(translation(0.0, 2.3, 0.0), rotation_x(90))
    m.add("Red", cylinder(0.38, 0.04, 14).transformed(plate))
    m.add("Face", cylinder(0.3, 0.05, 14).transformed(plate))
    for side in (1, -1):
        m.add("Mark", box((0.36, 0.1, 0.01), (0.0, 2.3, side * 0.03), faces="+z" if side > 0 else "-z"))
    return m


MODELS = {
    "tree": tree,
    "tree_tall": tree_tall,
    "tree_pine": tree_pine,
    "bush": bush,
    "pond": pond,
    "fence": fence,
    "bench": bench,
    "goal": goal,
    "field_lines": field_lines,
    "roads": roads,
    "lamp_post": lamp_post,
    "bin": bin,
    "bus_stop": bus_stop,
    "road_sign": road_sign,
}


def generate(out):
    for name, make in MODELS.items():
        out.model(name, to_document(make()))
