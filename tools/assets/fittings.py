"""Fittings of the school, the canteen and the house: the boards and the banners on their walls, the
projector and its screen, the ceiling lamps, the canteen's trays, its food and its menu board, and
the canteen cook's hat.

Conventions as the furniture kit's: Y up, metres, fronts facing +Z. What stands or hangs on a wall
has its origin on the floor below its middle, its back against the wall at z = 0 (the notice board,
the banner, the menu board, the projector screen). What hangs from a ceiling has its origin on the
ceiling and reaches down from it (the projector, the lamps), since ceilings differ from room to
room. Food, trays and the hat have their origins under their middles, where they rest.

Lettering (the menu board's, the banner's) is drawn in strokes, a flat bar each, so a word costs a
few dozen triangles and no texture.
"""
import math

from meshes import (Mesh, Model, bevel_box, box, box_between, cylinder, cylinder_along_x, cylinder_along_z, compose, polygon_normal,
                    rotation_z, scaling, to_document, translation)

STEEL = "#b8bfc4"
WHITE = "#f3f1ec"

# -- lettering --------------------------------------------------------------------------------------

# Strokes of each letter on a grid 0.6 wide and 1 high, from its bottom-left corner.
_GLYPHS = {
    "M": [((0, 0), (0, 1)), ((0, 1), (0.3, 0.45)), ((0.3, 0.45), (0.6, 1)), ((0.6, 1), (0.6, 0))],
    "E": [((0, 0), (0, 1)), ((0, 1), (0.55, 1)), ((0, 0.5), (0.45, 0.5)), ((0, 0), (0.55, 0))],
    "N": [((0, 0), (0, 1)), ((0, 1), (0.6, 0)), ((0.6, 0), (0.6, 1))],
    "U": [((0, 1), (0, 0)), ((0, 0), (0.6, 0)), ((0.6, 0), (0.6, 1))],
    "W": [((0, 1), (0.15, 0)), ((0.15, 0), (0.3, 0.6)), ((0.3, 0.6), (0.45, 0)), ((0.45, 0), (0.6, 1))],
    "L": [((0, 1), (0, 0)), ((0, 0), (0.55, 0))],
    "C": [((0.6, 1), (0, 1)), ((0, 1), (0, 0)), ((0, 0), (0.6, 0))],
    "O": [((0, 0), (0, 1)), ((0, 1), (0.6, 1)), ((0.6, 1), (0.6, 0)), ((0.6, 0), (0, 0))],
    "H": [((0, 0), (0, 1)), ((0.6, 0), (0.6, 1)), ((0, 0.5), (0.6, 0.5))],
    "A": [((0, 0), (0.3, 1)), ((0.3, 1), (0.6, 0)), ((0.12, 0.4), (0.48, 0.4))],
    "P": [((0, 0), (0, 1)), ((0, 1), (0.6, 1)), ((0.6, 1), (0.6, 0.5)), ((0.6, 0.5), (0, 0.5))],
    "Y": [((0, 1), (0.3, 0.5)), ((0.6, 1), (0.3, 0.5)), ((0.3, 0.5), (0.3, 0))],
    "B": [((0, 0), (0, 1)), ((0, 1), (0.5, 1)), ((0.5, 1), (0.5, 0.5)), ((0, 0.5), (0.6, 0.5)), ((0.6, 0.5), (0.6, 0)),
          ((0.6, 0), (0, 0))],
    "I": [((0.3, 0), (0.3, 1)), ((0.1, 1), (0.5, 1)), ((0.1, 0), (0.5, 0))],
    "R": [((0, 0), (0, 1)), ((0, 1), (0.6, 1)), ((0.6, 1), (0.6, 0.5)), ((0.6, 0.5), (0, 0.5)), ((0.25, 0.5), (0.6, 0))],
    "T": [((0, 1), (0.6, 1)), ((0.3, 1), (0.3, 0))],
    "D": [((0, 0), (0, 1)), ((0, 1), (0.4, 1)), ((0.4, 1), (0.6, 0.7)), ((0.6, 0.7), (0.6, 0.3)), ((0.6, 0.3), (0.4, 0)),
          ((0.4, 0), (0, 0))],
    # Digits as on a price tag's display.
    "0": [((0, 0), (0, 1)), ((0, 1), (0.6, 1)), ((0.6, 1), (0.6, 0)), ((0.6, 0), (0, 0))],
    "1": [((0.45, 0), (0.45, 1)), ((0.45, 1), (0.2, 0.8))],
    "5": [((0.6, 1), (0, 1)), ((0, 1), (0, 0.5)), ((0, 0.5), (0.6, 0.5)), ((0.6, 0.5), (0.6, 0)), ((0.6, 0), (0, 0))],
}


