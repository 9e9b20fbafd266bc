"""The furniture kit for the house and the school, origins on the floor, fronts facing +Z (a bed's
foot, a sofa's seat, a desk's sitting side). Sizes follow the stand-ins of the level files where
there is one (the kitchen table 3.6 x 1.2, the chairs 0.44, the worktop 3 x 0.9 x 0.7, the fridge
1.2 x 2 x 0.8, the bath 1.6 x 0.6 x 1, the wash basin 0.8 x 0.85 x 1.2, the wardrobe 0.6 x 2.1 x
1.4, the canteen's tables 3 x 0.78 x 1.4 with benches 1.2 m either side).

fridge_door is hinged at its origin and reaches 1.2 m along +X, as the kitchen's DoorOpen does.
"""
from meshes import Mesh, Model, bevel_box, box, box_between, cylinder, to_document, translation

OAK = "#b07a4a"
DARK_WOOD = "#6d4a2e"
WHITE = "#f3f1ec"
STEEL = "#b8bfc4"
FABRIC_BLUE = "#4f79a8"


def _legs(m, material, w, d, h, leg=0.06, inset=0.04):
    for x in (-w / 2 + inset + leg / 2, w / 2 - inset - leg / 2):
        for z in (-d / 2 + inset + leg / 2, d / 2 - inset - leg / 2):
            m.add(material, box((leg, h, leg), (x, h / 2, z), faces="+x-x+z-z"))


def bed(name="bed_single", width=1.0, length=2.0, cover="#e58a9a"):
    m = Model(name)
    m.material("Frame", OAK)
    m.material("Mattress", WHITE)
    m.material("Cover", cover)
    m.material("Pillow", "#fbfaf6")
    hl = length / 2
    # The mattress's top is at 0.45, where the figures lying in bed rest.
    m.add("Frame", box_between((-width / 2 - 0.05, 0.0, -hl), (width / 2 + 0.05, 0.28, hl)))
    m.add("Frame", box_between((-width / 2 - 0.05, 0.0, -hl - 0.06), (width / 2 + 0.05, 0.95, -hl)))
    m.add("Frame", box_between((-width / 2 - 0.05, 0.0, hl), (width / 2 + 0.05, 0.5, hl + 0.06)))
    m.add("Mattress", bevel_box((width, 0.18, length - 0.05), 0.04, (0.0, 0.36, 0.0)))
    m.add("Cover", bevel_box((width + 0.04, 0.05, length * 0.62), 0.02, (0.0, 0.455, length * 0.18)))
    pillows = 1 if width < 1.3 else 2
    for i in range(pillows):
        x = 0.0 if pillows == 1 else (-0.4 if i == 0 else 0.4)
        m.add("Pillow", bevel_box((0.6, 0.12, 0.38), 0.05, (x, 0.5, -hl + 0.3)))
    return m


def bed_single():
    return bed()


def bed_double():
    return bed("bed_double", 1.8, 2.3, "#7d5ba6")


def sofa():
    """A three-seater, 3.2 x 0.8 x 0.9, as the living room's."""
    m = Model("sofa")
    m.material("Fabric", "#a93226")
    m.material("Cushion", "#c0473a")
    m.material("Feet", DARK_WOOD)
    w = 3.2
    m.add("Fabric", bevel_box((w, 0.42, 0.9), 0.06, (0.0, 0.29, 0.0)))
    m.add("Fabric", bevel_box((w, 0.5, 0.22), 0.06, (0.0, 0.73, -0.34)))
    for x in (-w / 2 + 0.11, w / 2 - 0.11):
        m.add("Fabric", bevel_box((0.22, 0.3, 0.9), 0.06, (x, 0.63, 0.0)))
    for i in range(3):
        x = (i - 1) * 0.94
        m.add("Cushion", bevel_box((0.9, 0.12, 0.62), 0.05, (x, 0.55, 0.08)))
    _legs(m, "Feet", w - 0.1, 0.8, 0.08)
    return m


def table(name="dining_table", w=3.6, d=1.2, h=0.75, top=OAK):
    m = Model(name)
    m.material("Top", top)
    m.material("Legs", DARK_WOOD)
    m.add("Top", bevel_box((w, 0.08, d), 0.02, (0.0, h - 0.04, 0.0)))
    _legs(m, "Legs", w - 0.1, d - 0.1, h - 0.08, leg=0.08)
    return m


def dining_table():
    return table()


def coffee_table():
    return table("coffee_table", 1.2, 0.6, 0.45, top="#6d4c41")


def desk():
    """A desk at home, 1.4 x 0.72 x 0.6, a drawer block on its right."""
    m = Model("desk")
    m.material("Top", "#c49a6c")
    m.material("Wood", "#a67c52")
    m.material("Knobs", STEEL)
    m.add("Top", bevel_box((1.4, 0.04, 0.6), 0.01, (0.0, 0.7, 0.0)))
    m.add("Wood", box_between((0.25, 0.0, -0.28), (0.68, 0.68, 0.28), faces="+x-x+z-z"))
    m.add("Wood", box_between((-0.68, 0.0, -0.28), (-0.62, 0.68, 0.28), faces="+x-x+z-z"))
    m.add("Wood", box_between((-0.62, 0.3, -0.28), (0.25, 0.68, -0.25), faces="+z-z"))
    for y in (0.15, 0.38, 0.58):
        m.add("Knobs", box((0.1, 0.03, 0.03), (0.465, y, 0.295), faces="+z+y-y+x-x"))
    return m


