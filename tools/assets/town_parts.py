"""Pieces the town's buildings share: walls with framed windows, door frames, flat roofs with a
parapet, and sign lettering made of little squares."""
import png
from meshes import Mesh, Random, box_between, compose, rotation_y, scaling, transform_point, translation


def wall_run(model, start, end, height, thickness, windows=(), materials=None, base=0.0, plinth=None, inner=None):
    """An upright wall from `start` to `end` ((x, z) points on one axis line) with windows on both
    faces. `windows` holds (distance along the wall to the window's middle, width, sill height,
    top height). The wall is solid (its collider is too): a window is a proud frame round a pane on
    each face, read from outside as glass and from inside the same.

    `materials` maps "wall", "frame", "glass" (and "plinth" when `plinth` gives a height) to the
    model's material names. `inner` names a material for the face turned towards the model's
    origin, the middle of the building: its rooms' walls, painted or plastered."""
    mats = {"wall": "Wall", "frame": "Frame", "glass": "Glass", "plinth": "Plinth"}
    mats.update(materials or {})
    (x0, z0), (x1, z1) = start, end
    along_x = abs(x1 - x0) >= abs(z1 - z0)
    length = abs(x1 - x0) if along_x else abs(z1 - z0)
    # Build along +X from 0 to length, centred on z = 0, then place.
    if along_x:
        origin = (min(x0, x1), 0.0, z0)
        place = translation(*origin)
    else:
        origin = (x0, 0.0, max(z0, z1))
        # +X of the local run points along -Z... turn it to run towards +Z from the lower end.
        place = compose(translation(x0, 0.0, min(z0, z1)), rotation_y(-90))
    t = thickness / 2.0
    if inner is None:
        local_wall = box_between((0.0, base, -t), (length, height, t), faces="+x-x+y+z-z")
        model.add(mats["wall"], local_wall.transformed(place))
    else:
        sides = [transform_point(place, (length / 2.0, 0.0, side * t)) for side in (1.0, -1.0)]
        inside = "+z" if sides[0][0]**2 + sides[0][2]**2 < sides[1][0]**2 + sides[1][2]**2 else "-z"
        outside = "-z" if inside == "+z" else "+z"
        model.add(mats["wall"], box_between((0.0, base, -t), (length, height, t), faces="+x-x+y" + outside).transformed(place))
        model.add(inner, box_between((0.0, base, -t), (length, height, t), faces=inside).transformed(place))
    if plinth:
        model.add(mats["plinth"], box_between((-0.02, base, -t - 0.03), (length + 0.02, plinth, t + 0.03),
                                              faces="+x-x+y+z-z").transformed(place))
    for middle, width, sill, top in windows:
        for side in (1.0, -1.0):
            model.add(mats["frame"], window_frame(middle, width, sill, top, t, side).transformed(place))
            model.add(mats["glass"], window_pane(middle, width, sill, top, t, side).transformed(place))


def window_frame(middle, width, sill, top, half_thickness, side, bar=0.09, depth=0.07):
    """A frame round the window, a cross of glazing bars and a sill ledge, proud of the face at
    z = side * half_thickness; only the faces that can be seen from that side, so a window costs
    a couple of dozen triangles."""
    m = Mesh()
    x0, x1 = middle - width / 2.0, middle + width / 2.0
    z_in = side * half_thickness
    z_out = side * (half_thickness + depth)
    lo_z, hi_z = min(z_in, z_out), max(z_in, z_out)
    front = "+z" if side > 0 else "-z"
    # The four bars' fronts, and their outer edges where they stand off the wall.
    m.append(box_between((x0 - bar, top, lo_z), (x1 + bar, top + bar, hi_z), faces=front + "+y"))
    m.append(box_between((x0 - bar, sill, lo_z), (x0, top, hi_z), faces=front + "-x"))
    m.append(box_between((x1, sill, lo_z), (x1 + bar, top, hi_z), faces=front + "+x"))
    # The sill sticks out further, a ledge under the window.
    z_sill = side * (half_thickness + depth + 0.06)
    m.append(box_between((x0 - bar - 0.05, sill - bar, min(z_in, z_sill)), (x1 + bar + 0.05, sill, max(z_in, z_sill)),
                         faces=front + "+y-y"))
    # Glazing bars, thinner and a little less proud: their fronts only.
    thin = bar * 0.45
    z_bar = side * (half_thickness + depth * 0.6)
    lb, hb = min(z_in, z_bar), max(z_in, z_bar)
    mid_x = (x0 + x1) / 2.0
    m.append(box_between((mid_x - thin / 2.0, sill, lb), (mid_x + thin / 2.0, top, hb), faces=front))
    mid_y = sill + (top - sill) * 0.55
    m.append(box_between((x0, mid_y - thin / 2.0, lb), (x1, mid_y + thin / 2.0, hb), faces=front))
    return m


def window_pane(middle, width, sill, top, half_thickness, side):
    x0, x1 = middle - width / 2.0, middle + width / 2.0
    z = side * (half_thickness + 0.012)
    m = Mesh()
    pts = [(x0, sill, z), (x1, sill, z), (x1, top, z), (x0, top, z)]
    if side < 0:
        pts = [pts[1], pts[0], pts[3], pts[2]]
    m.polygon(pts)
    return m