def _stroke(a, b, width, z):
    """A flat bar from `a` to `b` (x, y) facing +Z at depth `z`, its ends squared off half a width
    past the points so strokes meet cleanly."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy * width / 2, ux * width / 2
    ex, ey = ux * width / 2, uy * width / 2
    p0 = (a[0] - ex, a[1] - ey)
    p1 = (b[0] + ex, b[1] + ey)
    quad = [(p0[0] - nx, p0[1] - ny, z), (p1[0] - nx, p1[1] - ny, z), (p1[0] + nx, p1[1] + ny, z),
            (p0[0] + nx, p0[1] + ny, z)]
    return Mesh().polygon(quad, normal=(0.0, 0.0, 1.0))


def lettering(text, centre, bottom, height, z, weight=0.14):
    """`text` in strokes `height` tall standing on `bottom`, facing +Z and centred on x =
    `centre`; a blank is a letter wide. It reads from the front: seen from +Z the model's +X is
    on the left, so the letters run towards -X."""
    m = Mesh()
    x = -lettering_width(text, height) / 2
    for ch in text:
        for a, b in _GLYPHS.get(ch, []):
            m.append(_stroke((x + a[0] * height, bottom + a[1] * height), (x + b[0] * height, bottom + b[1] * height),
                             weight * height, z))
        x += 0.85 * height
    return m.transformed(compose(translation(centre, 0.0, 0.0), scaling(-1.0, 1.0, 1.0)))


def lettering_width(text, height):
    return (0.85 * len(text) - 0.25) * height


def _front_quad(x0, y0, x1, y1, z):
    return box_between((x0, y0, z - 0.001), (x1, y1, z), faces="+z")


# -- the school -------------------------------------------------------------------------------------


def notice_board():
    """The lobby's cork notice board, 1.6 x 1.0 with its bottom 1.1 up, papers pinned on it."""
    m = Model("notice_board")
    m.material("Frame", "#8b5a2b")
    m.material("Cork", "#c9935a")
    m.material("Paper", "#fbfaf4")
    m.material("Notes", "#f7dc6f")
    m.material("Blue", "#aed6f1")
    m.material("Ink", "#5d6d7e")
    m.material("Pins", "#c0392b")
    w, y0, y1, d = 1.6, 1.1, 2.1, 0.03
    m.add("Cork", _front_quad(-w / 2, y0, w / 2, y1, d))
    f = 0.05
    for lo, hi in (((-w / 2 - f, y0 - f), (w / 2 + f, y0)), ((-w / 2 - f, y1), (w / 2 + f, y1 + f)),
                   ((-w / 2 - f, y0), (-w / 2, y1)), ((w / 2, y0), (w / 2 + f, y1))):
        m.add("Frame", box_between((lo[0], lo[1], 0.0), (hi[0], hi[1], d + 0.015), faces="+x-x+y-y+z"))
    # Sheets: (material, x0, y0, x1, y1, lines of writing).
    sheets = [("Paper", -0.7, 1.45, -0.3, 2.0, 5), ("Notes", -0.2, 1.7, 0.12, 1.98, 2), ("Blue", -0.22, 1.2, 0.25, 1.58, 3),
              ("Paper", 0.32, 1.35, 0.72, 1.95, 5), ("Notes", -0.7, 1.18, -0.38, 1.38, 1)]
    for i, (material, x0, sy0, x1, sy1, lines) in enumerate(sheets):
        z = d + 0.002 + 0.001 * i
        m.add(material, _front_quad(x0, sy0, x1, sy1, z))
        for k in range(lines):
            ly = sy1 - 0.08 - k * (sy1 - sy0 - 0.1) / max(lines, 1)
            lx1 = x1 - 0.04 - (0.08 if k % 2 else 0.0)
            m.add("Ink", _front_quad(x0 + 0.04, ly - 0.012, lx1, ly, z + 0.001))
        px = (x0 + x1) / 2
        m.add("Pins", _front_quad(px - 0.015, sy1 - 0.035, px + 0.015, sy1 - 0.005, z + 0.002))
    return m