def dresser():
    """A chest of drawers 1.6 x 0.9 x 0.5, drawers on +Z."""
    m = Model("dresser")
    m.material("Wood", "#a1887f")
    m.material("Drawers", "#b59d93")
    m.material("Knobs", "#e0c070")
    m.add("Wood", box((1.6, 0.9, 0.5), (0.0, 0.45, 0.0), faces="+x-x+y+z-z"))
    for i in range(3):
        y = 0.18 + i * 0.26
        m.add("Drawers", box((1.5, 0.22, 0.02), (0.0, y, 0.26), faces="+z+x-x+y-y"))
        for x in (-0.4, 0.4):
            m.add("Knobs", box((0.08, 0.04, 0.03), (x, y, 0.285), faces="+z+y-y+x-x"))
    return m


def night_stand():
    m = Model("night_stand")
    m.material("Wood", "#8d6e63")
    m.material("Drawer", "#a1887f")
    m.material("Lamp", "#f2e1b0")
    m.add("Wood", box((0.6, 0.55, 0.5), (0.0, 0.275, 0.0), faces="+x-x+y+z-z"))
    m.add("Drawer", box((0.5, 0.16, 0.02), (0.0, 0.4, 0.26), faces="+z+x-x+y-y"))
    m.add("Lamp", cylinder(0.12, 0.18, 8, (0.1, 0.7, -0.05), top_radius=0.08), cylinder(0.05, 0.06, 6, (0.1, 0.58, -0.05)))
    return m


def toilet():
    """0.7 deep (its cistern at -Z) and 0.5 wide, as the bathroom's."""
    m = Model("toilet")
    m.material("China", "#fbfbfb")
    m.material("Seat", "#e8ecee")
    m.add("China", cylinder(0.2, 0.4, 10, (0.0, 0.2, 0.08), top_radius=0.22))
    m.add("Seat", cylinder(0.23, 0.04, 10, (0.0, 0.42, 0.08)))
    m.add("China", bevel_box((0.46, 0.42, 0.18), 0.03, (0.0, 0.62, -0.26)))
    return m


def chair():
    """The kitchen chair: seat 0.44 square at 0.42, back on the -Z side."""
    m = Model("chair")
    m.material("Wood", "#8b5a2b")
    m.add("Wood", bevel_box((0.44, 0.05, 0.44), 0.015, (0.0, 0.42, 0.0)))
    _legs(m, "Wood", 0.44, 0.44, 0.4, leg=0.045, inset=0.0)
    m.add("Wood", box((0.44, 0.08, 0.04), (0.0, 0.86, -0.2)), box((0.04, 0.44, 0.04), (-0.2, 0.66, -0.2)),
          box((0.04, 0.44, 0.04), (0.2, 0.66, -0.2)), box((0.04, 0.4, 0.03), (0.0, 0.64, -0.2)))
    return m


def kitchen_counter(name="kitchen_counter", w=3.0, sink=True, hob=True, depth=0.7):
    """Cupboards under a worktop, 0.9 high and `depth` deep, doors and handles on +Z."""
    m = Model(name)
    m.material("Cupboard", "#e9e2d3")
    m.material("Worktop", "#c8b89a")
    m.material("Handles", STEEL)
    m.material("Steel", "#9aa3a9")
    m.material("Hob", "#2a2a2a")
    d = depth
    m.add("Cupboard", box_between((-w / 2, 0.1, -d / 2), (w / 2, 0.86, d / 2 - 0.02), faces="+x-x+z"))
    m.add("Hob", box_between((-w / 2 + 0.02, 0.0, -d / 2), (w / 2 - 0.02, 0.1, d / 2 - 0.07), faces="+z+x-x"))
    m.add("Worktop", box_between((-w / 2 - 0.02, 0.86, -d / 2), (w / 2 + 0.02, 0.9, d / 2 + 0.02)))
    doors = max(1, int(w / 0.6))
    for i in range(doors):
        x0 = -w / 2 + i * w / doors + 0.02
        x1 = -w / 2 + (i + 1) * w / doors - 0.02
        m.add("Cupboard", box_between((x0, 0.14, d / 2 - 0.02), (x1, 0.82, d / 2), faces="+z+x-x+y-y"))
        hx = x1 - 0.08 if i % 2 == 0 else x0 + 0.08
        m.add("Handles", box((0.03, 0.16, 0.03), (hx, 0.7, d / 2 + 0.015), faces="+z+x-x+y-y"))
    if sink:
        m.add("Steel", box_between((w / 2 - 1.0, 0.9, -0.22), (w / 2 - 0.4, 0.905, 0.2), faces="+y"))
        m.add("Handles", cylinder(0.02, 0.3, 6, (w / 2 - 0.7, 1.05, -0.27)),
              box((0.04, 0.04, 0.2), (w / 2 - 0.7, 1.19, -0.18)))
    if hob:
        hx = -w / 2 + 0.45 if w > 2.0 else -0.2
        for x, z in ((hx, -0.12), (hx + 0.4, -0.12), (hx, 0.15), (hx + 0.4, 0.15)):
            m.add("Hob", cylinder(0.1, 0.012, 10, (x, 0.906, z)))
    return m


def kitchen_counter_short():
    return kitchen_counter("kitchen_counter_short", 1.0, sink=False, hob=False)