def door_frame(width, height, wall_thickness, post=0.16, proud=0.06):
    """Posts and a lintel round an opening centred on x = 0 in a wall along X, deep enough to
    stand proud of both faces."""
    t = wall_thickness / 2.0 + proud
    w = width / 2.0
    m = Mesh()
    m.append(box_between((-w - post, 0.0, -t), (-w, height + post, t), faces="+x-x+y+z-z"))
    m.append(box_between((w, 0.0, -t), (w + post, height + post, t), faces="+x-x+y+z-z"))
    m.append(box_between((-w, height, -t), (w, height + post, t)))
    return m


def flat_roof(model, x0, z0, x1, z1, y, parapet, thickness=0.25, roof="Roof", coping="Coping"):
    """A flat roof slab over the rectangle at height y, edged by a low parapet wall."""
    model.add(roof, box_between((x0, y, z0), (x1, y + thickness, z1), faces="+x-x+y-y+z-z"))
    p = 0.3
    top = y + thickness + parapet
    model.add(coping, box_between((x0 - 0.05, y, z0 - 0.05), (x1 + 0.05, top, z0 + p)),
              box_between((x0 - 0.05, y, z1 - p), (x1 + 0.05, top, z1 + 0.05)),
              box_between((x0 - 0.05, y, z0 + p), (x0 + p, top, z1 - p), faces="+x-x+y"),
              box_between((x1 - p, y, z0 + p), (x1 + 0.05, top, z1 - p), faces="+x-x+y"))


# A 5 x 7 block font for the signs, only the letters the town writes.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    " ": ["00000"] * 7,
}


def lettering(text, letter_height, z, center_x=0.0, base_y=0.0):
    """Text facing +Z in the plane z, centred on center_x, standing on base_y: one quad per run of
    lit cells in a row, so a word costs a few dozen triangles. The scenes' axes are left-handed
    (+X is the right of something facing +Z), so text read from in front runs towards -X."""
    cell = letter_height / 7.0
    advance = 6 * cell
    width = len(text) * advance - cell
    left = center_x - width / 2.0
    m = Mesh()
    for i, ch in enumerate(text):
        rows = GLYPHS[ch]
        for r, row in enumerate(rows):
            y1 = base_y + (7 - r) * cell
            y0 = y1 - cell
            c = 0
            while c < 5:
                if row[c] != "1":
                    c += 1
                    continue
                start = c
                while c < 5 and row[c] == "1":
                    c += 1
                x0 = left + i * advance + start * cell
                x1 = left + i * advance + c * cell
                m.polygon([(x0, y0, z), (x1, y0, z), (x1, y1, z), (x0, y1, z)])
    return m.transformed(compose(translation(center_x, 0.0, 0.0), scaling(-1.0, 1.0, 1.0),
                                 translation(-center_x, 0.0, 0.0)))


def _texture(size, paint):
    rgba = bytearray()
    for y in range(size):
        for x in range(size):
            rgba += bytes(int(max(0.0, min(1.0, c)) * 255 + 0.5) for c in paint(x, y)) + b"\xff"
    return png.encode(size, size, bytes(rgba))


def inside_texture(name):
    """One of the inside walls' tiles of tools/assets/textures.py ("plaster", "painted_block"),
    for a model to embed."""
    import textures
    return (name, png.encode(textures.SIZE, textures.SIZE, textures.image(textures.TEXTURES[name])))


def brick_texture():
    """Eight courses of bricks to the metre, every other one set half a brick over, in warm reds
    that vary brick by brick, with pale mortar."""
    size, course, brick = 128, 16, 32
    rnd = Random(11)
    shades = [rnd.uniform(-0.07, 0.07) for _ in range(64)]

    def paint(x, y):
        row = y // course
        shift = (brick // 2) * (row % 2)
        col = ((x + shift) % size) // brick
        if y % course < 2 or (x + shift) % brick < 2:
            return (0.83, 0.8, 0.74)
        d = shades[(row * 4 + col) % 64]
        grain = ((x * 13 + y * 7) % 5) * 0.006
        return (0.72 + d + grain, 0.4 + d * 0.7 + grain, 0.3 + d * 0.5)

    return ("brick", _texture(size, paint))


def roof_tile_texture():
    """Five rows of clay tiles to the metre, each row's lower edge in shadow."""
    size, row_h, tile = 64, 13, 16
    rnd = Random(5)
    shades = [rnd.uniform(-0.05, 0.05) for _ in range(64)]

    def paint(x, y):
        row = y // row_h
        shift = (tile // 2) * (row % 2)
        col = ((x + shift) % size) // tile
        d = shades[(row * 4 + col) % 64]
        edge = y % row_h
        shadow = 0.72 if edge >= row_h - 2 else 1.0
        joint = 0.85 if (x + shift) % tile == 0 else 1.0
        f = shadow * joint
        return ((0.74 + d) * f, (0.36 + d * 0.6) * f, (0.26 + d * 0.4) * f)

    return ("roof_tiles", _texture(size, paint))