def hall_banner():
    """The hall's banner, 3 m wide and 0.8 deep from 2.2 to 3.0 up, on a pole: "WELCOME" between two
    stars, a gold edge and a pointed hem."""
    m = Model("hall_banner")
    m.material("Cloth", "#1f618d")
    m.material("Gold", "#f4d03f")
    m.material("Pole", "#8b5a2b")
    w, y0, y1, z = 3.0, 2.3, 3.0, 0.04
    # The hem comes down in points between 2.2 and 2.3; the outline runs counter-clockwise from
    # the hem's left end.
    points = 10
    hem = [(-w / 2 + i * w / points, y0 - 0.1 if i % 2 else y0) for i in range(points + 1)]
    outline = hem + [(w / 2, y1), (-w / 2, y1)]
    cloth = Mesh().polygon([(x, y, z) for x, y in outline], normal=(0.0, 0.0, 1.0))
    m.add("Cloth", cloth)
    g = 0.04
    m.add("Gold", _front_quad(-w / 2, y1 - 0.08 - g, w / 2, y1 - 0.08, z + 0.002),
          _front_quad(-w / 2, y0 + 0.05, w / 2, y0 + 0.05 + g, z + 0.002))
    text, h = "WELCOME", 0.3
    m.add("Gold", lettering(text, 0.0, y0 + 0.17, h, z + 0.003))
    for sx in (-1.0, 1.0):
        m.add("Gold", _star(sx * 1.2, y0 + 0.32, 0.15, z + 0.003))
    # The pole with its knobs, hung on two cords from the top of the wall.
    pole = cylinder(0.025, w + 0.2, 6, caps=False)
    m.add("Pole", pole.transformed(compose(translation(0.0, y1 + 0.02, z), rotation_z(-90))),
          cylinder_along_x(0.04, 0.06, 6, (-w / 2 - 0.13, y1 + 0.02, z)),
          cylinder_along_x(0.04, 0.06, 6, (w / 2 + 0.13, y1 + 0.02, z)))
    for x in (-w / 2 + 0.1, w / 2 - 0.1):
        m.add("Pole", box_between((x - 0.006, y1 + 0.04, z - 0.006), (x + 0.006, 3.18, z + 0.006), faces="+x-x+z"))
    return m


def _star(cx, cy, radius, z):
    """A five-pointed star facing +Z."""
    points = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        r = radius if i % 2 == 0 else radius * 0.42
        points.append((cx + r * math.cos(a), cy + r * math.sin(a), z))
    return Mesh().polygon(points, normal=(0.0, 0.0, 1.0))