def kitchen_worktop():
    """Level 2's worktop: 3 m of cupboards under a plain worktop, 0.7 deep."""
    return kitchen_counter("kitchen_worktop", 3.0, sink=False, hob=False)


def kitchen_cooker():
    """The cooker's run of units, 1.8 wide and 0.65 deep, with the hob and an oven door."""
    m = kitchen_counter("kitchen_cooker", 1.8, sink=False, hob=True, depth=0.65)
    m.add("Hob", box_between((-0.5, 0.2, 0.305), (0.5, 0.7, 0.33), faces="+z"))
    return m


def kitchen_sink():
    """The sink's run of units, 1.9 wide and 0.65 deep."""
    return kitchen_counter("kitchen_sink", 1.9, sink=True, hob=False, depth=0.65)


def fridge():
    """The body, open at the front where fridge_door closes it, shelves inside."""
    m = Model("fridge")
    m.material("Body", "#eef2f4")
    m.material("Inside", "#dfe7ec")
    m.material("Shelf", "#c3d3dc")
    w, h, d = 1.2, 2.0, 0.8
    t = 0.05
    m.add("Body", box_between((-w / 2, 0.0, -d / 2), (w / 2, h, d / 2 - 0.03), faces="+x-x+y-z"))
    m.add("Inside", _inside(w, h, d, t))
    for y in (0.55, 1.0, 1.45):
        m.add("Shelf", box_between((-w / 2 + t, y, -d / 2 + t), (w / 2 - t, y + 0.02, d / 2 - 0.06), faces="+y+z"))
    return m


def _inside(w, h, d, t):
    """The fridge's inner walls, seen through the open door (faces turned inwards)."""
    m = Mesh()
    x0, x1, y0, y1, z0, z1 = -w / 2 + t, w / 2 - t, 0.08, h - t, -d / 2 + t, d / 2 - 0.03
    m.polygon([(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0)])  # back, facing +Z
    m.polygon([(x0, y0, z1), (x0, y0, z0), (x0, y1, z0), (x0, y1, z1)])  # left, facing +X
    m.polygon([(x1, y0, z0), (x1, y0, z1), (x1, y1, z1), (x1, y1, z0)])  # right, facing -X
    m.polygon([(x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1)])  # top, facing down
    m.polygon([(x0, y0, z1), (x1, y0, z1), (x1, y0, z0), (x0, y0, z0)])  # floor, facing up
    # The front rim round the opening.
    m.append(box_between((-w / 2, 0.0, d / 2 - 0.04), (w / 2, y0, d / 2 - 0.03), faces="+z+y"))
    m.append(box_between((-w / 2, y1, d / 2 - 0.04), (w / 2, h, d / 2 - 0.03), faces="+z-y"))
    m.append(box_between((-w / 2, y0, d / 2 - 0.04), (x0, y1, d / 2 - 0.03), faces="+z+x"))
    m.append(box_between((x1, y0, d / 2 - 0.04), (w / 2, y1, d / 2 - 0.03), faces="+z-x"))
    return m


def fridge_door():
    m = Model("fridge_door")
    m.material("Door", "#dfe6ea")
    m.material("Handle", STEEL)
    m.add("Door", bevel_box((1.2, 1.9, 0.06), 0.02, (0.6, 1.0, 0.0)))
    m.add("Handle", box((0.04, 0.5, 0.04), (1.08, 1.15, 0.05)))
    return m


def bath():
    m = Model("bath")
    m.material("Enamel", "#f4f6f7")
    m.material("Water", "#7fb8d8")
    m.material("Tap", STEEL)
    w, h, d = 1.8, 0.6, 1.0
    t = 0.08
    m.add("Enamel", box_between((-w / 2, 0.0, -d / 2), (w / 2, h, -d / 2 + t)),
          box_between((-w / 2, 0.0, d / 2 - t), (w / 2, h, d / 2)),
          box_between((-w / 2, 0.0, -d / 2 + t), (-w / 2 + t, h, d / 2 - t), faces="+x-x+y"),
          box_between((w / 2 - t, 0.0, -d / 2 + t), (w / 2, h, d / 2 - t), faces="+x-x+y"))
    m.add("Water", box_between((-w / 2 + t, 0.0, -d / 2 + t), (w / 2 - t, h - 0.06, d / 2 - t), faces="+y"))
    m.add("Tap", cylinder(0.025, 0.25, 6, (-w / 2 + 0.04, h + 0.12, 0.0)), box((0.18, 0.04, 0.04), (-w / 2 + 0.12, h + 0.24, 0.0)))
    return m


def wash_basin():
    """Level 0's wash stand: a cabinet 0.8 x 0.85 x 1.2 with the bowl on top, the mirror and tap on +X."""
    m = Model("wash_basin")
    m.material("Cabinet", "#dfe6ea")
    m.material("Bowl", "#f7f9fa")
    m.material("Water", "#9cc7dc")
    m.material("Tap", STEEL)
    m.material("Mirror", "#cfe3ee")
    m.add("Cabinet", bevel_box((0.8, 0.8, 1.2), 0.02, (0.0, 0.4, 0.0)))
    m.add("Bowl", box_between((-0.32, 0.8, -0.47), (0.32, 0.9, 0.47)))
    m.add("Water", box_between((-0.26, 0.9, -0.41), (0.26, 0.902, 0.41), faces="+y"))
    m.add("Tap", cylinder(0.03, 0.3, 6, (0.3, 1.02, 0.0)), box((0.18, 0.04, 0.04), (0.22, 1.16, 0.0)))
    m.add("Mirror", box((0.04, 0.8, 0.9), (0.42, 1.6, 0.0)))
    m.add("Cabinet", box_between((0.38, 1.16, -0.5), (0.4, 2.04, 0.5), faces="-x+y-y+z-z"))
    return m


