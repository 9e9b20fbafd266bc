"""The town's buildings, each sized to its footprint in the scene files (day/town/*.json and
day/canteen.json), origin on the ground at the footprint's middle, facing +Z:

house        the family house's shell: plastered walls with windows on both faces, a plinth and
             the front door's frame in the south wall's 4 m gap (walls at x, z = +-12, 3 m high)
front_door   the front door's leaf, hinged at its origin, 4 m along +X
house_roof   its hipped tiled roof with a chimney, a separate model so the scene can lift it off
             while the player is inside
school       the school: brick walls 6 m high over x 90..112, z -15..15 with two rows of windows,
             the entrance in the west wall (z -3..3) under a canopy, a sign, and its flat roof
school_roof  that roof with its parapet
canteen      the canteen beside the school yard (x 48..64, z -36..-20, 3.5 m high), its door in
             the east wall (z -30..-26), with its roof in canteen_roof
shop         the shop (x -71..-61, z 42..50, 4 m high): shop windows, a striped awning over its
             door in the east wall (z 44.5..47.5) and its sign; shop_roof
cash_machine the cash machine inside the shop: 0.8 x 1.8 x 0.6, screen and keypad facing +Z
"""
from meshes import Model, box, box_between, compose, cylinder, roof_prism, rotation_y, translation, Mesh
from town_parts import brick_texture, door_frame, flat_roof, inside_texture, lettering, roof_tile_texture, wall_run

# Warm, readable colours shared by the buildings.
PLASTER = "#f2e2c2"
PLINTH = "#9a8068"
FRAME = "#fbfaf5"
GLASS = "#8cbcd8"
WOOD = "#7a4a26"
ROOF_DARK = "#8a3a2a"
STONE = "#e9e1d0"
FLAT_ROOF = "#77716b"
# The rooms' side of the outer walls: the house's plaster and the school's painted blocks, in the
# colours of the inside walls the scenes build.
INSIDE_PLASTER = "#f3ead8"
INSIDE_PAINT = "#e8eef2"


def _materials(model, wall=PLASTER, plinth=PLINTH, texture=None):
    model.material("Wall", wall, texture)
    model.material("Plinth", plinth)
    model.material("Frame", FRAME)
    model.material("Glass", GLASS)


def house():
    m = Model("house")
    _materials(m)
    m.material("Door", WOOD)
    m.material("Inside", INSIDE_PLASTER, inside_texture("plaster"))
    h, t = 3.0, 0.3
    sill, top = 0.95, 2.15
    # Windows keep clear of the kitchen's fridge and wall cupboards (x 5.4..11.6 on the north
    # wall), of the inside walls meeting the outer ones (x = +-3, z = -5 and 2) and of the doorway.
    inside = {"plinth": 0.4, "inner": "Inside"}
    wall_run(m, (-12.15, -12.0), (12.15, -12.0), h, t, [(3.65, 1.5, sill, top), (7.65, 1.5, sill, top),
                                                      (13.65, 1.6, sill, top), (16.0, 1.3, sill, top)], **inside)
    wall_run(m, (-12.15, 12.0), (-2.0, 12.0), h, t, [(2.65, 1.5, sill, top), (6.65, 1.5, sill, top)], **inside)
    wall_run(m, (2.0, 12.0), (12.15, 12.0), h, t, [(3.5, 1.5, sill, top), (7.5, 1.5, sill, top)], **inside)
    wall_run(m, (-12.0, -11.85), (-12.0, 11.85), h, t, [(4.85, 1.5, sill, top), (11.85, 1.5, sill, top),
                                                      (18.85, 1.5, sill, top)], **inside)
    wall_run(m, (12.0, -11.85), (12.0, 11.85), h, t, [(4.85, 1.5, sill, top), (11.85, 1.5, sill, top),
                                                     (18.85, 1.5, sill, top)], **inside)
    # The front door: a wooden frame round the 4 m gap, the leaf (its own object) hangs inside it,
    # a step and a little porch roof on two posts.
    m.add("Door", door_frame(4.0, 2.6, t).translated(0.0, 0.0, 12.0))
    m.add("Wall", box_between((-2.0, 2.76, 11.85), (2.0, 3.0, 12.15), faces="+y+z-z"))
    m.add("Plinth", box_between((-2.4, 0.0, 12.2), (2.4, 0.06, 13.1), faces="+x-x+y+z-z"))
    m.add("Frame", box_between((-2.6, 2.9, 12.15), (2.6, 3.02, 13.6)))
    for x in (-2.45, 2.45):
        m.add("Frame", cylinder(0.07, 2.9, 8, (x, 1.45, 13.45)))
    return m