def birthday_banner():
    """The kitchen's banner for the birthday, 3.6 m wide from 2.05 to 2.55 up with swallowtail ends:
    "HAPPY BIRTHDAY" in white between gold edges, and a string of pennants in the balloons' colours
    sagging under it from end to end."""
    m = Model("birthday_banner")
    # Brighter than the balloons' pink: the wall it hangs on is turned from the sun.
    m.material("Cloth", "#f25ca8")
    m.material("Letters", WHITE)
    m.material("Gold", "#f4d03f")
    m.material("Cord", "#fdfefe")
    flags = ["#e74c3c", "#f1c40f", "#3498db", "#2ecc71", "#9b59b6", "#ff7f50"]
    for i, colour in enumerate(flags):
        m.material("Flag%d" % i, colour)
    w, y0, y1, z = 3.6, 2.05, 2.55, 0.02
    notch = 0.12
    outline = [(-w / 2, y0), (w / 2, y0), (w / 2 - notch, (y0 + y1) / 2), (w / 2, y1), (-w / 2, y1),
               (-w / 2 + notch, (y0 + y1) / 2)]
    m.add("Cloth", Mesh().polygon([(x, y, z) for x, y in outline], normal=(0.0, 0.0, 1.0)))
    g = 0.03
    inner = w / 2 - notch - 0.02
    m.add("Gold", _front_quad(-inner, y1 - 0.05 - g, inner, y1 - 0.05, z + 0.002),
          _front_quad(-inner, y0 + 0.05, inner, y0 + 0.05 + g, z + 0.002))
    m.add("Letters", lettering("HAPPY BIRTHDAY", 0.0, y0 + 0.12, 0.26, z + 0.003))
    # The pennants' cord sags 0.35 m in the middle; each pennant hangs from it, pointing down.
    count, sag, cord = 11, 0.35, 0.012
    ends = w / 2 - 0.05

    def on_cord(t):
        return (-ends + 2 * ends * t, y0 - sag * 4 * t * (1 - t))

    steps = 12
    for i in range(steps):
        a, b = on_cord(i / steps), on_cord((i + 1) / steps)
        m.add("Cord", _stroke(a, b, cord, z + 0.004))
    for i in range(count):
        t = (i + 0.5) / count
        x, y = on_cord(t)
        half = 0.11
        m.add("Flag%d" % (i % len(flags)), Mesh().polygon([(x - half, y, z + 0.006), (x, y - 0.24, z + 0.006),
                                                            (x + half, y, z + 0.006)], normal=(0.0, 0.0, 1.0)))
    return m


def projector():
    """A ceiling projector, its lens towards +Z: a plate on the ceiling, a drop rod and the body
    0.18..0.34 below the ceiling."""
    m = Model("projector")
    m.material("Body", "#dfe3e6")
    m.material("Dark", "#2c3e50")
    m.material("Lens", "#5d8aa8")
    m.add("Body", box_between((-0.1, -0.012, -0.1), (0.1, 0.0, 0.1), faces="+x-x-y+z-z"))
    m.add("Dark", cylinder(0.02, 0.16, 6, (0.0, -0.09, 0.0), caps=False))
    m.add("Body", bevel_box((0.34, 0.12, 0.3), 0.025, (0.0, -0.26, 0.0)))
    m.add("Dark", cylinder_along_z(0.05, 0.04, 10, (0.08, -0.26, 0.16)))
    m.add("Lens", box_between((0.045, -0.295, 0.179), (0.115, -0.225, 0.181), faces="+z"))
    for i in range(4):
        y = -0.3 + i * 0.025
        m.add("Dark", box_between((-0.171, y, -0.08), (-0.17, y + 0.01, 0.08), faces="-x"))
    return m