def wardrobe():
    """The change-clothes cabinet, 0.6 deep, 2.1 high and 1.4 wide along Z, doors on +X."""
    m = Model("wardrobe")
    m.material("Wood", "#8b5a2b")
    m.material("Doors", "#9c6a38")
    m.material("Knobs", "#e0c070")
    m.add("Wood", box((0.6, 2.1, 1.4), (0.0, 1.05, 0.0), faces="+x-x+y+z-z"))
    for z in (-0.35, 0.35):
        m.add("Doors", bevel_box((0.04, 1.9, 0.66), 0.01, (0.31, 1.05, z)))
        m.add("Knobs", box((0.04, 0.08, 0.04), (0.34, 1.05, z - 0.25 if z > 0 else z + 0.25), faces="+x+y-y+z-z"))
    return m


def bookshelf():
    m = Model("bookshelf")
    m.material("Wood", OAK)
    m.material("BooksA", "#c0392b")
    m.material("BooksB", "#2e86c1")
    m.material("BooksC", "#27ae60")
    w, h, d = 1.0, 1.8, 0.35
    m.add("Wood", box_between((-w / 2, 0.0, -d / 2), (w / 2, h, -d / 2 + 0.02)))
    for x in (-w / 2, w / 2 - 0.03):
        m.add("Wood", box_between((x, 0.0, -d / 2), (x + 0.03, h, d / 2)))
    for i in range(5):
        y = 0.05 + i * 0.42
        m.add("Wood", box_between((-w / 2 + 0.03, y - 0.03, -d / 2), (w / 2 - 0.03, y, d / 2)))
        if i < 4:
            x = -w / 2 + 0.06
            k = 0
            while x < w / 2 - 0.12:
                bw = 0.05 + 0.02 * ((i + k) % 3)
                bh = 0.26 + 0.03 * ((k * 7 + i) % 3)
                m.add(("BooksA", "BooksB", "BooksC")[(i + k) % 3],
                      box_between((x, y, -d / 2 + 0.04), (x + bw, y + bh, d / 2 - 0.04), faces="+x-x+y+z"))
                x += bw + 0.01
                k += 1
    return m


def school_desk():
    """A pupil's desk, 1.2 x 0.6 at 0.72, with its chair on the +Z side."""
    m = Model("school_desk")
    m.material("Top", "#d9b68a")
    m.material("Metal", "#5a6a78")
    m.material("Seat", "#2e86c1")
    m.add("Top", bevel_box((1.2, 0.04, 0.6), 0.01, (0.0, 0.7, 0.0)))
    _legs(m, "Metal", 1.2, 0.6, 0.68, leg=0.04)
    for x in (-0.3, 0.3):
        m.add("Seat", bevel_box((0.4, 0.04, 0.38), 0.01, (x, 0.44, 0.55)), box((0.4, 0.28, 0.03), (x, 0.7, 0.75)))
        _legs_at(m, "Metal", x, 0.55, 0.36, 0.34, 0.42)
    return m


def pupil_desk():
    """One pupil's desk, 1.2 x 0.6 at 0.72, its chair 0.85 m out on the +Z side (where the pupil
    sits)."""
    m = Model("pupil_desk")
    m.material("Top", "#d9b68a")
    m.material("Metal", "#5a6a78")
    m.material("Seat", "#2e86c1")
    m.add("Top", bevel_box((1.2, 0.04, 0.6), 0.01, (0.0, 0.7, 0.0)))
    _legs(m, "Metal", 1.2, 0.6, 0.68, leg=0.04)
    m.add("Seat", bevel_box((0.4, 0.04, 0.38), 0.01, (0.0, 0.44, 0.85)), box((0.4, 0.28, 0.03), (0.0, 0.7, 1.05)))
    _legs_at(m, "Metal", 0.0, 0.85, 0.36, 0.34, 0.42)
    return m


def _legs_at(m, material, cx, cz, w, d, h, leg=0.03):
    for x in (cx - w / 2 + leg / 2, cx + w / 2 - leg / 2):
        for z in (cz - d / 2 + leg / 2, cz + d / 2 - leg / 2):
            m.add(material, box((leg, h, leg), (x, h / 2, z), faces="+x-x+z-z"))


def teacher_desk():
    m = Model("teacher_desk")
    m.material("Wood", DARK_WOOD)
    m.material("Top", OAK)
    m.material("Paper", WHITE)
    m.add("Top", box_between((-0.9, 0.72, -0.4), (0.9, 0.77, 0.4)))
    m.add("Wood", box_between((-0.88, 0.0, -0.38), (-0.4, 0.72, 0.38)),
          box_between((0.82, 0.0, -0.38), (0.88, 0.72, 0.38)),
          box_between((-0.4, 0.3, -0.38), (0.82, 0.72, -0.34)))
    m.add("Paper", box((0.3, 0.02, 0.22), (0.3, 0.78, 0.05)), box((0.25, 0.06, 0.18), (-0.5, 0.8, -0.1)))
    return m