def front_door():
    """The front door's leaf, hinged at its origin and 4 m wide along +X, 2.6 m high, 0.12 thick:
    a pair of panelled wooden doors with glass at the top and brass handles in the middle."""
    m = Model("front_door")
    m.material("Wood", WOOD)
    m.material("Panel", "#63391b")
    m.material("Glass", GLASS)
    m.material("Brass", "#d4af37")
    w, h, t = 4.0, 2.6, 0.12
    m.add("Wood", box_between((0.0, 0.0, -t / 2), (w, h, t / 2)))
    for side in (1.0, -1.0):
        z = side * (t / 2 + 0.004)
        front = "+z" if side > 0 else "-z"
        for x0 in (0.2, 2.1):
            # Two sunk panels below a pane on each half.
            for y0, y1 in ((0.2, 1.0), (1.15, 1.85)):
                m.add("Panel", box_between((x0, y0, min(0.0, z)), (x0 + 1.7, y1, max(0.0, z)), faces=front))
            m.add("Glass", box_between((x0 + 0.1, 2.0, min(0.0, z)), (x0 + 1.6, 2.45, max(0.0, z)), faces=front))
        m.add("Brass", box((0.05, 0.3, 0.05), (1.85, 1.05, side * (t / 2 + 0.05))),
              box((0.05, 0.3, 0.05), (2.15, 1.05, side * (t / 2 + 0.05))))
    return m


def house_roof():
    m = Model("house_roof")
    m.material("Roof", "#ffffff", roof_tile_texture())
    m.material("Trim", FRAME)
    m.material("Chimney", "#ffffff", brick_texture())
    m.material("Soffit", "#e2d5bb")
    half = 12.15
    eave = 0.6
    # The roof stands on the walls' top; its fascia hides the wall's upper edge.
    m.add("Roof", roof_prism(2 * half, 2 * half, 5.2, overhang=eave, hip=8.0).translated(0.0, 3.0, 0.0))
    e = half + eave
    m.add("Trim", box_between((-e, 2.8, -e), (e, 3.02, -e + 0.08), faces="+x-x-y+y-z"),
          box_between((-e, 2.8, e - 0.08), (e, 3.02, e), faces="+x-x-y+y+z"),
          box_between((-e, 2.8, -e + 0.08), (-e + 0.08, 3.02, e - 0.08), faces="-x-y+y"),
          box_between((e - 0.08, 2.8, -e + 0.08), (e, 3.02, e - 0.08), faces="+x-y+y"))
    # The soffit under the overhang only: from inside the house nothing of the roof shows.
    s = Mesh()
    for x0, z0, x1, z1 in ((-e, -e, e, -half), (-e, half, e, e), (-e, -half, -half, half), (half, -half, e, half)):
        s.polygon([(x0, 2.8, z0), (x1, 2.8, z0), (x1, 2.8, z1), (x0, 2.8, z1)])
    m.add("Soffit", s)
    m.add("Chimney", box((0.9, 3.2, 0.9), (5.5, 5.9, -5.0), faces="+x-x+z-z"))
    m.add("Trim", box((1.1, 0.18, 1.1), (5.5, 7.55, -5.0)))
    return m