def projector_screen():
    """The hall's pull-down screen, its white 4 x 2.4 from 0.5 up, a black border, the roller's
    case over it and a weighted bar at its foot."""
    m = Model("projector_screen")
    m.material("Screen", "#f4f6f8")
    m.material("Border", "#23272b")
    m.material("Case", "#d5d8dc")
    w, y0, y1, z = 4.0, 0.5, 2.9, 0.04
    b = 0.06
    m.add("Screen", _front_quad(-w / 2, y0, w / 2, y1, z))
    m.add("Border", _front_quad(-w / 2 - b, y0 - b, w / 2 + b, y0, z), _front_quad(-w / 2 - b, y1, w / 2 + b, y1 + b, z),
          _front_quad(-w / 2 - b, y0, -w / 2, y1, z), _front_quad(w / 2, y0, w / 2 + b, y1, z))
    m.add("Case", box_between((-w / 2 - 0.15, y1 + b, 0.0), (w / 2 + 0.15, y1 + b + 0.14, 0.14), faces="+x-x+y-y+z"))
    m.add("Border", cylinder_along_x(0.02, w + 0.1, 6, (0.0, y0 - b - 0.02, z)))
    return m


# -- the ceiling lamps ------------------------------------------------------------------------------


def ceiling_lamp():
    """A square panel lamp, 0.62 across, 4 cm deep under the ceiling: an aluminium frame round an
    opal diffuser. Only its underside and its sloping sides are there, so seen from above (a view
    into a room whose ceiling and roof are not drawn) it is not in the way. The room's light, when
    on, is a glowing panel over the diffuser."""
    m = Model("ceiling_lamp")
    m.material("Frame", "#c9ced3")
    m.material("Diffuser", "#e8e4d8")
    top, bottom, inner = 0.31, 0.29, 0.26
    y0, y1 = -0.04, 0.0
    frame = Mesh()
    corners = [(1, 1), (-1, 1), (-1, -1), (1, -1)]
    for i in range(4):
        (ax, az), (bx, bz) = corners[i], corners[(i + 1) % 4]
        # A sloping side, narrower at the foot so it faces out and down; the rim round the diffuser.
        _facing_down(frame, [(ax * top, y1, az * top), (ax * bottom, y0, az * bottom), (bx * bottom, y0, bz * bottom),
                             (bx * top, y1, bz * top)])
        _facing_down(frame, [(ax * bottom, y0, az * bottom), (ax * inner, y0, az * inner), (bx * inner, y0, bz * inner),
                             (bx * bottom, y0, bz * bottom)])
    m.add("Frame", frame)
    y = y0 + 0.004
    m.add("Diffuser", _facing_down(Mesh(), [(-inner, y, -inner), (inner, y, -inner), (inner, y, inner), (-inner, y, inner)]))
    return m


def _facing_down(mesh, points):
    """Adds the flat polygon `points` to `mesh`, wound to face downwards."""
    if polygon_normal(points)[1] > 0:
        points = list(reversed(points))
    return mesh.polygon(points)


# -- the canteen ------------------------------------------------------------------------------------

TRAY_BLUE = "#3c7dd9"


def _tray(m, y, top=True):
    """One tray 0.6 x 0.42 x 0.035 standing on `y`: a bevelled slab with its sunk floor on top."""
    m.add("Tray", bevel_box((0.6, 0.035, 0.42), 0.012, (0.0, y + 0.0175, 0.0)) if top else box(
        (0.6, 0.035, 0.42), (0.0, y + 0.0175, 0.0), faces="+x-x+z-z"))
    if top:
        m.add("Floor", box_between((-0.26, y + 0.035, -0.17), (0.26, y + 0.0355, 0.17), faces="+y"))


def tray():
    """The tray a character carries, 0.6 x 0.42, from 2 cm under its origin (where the hands hold
    it) to its floor 1.55 cm over it, where what is bought stands."""
    m = Model("tray")
    m.material("Tray", TRAY_BLUE)
    m.material("Floor", "#2f6bc0")
    _tray(m, -0.02)
    return m


def tray_stack():
    """Clean trays stacked five high on the counter, each a little apart from the next."""
    m = Model("tray_stack")
    m.material("Tray", TRAY_BLUE)
    m.material("Floor", "#2f6bc0")
    m.material("Gap", "#1f3f73")
    for i in range(4):
        _tray(m, i * 0.045, top=False)
    m.add("Gap", box_between((-0.29, 0.0, -0.2), (0.29, 0.18, 0.2), faces="+x-x+z-z"))
    _tray(m, 4 * 0.045)
    return m