def whiteboard():
    """A whiteboard 2.4 x 1.2 on the wall, its face towards +Z, bottom edge 0.9 up."""
    m = Model("whiteboard")
    m.material("Board", "#fbfbfb")
    m.material("Frame", "#9aa3a9")
    m.material("Ink", "#2e5fa8")
    m.add("Frame", box_between((-1.25, 0.85, -0.03), (1.25, 2.15, 0.02)))
    m.add("Board", box_between((-1.2, 0.9, 0.02), (1.2, 2.1, 0.025), faces="+z"))
    m.add("Frame", box_between((-1.0, 0.82, 0.0), (1.0, 0.86, 0.12)))
    for i, (x0, x1, y) in enumerate(((-1.0, 0.2, 1.85), (-1.0, 0.6, 1.65), (-1.0, -0.1, 1.45), (0.4, 1.0, 1.2))):
        m.add("Ink", box_between((x0, y, 0.025), (x1, y + 0.05, 0.03), faces="+z"))
    return m


def canteen_table():
    """A canteen table 3 x 1.4 at 0.78 with a bench 1.2 m to each side, as the canteen's."""
    m = Model("canteen_table")
    m.material("Top", "#b0794a")
    m.material("Metal", "#6b7680")
    m.material("Bench", "#6b4a2b")
    m.add("Top", bevel_box((3.0, 0.06, 1.4), 0.015, (0.0, 0.75, 0.0)))
    _legs(m, "Metal", 2.9, 1.3, 0.72, leg=0.06)
    for z in (-1.2, 1.2):
        m.add("Bench", bevel_box((3.0, 0.05, 0.45), 0.01, (0.0, 0.43, z)))
        _legs_at(m, "Metal", 0.0, z, 2.8, 0.35, 0.41, leg=0.05)
    return m


def lamp_table():
    m = Model("lamp_table")
    m.material("Wood", "#8b5a2b")
    m.material("Stand", "#444444")
    m.material("Shade", "#f2e1b0")
    m.add("Wood", box((0.7, 0.7, 0.7), (0.0, 0.35, 0.0), faces="+x-x+y+z-z"))
    m.add("Stand", cylinder(0.03, 0.6, 6, (0.0, 1.0, 0.0)), cylinder(0.12, 0.04, 8, (0.0, 0.72, 0.0)))
    m.add("Shade", cylinder(0.26, 0.3, 10, (0.0, 1.4, 0.0), top_radius=0.16))
    return m


def tv_stand():
    m = Model("tv_stand")
    m.material("Wood", DARK_WOOD)
    m.material("Screen", "#1c1f24")
    m.material("Glow", "#3b5b7a")
    m.add("Wood", box((2.0, 0.5, 0.5), (0.0, 0.25, 0.0), faces="+x-x+y+z-z"))
    m.add("Screen", box((1.6, 0.9, 0.06), (0.0, 1.0, -0.05)), box((0.3, 0.05, 0.2), (0.0, 0.525, -0.05)))
    m.add("Glow", box_between((-0.74, 0.6, -0.015), (0.74, 1.4, -0.01), faces="+z"))
    return m


def _flat(lo_x, lo_z, hi_x, hi_z, y):
    """A face-up quad: the rugs are flat pictures a few millimetres over the floor."""
    return box_between((lo_x, y - 0.002, lo_z), (hi_x, y, hi_z), faces="+y")


def rug(name, w, d, field, border, accent, pattern):
    """A rug `w` along X and `d` along Z: a border, its field and a pattern laid over it in layers
    2 mm apart, face up only (nothing under a rug is ever seen)."""
    m = Model(name)
    m.material("Border", border)
    m.material("Rug", field)
    m.material("Pattern", accent)
    m.add("Border", _flat(-w / 2, -d / 2, w / 2, d / 2, 0.004))
    edge = min(w, d) * 0.08
    m.add("Rug", _flat(-w / 2 + edge, -d / 2 + edge, w / 2 - edge, d / 2 - edge, 0.006))
    if pattern == "stripes":
        # Bands across the short way, as a children's room's rug.
        bands = 5
        for i in range(bands):
            x0 = -w / 2 + edge + (i + 0.25) * (w - 2 * edge) / bands
            m.add("Pattern", _flat(x0, -d / 2 + edge, x0 + 0.5 * (w - 2 * edge) / bands, d / 2 - edge, 0.008))
    elif pattern == "medallion":
        # A diamond in the middle and a thin inner line round the field.
        line = edge * 0.35
        for lo, hi in (((-w / 2 + 2 * edge, -d / 2 + 2 * edge), (w / 2 - 2 * edge, -d / 2 + 2 * edge + line)),
                       ((-w / 2 + 2 * edge, d / 2 - 2 * edge - line), (w / 2 - 2 * edge, d / 2 - 2 * edge)),
                       ((-w / 2 + 2 * edge, -d / 2 + 2 * edge), (-w / 2 + 2 * edge + line, d / 2 - 2 * edge)),
                       ((w / 2 - 2 * edge - line, -d / 2 + 2 * edge), (w / 2 - 2 * edge, d / 2 - 2 * edge))):
            m.add("Pattern", _flat(lo[0], lo[1], hi[0], hi[1], 0.008))
        diamond = Mesh()
        rx, rz = w * 0.22, d * 0.25
        diamond.polygon([(0.0, 0.008, -rz), (-rx, 0.008, 0.0), (0.0, 0.008, rz), (rx, 0.008, 0.0)])
        m.add("Pattern", diamond)
    elif pattern == "runner":
        # Diamonds one after another down the runner's length (along Z).
        count = max(1, int(d / 1.6))
        step = (d - 2 * edge) / count
        for i in range(count):
            z = -d / 2 + edge + (i + 0.5) * step
            diamond = Mesh()
            rx, rz = (w - 2 * edge) * 0.32, step * 0.32
            diamond.polygon([(0.0, 0.008, z - rz), (-rx, 0.008, z), (0.0, 0.008, z + rz), (rx, 0.008, z)])
            m.add("Pattern", diamond)
    return m