def _canopy(m, x0, z0, x1, z1, y, posts_at):
    m.add("Frame", box_between((x0, y, z0), (x1, y + 0.18, z1)))
    for x, z in posts_at:
        m.add("Frame", cylinder(0.09, y, 8, (x, y / 2.0, z)))


def school():
    """Local x = scene x - 101, local z = scene z."""
    m = Model("school")
    _materials(m, wall="#ffffff", plinth="#6f5a4c", texture=brick_texture())
    m.material("Band", STONE)
    m.material("Door", "#2f6f9f")
    m.material("Sign", "#2d4f7c")
    m.material("Letters", "#ffffff")
    m.material("Inside", INSIDE_PAINT, inside_texture("painted_block"))
    h, t = 6.0, 0.3
    rows = ((0.95, 2.35), (3.75, 5.15))

    def windows(length, every, skip=()):
        out = []
        n = int(length // every)
        start = (length - (n - 1) * every) / 2.0
        for i in range(n):
            mid = start + i * every
            if any(a <= mid <= b for a, b in skip):
                continue
            for sill, top in rows:
                out.append((mid, 1.6, sill, top))
        return out

    w, d = 11.0, 15.0
    wall_run(m, (-w - 0.15, -d), (w + 0.15, -d), h, t, windows(22.3, 3.6), plinth=0.5, inner="Inside")
    wall_run(m, (-w - 0.15, d), (w + 0.15, d), h, t, windows(22.3, 3.6), plinth=0.5, inner="Inside")
    wall_run(m, (w, -d + 0.15), (w, d - 0.15), h, t, windows(29.7, 3.7), plinth=0.5, inner="Inside")
    wall_run(m, (-w, -d + 0.15), (-w, -3.0), h, t, windows(11.85, 3.6), plinth=0.5, inner="Inside")
    wall_run(m, (-w, 3.0), (-w, d - 0.15), h, t, windows(11.85, 3.6), plinth=0.5, inner="Inside")
    # A stone band between the floors, round the whole outside.
    band = 0.22
    m.add("Band", box_between((-w - 0.2, 3.1, -d - 0.2), (w + 0.2, 3.1 + band, -d + 0.15)),
          box_between((-w - 0.2, 3.1, d - 0.15), (w + 0.2, 3.1 + band, d + 0.2)),
          box_between((w - 0.15, 3.1, -d + 0.15), (w + 0.2, 3.1 + band, d - 0.15), faces="+x+y-y"),
          box_between((-w - 0.2, 3.1, -d + 0.15), (-w + 0.15, 3.1 + band, -3.0), faces="-x+y-y+z"),
          box_between((-w - 0.2, 3.1, 3.0), (-w + 0.15, 3.1 + band, d - 0.15), faces="-x+y-y-z"))
    # The entrance: a frame and a lintel over the 6 m gap, a canopy, the name above.
    m.add("Door", door_frame(6.0, 3.0, t).transformed(compose(translation(-w, 0.0, 0.0), rotation_y(90))))
    m.add("Wall", box_between((-w - 0.15, 3.16, -3.0), (-w + 0.15, h, 3.0), faces="+x-x+y"))
    _canopy(m, -w - 2.2, -3.6, -w - 0.15, 3.6, 3.0, ((-w - 2.0, -3.4), (-w - 2.0, 3.4)))
    sign = compose(translation(-w - 0.2, 4.1, 0.0), rotation_y(-90))
    m.add("Sign", box_between((-3.2, 0.0, -0.05), (3.2, 1.2, 0.05)).transformed(sign))
    m.add("Letters", lettering("SCHOOL", 0.75, 0.06, 0.0, 0.22).transformed(sign))
    # Steps up to the door.
    m.add("Plinth", box_between((-w - 2.2, 0.0, -3.6), (-w - 0.15, 0.08, 3.6), faces="+x-x+y+z-z"))
    return m


def school_roof():
    m = Model("school_roof")
    m.material("Roof", FLAT_ROOF)
    m.material("Coping", STONE)
    m.material("Vent", "#a9b0b5")
    flat_roof(m, -11.15, -15.15, 11.15, 15.15, 6.0, 0.6)
    # A bell turret over the entrance and a few vents on the roof read as a school from the road.
    m.add("Coping", box_between((-9.5, 6.25, -1.6), (-6.5, 8.2, 1.6)))
    m.add("Vent", roof_prism(3.4, 3.6, 1.3, overhang=0.1).translated(-8.0, 8.2, 0.0))
    for x, z in ((2.0, -8.0), (5.0, 6.0), (-2.0, 10.0)):
        m.add("Vent", box((1.0, 0.7, 1.0), (x, 6.6, z)))
    return m


def canteen():
    """Local x = scene x - 56, local z = scene z + 28."""
    m = Model("canteen")
    _materials(m, wall="#e9d3a8", plinth="#8d7660")
    m.material("Door", "#3b7d4f")
    m.material("Sign", "#3b7d4f")
    m.material("Letters", "#ffffff")
    h, t = 3.5, 0.3
    win = (1.0, 2.5)
    wall_run(m, (-8.15, -8.0), (8.15, -8.0), h, t, [(x, 1.8, *win) for x in (3.1, 6.6, 9.7, 13.2)], plinth=0.35)
    wall_run(m, (-8.15, 8.0), (8.15, 8.0), h, t, [(x, 1.8, *win) for x in (3.1, 6.6, 9.7, 13.2)], plinth=0.35)
    wall_run(m, (-8.0, -7.85), (-8.0, 7.85), h, t, [(x, 1.8, *win) for x in (3.0, 7.85, 12.7)], plinth=0.35)
    wall_run(m, (8.0, -8.0), (8.0, -2.0), h, t, [(3.0, 1.6, *win)], plinth=0.35)
    wall_run(m, (8.0, 2.0), (8.0, 8.0), h, t, [(3.0, 1.6, *win)], plinth=0.35)
    m.add("Door", door_frame(4.0, 2.7, t).transformed(compose(translation(8.0, 0.0, 0.0), rotation_y(90))))
    m.add("Wall", box_between((7.85, 2.86, -2.0), (8.15, h, 2.0), faces="+x-x+y"))
    sign = compose(translation(8.35, 2.95, 0.0), rotation_y(90))
    m.add("Sign", box_between((-2.6, 0.0, -0.05), (2.6, 0.7, 0.05)).transformed(sign))
    m.add("Letters", lettering("CANTEEN", 0.45, 0.06, 0.0, 0.12).transformed(sign))
    return m


def canteen_roof():
    m = Model("canteen_roof")
    m.material("Roof", ROOF_DARK)
    m.material("Coping", STONE)
    flat_roof(m, -8.15, -8.15, 8.15, 8.15, 3.5, 0.45)
    return m


def shop():
    """Local x = scene x + 66, local z = scene z - 46."""
    m = Model("shop")
    _materials(m, wall="#9ec5e8", plinth="#5f7f99")
    m.material("Door", FRAME)
    m.material("AwningRed", "#d64541")
    m.material("AwningWhite", "#fdf6ec")
    m.material("Sign", "#f4c542")
    m.material("Letters", "#7a3b12")
    h, t = 4.0, 0.3
    wall_run(m, (-5.15, -4.0), (5.15, -4.0), h, t, [(2.7, 2.2, 0.9, 2.6), (7.6, 2.2, 0.9, 2.6)], plinth=0.3)
    wall_run(m, (-5.15, 4.0), (5.15, 4.0), h, t, [(2.7, 2.2, 0.9, 2.6), (7.6, 2.2, 0.9, 2.6)], plinth=0.3)
    wall_run(m, (-5.0, -3.85), (-5.0, 3.85), h, t, [(3.85, 2.0, 1.0, 2.4)], plinth=0.3)
    # The front: big shop windows either side of the door.
    wall_run(m, (5.0, -4.0), (5.0, -1.5), h, t, [(1.25, 1.6, 0.5, 2.7)], plinth=0.3)
    wall_run(m, (5.0, 1.5), (5.0, 4.0), h, t, [(1.25, 1.6, 0.5, 2.7)], plinth=0.3)
    m.add("Door", door_frame(3.0, 2.7, t).transformed(compose(translation(5.0, 0.0, 0.0), rotation_y(90))))
    m.add("Wall", box_between((4.85, 2.86, -1.5), (5.15, h, 1.5), faces="+x-x+y"))
    # The striped awning slopes out over the door and the shop windows.
    stripes = 8
    z0, z1 = -3.8, 3.8
    for i in range(stripes):
        a = z0 + (z1 - z0) * i / stripes
        b = z0 + (z1 - z0) * (i + 1) / stripes
        quad = Mesh()
        quad.polygon([(6.4, 2.75, b), (6.4, 2.75, a), (5.15, 3.3, a), (5.15, 3.3, b)])
        quad.polygon([(6.4, 2.5, b), (6.4, 2.5, a), (6.4, 2.75, a), (6.4, 2.75, b)])
        m.add("AwningRed" if i % 2 == 0 else "AwningWhite", quad)
    sign = compose(translation(5.2, 3.35, 0.0), rotation_y(90))
    m.add("Sign", box_between((-1.6, 0.0, -0.04), (1.6, 0.6, 0.06)).transformed(sign))
    m.add("Letters", lettering("SHOP", 0.42, 0.07, 0.0, 0.09).transformed(sign))
    return m


def shop_roof():
    m = Model("shop_roof")
    m.material("Roof", FLAT_ROOF)
    m.material("Coping", FRAME)
    flat_roof(m, -5.15, -4.15, 5.15, 4.15, 4.0, 0.35)
    return m


def cash_machine():
    m = Model("cash_machine")
    m.material("Body", "#34495e")
    m.material("Panel", "#d5dbe0")
    m.material("Screen", "#5fd0ff")
    m.material("Keys", "#2c3e50")
    m.material("Accent", "#27ae60")
    from meshes import bevel_box
    m.add("Body", bevel_box((0.8, 1.8, 0.6), 0.05, (0.0, 0.9, 0.0)))
    # A sloping fascia carries the screen; the keypad sits on a shelf below it.
    m.add("Panel", box_between((-0.34, 0.95, 0.3), (0.34, 1.62, 0.33), faces="+z+x-x+y-y"))
    m.add("Screen", box_between((-0.24, 1.28, 0.33), (0.24, 1.56, 0.345), faces="+z"))
    m.add("Panel", box_between((-0.3, 0.95, 0.3), (0.3, 1.0, 0.5)))
    for r in range(4):
        for c in range(3):
            x = -0.1 + c * 0.1
            z = 0.34 + r * 0.04
            m.add("Keys", box((0.07, 0.025, 0.03), (x, 1.0125, z), faces="+y+z"))
    m.add("Keys", box_between((-0.12, 1.18, 0.33), (0.12, 1.2, 0.34), faces="+z"))
    m.add("Accent", box_between((-0.4, 1.65, -0.3), (0.4, 1.8, 0.31), faces="+z+x-x"))
    return m


MODELS = {
    "house": house,
    "house_roof": house_roof,
    "front_door": front_door,
    "school": school,
    "school_roof": school_roof,
    "canteen": canteen,
    "canteen_roof": canteen_roof,
    "shop": shop,
    "shop_roof": shop_roof,
    "cash_machine": cash_machine,
}


def generate(out):
    from meshes import to_document
    for name, make in MODELS.items():
        out.model(name, to_document(make()))