def _round(radius, height, segments, centre, top=True, top_radius=None):
    """An upright round layer (a bun, a patty) without its underside, which always rests on
    something, and with its top only where nothing covers it."""
    part = cylinder(radius, height, segments, centre, caps=False, top_radius=top_radius)
    if top:
        r = radius if top_radius is None else top_radius
        y = centre[1] + height / 2
        part.polygon([(centre[0] + r * math.cos(2 * math.pi * i / segments), y,
                       centre[2] - r * math.sin(2 * math.pi * i / segments)) for i in range(segments)],
                     normal=(0.0, 1.0, 0.0))
    return part


def _burger(m, x, z, radius, layers, segments=8):
    """A burger on (x, 0, z): a bun, then `layers` (material, height) and a domed top. A layer's
    top shows only where it sticks out from under the next (the lettuce, the cheese)."""
    y = 0.0
    m.add("Bun", _round(radius, 0.025, segments, (x, y + 0.0125, z), top=False))
    y += 0.025
    for material, h in layers:
        wide = material in ("Lettuce", "Cheese")
        m.add(material, _round(radius * (1.08 if wide else 1.0), h, segments, (x, y + h / 2, z), top=wide))
        y += h
    m.add("Bun", _round(radius, 0.03, segments, (x, y + 0.015, z), top=False, top_radius=radius * 0.93),
          _round(radius * 0.93, 0.025, segments, (x, y + 0.0425, z), top_radius=radius * 0.55))
    for dx, dz in ((0.3, 0.0), (-0.25, 0.2)):
        sx, sz = x + radius * dx, z + radius * dz
        m.add("Seeds", box_between((sx - 0.006, y + 0.055, sz - 0.004), (sx + 0.006, y + 0.056, sz + 0.004), faces="+y"))


def _burger_materials(m, zinger):
    m.material("Bun", "#d9a441")
    m.material("Patty", "#c0602b" if zinger else "#6e3b1f")
    m.material("Cheese", "#f4c430")
    m.material("Lettuce", "#6dbb4f")
    m.material("Seeds", "#fbf1d5")


def burger(name="burger", zinger=False, double=False):
    """A burger 0.16 across on its origin; the zinger's filling fried golden, a double's twice."""
    m = Model(name)
    _burger_materials(m, zinger)
    layers = [("Lettuce", 0.008), ("Patty", 0.03), ("Cheese", 0.006)]
    if double:
        layers += [("Patty", 0.03), ("Cheese", 0.006)]
    _burger(m, 0.0, 0.0, 0.08 if not zinger else 0.09, layers)
    return m


def _pizza(m, x, z, radius):
    """A pizza on (x, 0, z): the crust, the sauce and cheese, and pepperoni on it."""
    m.add("Crust", _round(radius, 0.02, 10, (x, 0.01, z)))
    m.add("Topping", _disc(x, 0.022, z, radius * 0.88, 10))
    for i in range(5):
        a = i * 2 * math.pi / 5 + 0.4
        r = radius * (0.5 if i % 2 else 0.6)
        px, pz = x + r * math.cos(a), z + r * math.sin(a)
        m.add("Pepperoni", _disc(px, 0.0235, pz, radius * 0.1, 5))


def _disc(x, y, z, radius, segments):
    """A flat round face up."""
    return Mesh().polygon([(x + radius * math.cos(2 * math.pi * i / segments), y,
                            z - radius * math.sin(2 * math.pi * i / segments)) for i in range(segments)],
                          normal=(0.0, 1.0, 0.0))


def _pizza_materials(m):
    m.material("Crust", "#d9a25b")
    m.material("Topping", "#e0703a")
    m.material("Pepperoni", "#a93226")