def rug_living():
    return rug("rug_living", 4.0, 3.0, "#d7bde2", "#7d3c98", "#f5eef8", "medallion")


def rug_children():
    return rug("rug_children", 3.0, 2.2, "#7fb3d5", "#f4d03f", "#fdfefe", "stripes")


def rug_bedroom():
    return rug("rug_bedroom", 2.6, 2.6, "#c39bd3", "#6c3483", "#ebdef0", "medallion")


def rug_runner():
    return rug("rug_runner", 2.2, 13.0, "#8e3b2f", "#5b2219", "#d4a24c", "runner")


def wall_cupboards():
    """The kitchen's wall cupboards, 3.9 m along X, hung 1.6..2.3 m up and 0.35 deep, their six doors
    on +Z as the counters' below them."""
    m = Model("wall_cupboards")
    m.material("Cupboard", "#e9e2d3")
    m.material("Handles", STEEL)
    w, y0, y1, d = 3.9, 1.6, 2.3, 0.35
    m.add("Cupboard", box_between((-w / 2, y0, -d / 2), (w / 2, y1, d / 2 - 0.02), faces="+x-x+y-y+z"))
    doors = 6
    for i in range(doors):
        x0 = -w / 2 + i * w / doors + 0.015
        x1 = -w / 2 + (i + 1) * w / doors - 0.015
        m.add("Cupboard", box_between((x0, y0 + 0.03, d / 2 - 0.02), (x1, y1 - 0.03, d / 2), faces="+z+x-x+y-y"))
        hx = x1 - 0.06 if i % 2 == 0 else x0 + 0.06
        m.add("Handles", box((0.025, 0.14, 0.025), (hx, y0 + 0.14, d / 2 + 0.012), faces="+z+x-x+y-y"))
    return m


def toy_box():
    """The children's toy chest, 0.9 x 0.5 x 0.5, its lid a little open, a ball and a block on top."""
    m = Model("toy_box")
    m.material("Box", "#f1c40f")
    m.material("Stripe", "#e74c3c")
    m.material("Ball", "#3498db")
    m.material("Block", "#2ecc71")
    m.add("Box", box((0.9, 0.44, 0.5), (0.0, 0.22, 0.0), faces="+x-x+y+z-z"))
    m.add("Stripe", box_between((-0.45, 0.18, 0.25), (0.45, 0.26, 0.255), faces="+z"),
          box_between((-0.45, 0.18, -0.255), (0.45, 0.26, -0.25), faces="-z"))
    m.add("Box", bevel_box((0.94, 0.06, 0.54), 0.015, (0.0, 0.47, 0.0)))
    m.add("Ball", cylinder(0.1, 0.18, 8, (0.22, 0.59, 0.02), top_radius=0.06))
    m.add("Block", box((0.14, 0.14, 0.14), (-0.2, 0.57, -0.05)))
    return m


def coat_stand():
    """The hall's coat stand, 1.8 m high on a round foot, hooks at the top and a coat and a scarf
    on them."""
    m = Model("coat_stand")
    m.material("Wood", "#5d4037")
    m.material("Coat", "#2e4053")
    m.material("Scarf", "#c0392b")
    m.add("Wood", cylinder(0.16, 0.04, 10, (0.0, 0.02, 0.0)), cylinder(0.025, 1.76, 6, (0.0, 0.92, 0.0)),
          cylinder(0.05, 0.06, 6, (0.0, 1.8, 0.0)))
    for dx, dz in ((0.14, 0.0), (-0.14, 0.0), (0.0, 0.14), (0.0, -0.14)):
        m.add("Wood", box((0.03 + abs(dx), 0.03, 0.03 + abs(dz)), (dx / 2, 1.68, dz / 2)))
    m.add("Coat", bevel_box((0.34, 0.8, 0.14), 0.04, (0.0, 1.25, 0.12)))
    m.add("Scarf", box((0.08, 0.6, 0.03), (-0.12, 1.36, -0.1)))
    return m


def shoe_rack():
    """The hall's shoe rack, 1.2 m along Z, 0.5 high and 0.6 deep, open on +X with two shelves of
    shoes."""
    m = Model("shoe_rack")
    m.material("Wood", "#8d6e63")
    m.material("ShoesA", "#2c2c2c")
    m.material("ShoesB", "#c0392b")
    m.material("ShoesC", "#ecf0f1")
    d, h, length = 0.6, 0.5, 1.2
    m.add("Wood", box_between((-d / 2, 0.0, -length / 2), (-d / 2 + 0.02, h, length / 2), faces="+x"))
    for z in (-length / 2, length / 2 - 0.03):
        m.add("Wood", box_between((-d / 2, 0.0, z), (d / 2, h, z + 0.03)))
    for y in (0.05, 0.27, h - 0.03):
        m.add("Wood", box_between((-d / 2, y, -length / 2 + 0.03), (d / 2, y + 0.03, length / 2 - 0.03),
                                  faces="+x+y-y"))
    for shelf, y in enumerate((0.08, 0.3)):
        for i in range(3):
            z = -length / 2 + 0.22 + i * 0.38
            pair = ("ShoesA", "ShoesB", "ShoesC")[(i + shelf) % 3]
            for dz in (-0.06, 0.06):
                m.add(pair, box((0.26, 0.08, 0.09), (0.05, y + 0.04, z + dz), faces="+x-x+y+z-z"))
    return m