def pizza(name="pizza", double=False):
    """A pizza 0.34 across on its origin; a double is two, one on the other."""
    m = Model(name)
    _pizza_materials(m)
    _pizza(m, 0.0, 0.0, 0.17)
    if double:
        top = Model()
        _pizza_materials(top)
        _pizza(top, 0.0, 0.0, 0.17)
        m.add_model(top, translation(0.0, 0.03, 0.0))
    return m


def canteen_dishes():
    """The dishes on show under the counter's glass, 2.6 m of it along X, origin on the counter top in
    the middle of the pizzas: steel pans sunk in the top holding burgers, pizzas and a salad."""
    m = Model("canteen_dishes")
    m.material("Pan", STEEL)
    _burger_materials(m, False)
    _pizza_materials(m)
    m.material("Salad", "#58a83c")
    m.material("Tomato", "#d63b2f")
    m.material("Carrot", "#f39c12")
    pans = [(-1.1, 0.8), (0.0, 0.75), (0.95, 0.55)]
    for x, w in pans:
        m.add("Pan", box_between((x - w / 2, 0.0, -0.22), (x + w / 2, 0.012, 0.22), faces="+x-x+y+z-z"))
    for i, bx in enumerate((-1.35, -1.1, -0.85)):
        _burger(m, bx, -0.07 if i % 2 else 0.07, 0.075, [("Lettuce", 0.008), ("Patty", 0.028), ("Cheese", 0.006)],
                segments=6)
    for px in (-0.18, 0.18):
        top = Model()
        _pizza_materials(top)
        _pizza(top, 0.0, 0.0, 0.16)
        m.add_model(top, translation(px, 0.012, 0.0))
    m.add("Salad", box_between((0.7, 0.012, -0.19), (1.2, 0.07, 0.19), faces="+x-x+y+z-z"))
    for i in range(6):
        tx = 0.76 + (i % 3) * 0.16
        tz = -0.1 + (i // 3) * 0.18
        m.add("Tomato" if i % 2 == 0 else "Carrot",
              box_between((tx, 0.07, tz - 0.025), (tx + 0.05, 0.085, tz + 0.025), faces="+x-x+y+z-z"))
    return m


def chef_hat():
    """The cook's tall white hat, its origin at the middle of its foot where it sits on the head: a
    band 0.2 across and 7 cm high, the puffed crown flaring out over it and rounded over the top,
    0.26 high in all."""
    m = Model("chef_hat")
    m.material("Cloth", WHITE)
    m.material("Band", "#e5e8e8")
    segments = 10
    m.add("Band", cylinder(0.1, 0.07, segments, (0.0, 0.035, 0.0), caps=False))
    m.add("Cloth", cylinder(0.1, 0.13, segments, (0.0, 0.135, 0.0), caps=False, top_radius=0.145),
          cylinder(0.145, 0.05, segments, (0.0, 0.225, 0.0), caps=False, top_radius=0.1),
          _disc(0.0, 0.25, 0.0, 0.1, segments))
    return m


def menu_board():
    """The menu board over the counter, 5 x 1.1 with its middle 2.5 up: "MENU" over the day's three
    dishes, each a picture and its price, in chalk colours on a dark board in a wooden frame."""
    m = Model("menu_board")
    m.material("Board", "#2d2d2d")
    m.material("Frame", "#8b5a2b")
    m.material("Chalk", "#f4f6f0")
    m.material("Price", "#f7dc6f")
    _burger_materials(m, False)
    m.material("Zinger", "#c0602b")
    _pizza_materials(m)
    w, y0, y1, z = 5.0, 1.95, 3.05, 0.04
    m.add("Board", _front_quad(-w / 2, y0, w / 2, y1, z))
    f = 0.06
    for lo, hi in (((-w / 2 - f, y0 - f), (w / 2 + f, y0)), ((-w / 2 - f, y1), (w / 2 + f, y1 + f)),
                   ((-w / 2 - f, y0), (-w / 2, y1)), ((w / 2, y0), (w / 2 + f, y1))):
        m.add("Frame", box_between((lo[0], lo[1], 0.0), (hi[0], hi[1], z + 0.02), faces="+x-x+y-y+z"))
    title, th = "MENU", 0.2
    m.add("Chalk", lettering(title, 0.0, y1 - 0.3, th, z + 0.002))
    m.add("Chalk", _front_quad(-0.5, y1 - 0.35, 0.5, y1 - 0.33, z + 0.002))
    # Three dishes side by side, each a picture with its price on its right, lines between them.
    # Seen from the front the model's -X is on the right: `side` turns a distance to the right into x.
    side = -1.0
    for i, price in enumerate(("50", "100", "150")):
        cx = side * (i - 1) * 1.6
        py = y0 + 0.38
        pic = cx - side * 0.3
        if i < 2:
            m.add("Chalk", _front_quad(min(cx + side * 0.79, cx + side * 0.81), y0 + 0.1, max(cx + side * 0.79, cx + side * 0.81),
                                       y1 - 0.45, z + 0.002))
            # A burger drawn side on: the bun's dome, the filling and the bun's foot.
            bun, filling = "Bun", "Patty" if i == 0 else "Zinger"
            m.add(bun, _dome(pic, py + 0.09, 0.2, 0.12, z + 0.003))
            m.add("Lettuce", _front_quad(pic - 0.22, py + 0.06, pic + 0.22, py + 0.09, z + 0.003))
            m.add(filling, _front_quad(pic - 0.2, py + 0.0, pic + 0.2, py + 0.06, z + 0.003))
            m.add(bun, _front_quad(pic - 0.2, py - 0.06, pic + 0.2, py, z + 0.003))
        else:
            m.add("Crust", _wedge(pic, py - 0.07, 0.26, z + 0.003))
            m.add("Topping", _wedge(pic, py - 0.04, 0.2, z + 0.004))
            for dx, dy in ((-0.05, 0.06), (0.04, 0.1), (0.0, 0.0)):
                m.add("Pepperoni", _front_quad(pic + dx - 0.02, py + dy - 0.02, pic + dx + 0.02, py + dy + 0.02, z + 0.005))
        ph = 0.18
        at = cx + side * 0.35
        m.add("Price", lettering(price, at, py - 0.06, ph, z + 0.003))
        half = lettering_width(price, ph) / 2
        m.add("Chalk", _front_quad(at - half, py - 0.16, at + half, py - 0.14, z + 0.002))
    return m


def _dome(cx, cy, rx, ry, z, segments=6):
    """Half an ellipse standing on (cx, cy), facing +Z."""
    points = [(cx + rx * math.cos(math.pi * i / segments), cy + ry * math.sin(math.pi * i / segments), z)
              for i in range(segments + 1)]
    return Mesh().polygon(points, normal=(0.0, 0.0, 1.0))


def _wedge(cx, cy, size, z):
    """A slice of pizza, its point down at (cx, cy), facing +Z."""
    return Mesh().polygon([(cx, cy, z), (cx + size * 0.6, cy + size, z), (cx - size * 0.6, cy + size, z)],
                          normal=(0.0, 0.0, 1.0))


MODELS = {
    "notice_board": notice_board,
    "hall_banner": hall_banner,
    "birthday_banner": birthday_banner,
    "projector": projector,
    "projector_screen": projector_screen,
    "ceiling_lamp": ceiling_lamp,
    "tray": tray,
    "tray_stack": tray_stack,
    "burger": burger,
    "burger_double": lambda: burger("burger_double", double=True),
    "zinger": lambda: burger("zinger", zinger=True),
    "zinger_double": lambda: burger("zinger_double", zinger=True, double=True),
    "pizza": pizza,
    "pizza_double": lambda: pizza("pizza_double", double=True),
    "canteen_dishes": canteen_dishes,
    "menu_board": menu_board,
    "chef_hat": chef_hat,
}


def generate(out):
    for name, make in MODELS.items():
        out.model(name, to_document(make()))