def inside_door():
    """An inside door's leaf, hinged at its origin and 1.55 m wide along +Z, 2.2 m high and 0.06
    thick: two sunk panels and a lever handle on each face, the handle 1.0 up and 1.4 along, where
    the leaf's Handle object marks it."""
    m = Model("inside_door")
    m.material("Door", "#9a6b3f")
    m.material("Panel", "#865a33")
    m.material("Handle", "#d4af37")
    w, h, t, z0 = 1.55, 2.2, 0.06, 0.025
    m.add("Door", box_between((-t / 2, 0.0, z0), (t / 2, h, z0 + w)))
    for side in (1.0, -1.0):
        x = side * (t / 2 + 0.004)
        face = "+x" if side > 0 else "-x"
        for y0, y1 in ((0.15, 0.95), (1.1, 2.05)):
            m.add("Panel", box_between((min(0.0, x), y0, z0 + 0.15), (max(0.0, x), y1, z0 + w - 0.15), faces=face))
        # The rose on the face, the lever pointing back towards the hinge.
        m.add("Handle", box((0.02, 0.12, 0.05), (side * (t / 2 + 0.01), 1.0, 1.4), faces=face + "+y-y+z-z"),
              box((0.04, 0.02, 0.02), (side * (t / 2 + 0.03), 1.03, 1.4), faces="+y-y+z-z"),
              box((0.02, 0.025, 0.14), (side * (t / 2 + 0.055), 1.03, 1.35)))
    return m


def school_lockers():
    """A run of ten lockers 6 m long along Z, 1.8 high and 0.6 deep, their doors on +X, each with
    vents at the top and a handle."""
    m = Model("school_lockers")
    m.material("Body", "#2e86c1")
    m.material("Doors", "#3b8fd0")
    m.material("Vents", "#1b4f72")
    m.material("Handles", STEEL)
    length, h, d = 6.0, 1.8, 0.6
    m.add("Body", box_between((-d / 2, 0.0, -length / 2), (d / 2, h, length / 2), faces="+x-x+y+z-z"))
    m.add("Vents", box_between((d / 2, 0.0, -length / 2), (d / 2 + 0.005, 0.1, length / 2), faces="+x+y"))
    lockers = 10
    for i in range(lockers):
        z0 = -length / 2 + i * length / lockers + 0.015
        z1 = -length / 2 + (i + 1) * length / lockers - 0.015
        m.add("Doors", box_between((d / 2, 0.12, z0), (d / 2 + 0.015, h - 0.04, z1), faces="+x+y-y+z-z"))
        for k in range(3):
            y = h - 0.22 - k * 0.05
            m.add("Vents", box_between((d / 2 + 0.015, y, z0 + 0.12), (d / 2 + 0.018, y + 0.02, z1 - 0.12), faces="+x"))
        m.add("Handles", box((0.03, 0.12, 0.03), (d / 2 + 0.03, 1.0, z1 - 0.07), faces="+x+y-y+z-z"))
    return m


def school_bench(length=3.0):
    """A bench without a back, `length` along X, 0.45 high and 0.6 deep: three wooden slats on
    steel frames. The hall's 6 m benches are two of them end to end (one model drawn twice costs
    one draw)."""
    m = Model("school_bench")
    m.material("Seat", "#b8733a")
    m.material("Frame", "#5a6a78")
    for z in (-0.2, 0.0, 0.2):
        m.add("Seat", bevel_box((length, 0.04, 0.17), 0.008, (0.0, 0.43, z)))
    frames = max(2, int(round(length / 1.5)) + 1)
    for i in range(frames):
        x = -length / 2 + 0.15 + i * (length - 0.3) / (frames - 1)
        for z in (-0.24, 0.24):
            m.add("Frame", box((0.05, 0.41, 0.05), (x, 0.205, z), faces="+x-x+z-z"))
        m.add("Frame", box((0.05, 0.04, 0.53), (x, 0.39, 0.0), faces="+x-x+z-z-y"),
              box((0.04, 0.03, 0.48), (x, 0.08, 0.0), faces="+x-x+y+z-z"))
    return m



def canteen_counter():
    """The canteen's serving counter, 10 m along X, 1.08 high to its steel top and 1 m deep, its
    customers' side on +Z: wooden front panels over a kick plate, a rail to slide trays along, a
    glass guard over the dishes on show (x -1.2..2.0) and the till (x -2.5). One model, so the
    counter and its till cost one draw."""
    m = Model("canteen_counter")
    m.material("Wood", "#8e5b3a")
    m.material("Panels", "#a56b45")
    m.material("Plinth", "#3b2a20")
    m.material("Top", "#d9d9d9")
    m.material("Rail", STEEL)
    m.material("Glass", (0.75, 0.88, 0.95, 0.35))
    w, d = 10.0, 1.0
    m.add("Plinth", box_between((-w / 2 + 0.02, 0.0, -d / 2), (w / 2 - 0.02, 0.1, d / 2 - 0.06), faces="+x-x+z-z"))
    m.add("Wood", box_between((-w / 2, 0.1, -d / 2), (w / 2, 1.04, d / 2), faces="+x-x+z-z"))
    panels = 8
    for i in range(panels):
        x0 = -w / 2 + i * w / panels + 0.08
        x1 = -w / 2 + (i + 1) * w / panels - 0.08
        m.add("Panels", box_between((x0, 0.2, d / 2), (x1, 0.85, d / 2 + 0.01), faces="+z+x-x+y-y"))
    m.add("Top", box_between((-w / 2 - 0.1, 1.04, -d / 2 - 0.05), (w / 2 + 0.1, 1.08, d / 2 + 0.05)))
    # The tray slide: three bars on brackets along the customers' side.
    for z in (0.6, 0.68, 0.76):
        m.add("Rail", box((w, 0.025, 0.03), (0.0, 0.93, z), faces="+y-y+z-z"))
    for i in range(5):
        x = -w / 2 + 0.3 + i * (w - 0.6) / 4
        m.add("Rail", box((0.03, 0.03, 0.3), (x, 0.905, 0.64), faces="+x-x+y-y+z"))
    gx0, gx1 = -1.2, 2.0
    for x in (gx0, gx1):
        m.add("Rail", box((0.03, 0.45, 0.03), (x, 1.305, 0.3)))
    m.add("Rail", box((gx1 - gx0, 0.02, 0.03), (0.5 * (gx0 + gx1), 1.53, 0.3)))
    m.add("Glass", box_between((gx0, 1.12, 0.29), (gx1, 1.52, 0.31)),
          box_between((gx0, 1.52, -0.15), (gx1, 1.54, 0.29)))
    # The till stands on the counter 2.5 m along, its customer's side with the counter's.
    m.add_model(till(), translation(-2.5, 1.08, 0.1))
    return m


def till():
    """The canteen's till, part of canteen_counter: a cash drawer, the keys and the screen turned
    to the cook on -Z, a small display for the customer on +Z and a receipt printer."""
    m = Model("till")
    m.material("Casing", "#444a50")
    m.material("Drawer", "#5d6670")
    m.material("Keys", "#d5dbe0")
    m.material("Screen", "#7fd0ff")
    m.material("Paper", "#fbfbf8")
    m.add("Casing", bevel_box((0.46, 0.11, 0.42), 0.015, (0.0, 0.055, 0.0)))
    m.add("Drawer", box_between((-0.2, 0.02, 0.21), (0.2, 0.09, 0.215), faces="+z"))
    # The sloping key block on the cook's side.
    keys = Mesh()
    keys.polygon([(-0.2, 0.2, -0.01), (0.2, 0.2, -0.01), (0.2, 0.14, -0.2), (-0.2, 0.14, -0.2)])
    m.add("Casing", box_between((-0.21, 0.11, -0.21), (0.21, 0.14, 0.0), faces="-z+x-x"),
          box_between((-0.21, 0.11, -0.02), (0.21, 0.2, 0.0), faces="+z+x-x+y"))
    m.add("Keys", keys.translated(0.0, 0.003, 0.0))
    # The screen on its post, the customer's display on its back.
    m.add("Casing", box((0.04, 0.16, 0.04), (0.0, 0.19, 0.1), faces="+x-x+z-z"),
          bevel_box((0.36, 0.24, 0.04), 0.01, (0.0, 0.38, 0.1)))
    m.add("Screen", box_between((-0.16, 0.28, 0.075), (0.16, 0.48, 0.08), faces="-z"),
          box_between((-0.1, 0.33, 0.12), (0.1, 0.41, 0.125), faces="+z"))
    m.add("Casing", box((0.12, 0.08, 0.14), (0.16, 0.15, 0.08)))
    m.add("Paper", box_between((0.12, 0.19, 0.04), (0.2, 0.24, 0.042), faces="+z-z+x-x+y"))
    return m


MODELS = {
    "bed_single": bed_single,
    "bed_double": bed_double,
    "sofa": sofa,
    "dining_table": dining_table,
    "coffee_table": coffee_table,
    "chair": chair,
    "kitchen_counter": kitchen_counter,
    "kitchen_counter_short": kitchen_counter_short,
    "kitchen_worktop": kitchen_worktop,
    "kitchen_cooker": kitchen_cooker,
    "kitchen_sink": kitchen_sink,
    "fridge": fridge,
    "fridge_door": fridge_door,
    "bath": bath,
    "wash_basin": wash_basin,
    "wardrobe": wardrobe,
    "desk": desk,
    "dresser": dresser,
    "night_stand": night_stand,
    "toilet": toilet,
    "bookshelf": bookshelf,
    "school_desk": school_desk,
    "pupil_desk": pupil_desk,
    "teacher_desk": teacher_desk,
    "whiteboard": whiteboard,
    "canteen_table": canteen_table,
    "lamp_table": lamp_table,
    "tv_stand": tv_stand,
    "rug_living": rug_living,
    "rug_children": rug_children,
    "rug_bedroom": rug_bedroom,
    "rug_runner": rug_runner,
    "wall_cupboards": wall_cupboards,
    "toy_box": toy_box,
    "coat_stand": coat_stand,
    "shoe_rack": shoe_rack,
    "inside_door": inside_door,
    "school_lockers": school_lockers,
    "school_bench": school_bench,
    "canteen_counter": canteen_counter,
}


def generate(out):
    for name, make in MODELS.items():
        out.model(name, to_document(make()))
