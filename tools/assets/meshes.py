"""Low-poly mesh building for the town's generators: primitives, transforms and models made of
parts that each wear one material.

A `Mesh` is an indexed triangle list (positions, normals, texture coordinates), counter-clockwise
seen from outside, Y up, metres. Primitives are flat-shaded except the round sides of cylinders
and cones and of spheres, whose normals are smooth so round things read as round under simple
lighting. Texture coordinates run in metres over each face's plane (times `uv_scale`), so a
repeating texture keeps its size whatever the part's size.

A `Model` keeps one mesh per material name, in the order materials were first used, so the same
calls always give the same file:

    m = Model()
    m.material("Wall", "#efe6d2")
    m.add("Wall", box((10, 3, 0.3), (0, 1.5, 0)))
    m.add("Roof", roof_prism(10, 6, 2).translated(0, 3, 0))

Everything here is plain Python and deterministic: no sets, no dictionaries iterated out of
insertion order, no randomness but `Random`, a small seeded generator of our own.
"""
import math

# ----------------------------------------------------------------------------------------------
# 4x4 matrices as row-major tuples of 16 floats; points are columns (M * p).


def identity():
    return (1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0)


def mat_mul(a, b):
    return tuple(sum(a[r * 4 + k] * b[k * 4 + c] for k in range(4)) for r in range(4) for c in range(4))


def translation(x, y, z):
    return (1.0, 0.0, 0.0, x, 0.0, 1.0, 0.0, y, 0.0, 0.0, 1.0, z, 0.0, 0.0, 0.0, 1.0)


def scaling(x, y=None, z=None):
    y = x if y is None else y
    z = x if z is None else z
    return (x, 0.0, 0.0, 0.0, 0.0, y, 0.0, 0.0, 0.0, 0.0, z, 0.0, 0.0, 0.0, 0.0, 1.0)


def rotation_x(degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return (1.0, 0.0, 0.0, 0.0, 0.0, c, -s, 0.0, 0.0, s, c, 0.0, 0.0, 0.0, 0.0, 1.0)


def rotation_y(degrees):
    """Turns +Z towards +X for a positive angle, as a scene's yaw does."""
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return (c, 0.0, s, 0.0, 0.0, 1.0, 0.0, 0.0, -s, 0.0, c, 0.0, 0.0, 0.0, 0.0, 1.0)


def rotation_z(degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return (c, -s, 0.0, 0.0, s, c, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0)


def compose(*matrices):
    """compose(A, B, C) applies C first, then B, then A (as A * B * C)."""
    out = identity()
    for m in matrices:
        out = mat_mul(out, m)
    return out


def transform_point(m, p):
    x, y, z = p
    return (m[0] * x + m[1] * y + m[2] * z + m[3], m[4] * x + m[5] * y + m[6] * z + m[7],
            m[8] * x + m[9] * y + m[10] * z + m[11])


def _normal_matrix(m):
    """Inverse transpose of the upper 3x3, so normals stay square to scaled faces."""
    a, b, c, d, e, f, g, h, i = m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]
    det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
    if abs(det) < 1e-12:
        raise ValueError("a transform that flattens a mesh has no normals")
    # Cofactors, which are the inverse transposed times the determinant.
    return ((e * i - f * h) / det, -(d * i - f * g) / det, (d * h - e * g) / det,
            -(b * i - c * h) / det, (a * i - c * g) / det, -(a * h - b * g) / det,
            (b * f - c * e) / det, -(a * f - c * d) / det, (a * e - b * d) / det)


def _normalised(v):
    length = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    if length < 1e-12:
        return (0.0, 1.0, 0.0)
    return (v[0] / length, v[1] / length, v[2] / length)


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


# ----------------------------------------------------------------------------------------------


class Mesh:
    """Indexed triangles with a normal and a texture coordinate per vertex."""

    def __init__(self):
        self.positions = []
        self.normals = []
        self.uvs = []
        self.indices = []

    def vertex(self, position, normal, uv=(0.0, 0.0)):
        self.positions.append(tuple(float(c) for c in position))
        self.normals.append(_normalised(normal))
        self.uvs.append((float(uv[0]), float(uv[1])))
        return len(self.positions) - 1

    def triangle(self, a, b, c):
        self.indices.extend((a, b, c))

    def polygon(self, points, uv_scale=1.0, normal=None):
        """A flat convex or concave polygon (counter-clockwise seen from its front), one normal,
        texture coordinates over its own plane."""
        if normal is None:
            normal = polygon_normal(points)
        u_axis, v_axis = _plane_axes(normal)
        base = len(self.positions)
        for p in points:
            self.vertex(p, normal, (_dot(p, u_axis) * uv_scale, _dot(p, v_axis) * uv_scale))
        for a, b, c in triangulate(points, normal):
            self.triangle(base + a, base + b, base + c)
        return self

    def quad(self, a, b, c, d, uv_scale=1.0):
        """Four corners counter-clockwise seen from the front."""
        return self.polygon([a, b, c, d], uv_scale)

    def append(self, other):
        base = len(self.positions)
        self.positions.extend(other.positions)
        self.normals.extend(other.normals)
        self.uvs.extend(other.uvs)
        self.indices.extend(i + base for i in other.indices)
        return self

    def transformed(self, m):
        out = Mesh()
        nm = _normal_matrix(m)
        out.positions = [transform_point(m, p) for p in self.positions]
        out.normals = [
            _normalised((nm[0] * n[0] + nm[1] * n[1] + nm[2] * n[2], nm[3] * n[0] + nm[4] * n[1] + nm[5] * n[2],
                         nm[6] * n[0] + nm[7] * n[1] + nm[8] * n[2])) for n in self.normals
        ]
        out.uvs = list(self.uvs)
        det = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) + m[2] * (
            m[4] * m[9] - m[5] * m[8])
        if det < 0:
            # A mirror turns the winding inside out: put it back so fronts stay outside.
            for i in range(0, len(self.indices), 3):
                a, b, c = self.indices[i:i + 3]
                out.indices.extend((a, c, b))
        else:
            out.indices = list(self.indices)
        return out

    def translated(self, x, y, z):
        return self.transformed(translation(x, y, z))

    def rotated_y(self, degrees):
        return self.transformed(rotation_y(degrees))

    def triangle_count(self):
        return len(self.indices) // 3

    def bounds(self):
        if not self.positions:
            return (0.0, 0.0, 0.0), (0.0, 0.0, 0.0)
        lo = tuple(min(p[i] for p in self.positions) for i in range(3))
        hi = tuple(max(p[i] for p in self.positions) for i in range(3))
        return lo, hi


def merged(*meshes):
    out = Mesh()
    for m in meshes:
        out.append(m)
    return out


def polygon_normal(points):
    """Newell's normal of a polygon, pointing to the side it winds counter-clockwise."""
    nx = ny = nz = 0.0
    for i, p in enumerate(points):
        q = points[(i + 1) % len(points)]
        nx += (p[1] - q[1]) * (p[2] + q[2])
        ny += (p[2] - q[2]) * (p[0] + q[0])
        nz += (p[0] - q[0]) * (p[1] + q[1])
    return _normalised((nx, ny, nz))


def _plane_axes(normal):
    """Two axes across a face for its texture: horizontal u, and v up the face (or along -Z on
    flat floors and roofs), so bricks stand upright and roof tiles run along the eaves."""
    n = _normalised(normal)
    if abs(n[1]) > 0.999:
        u = (1.0, 0.0, 0.0)
    else:
        u = _normalised(_cross((0.0, 1.0, 0.0), n))
    v = _cross(n, u)
    return u, v


def triangulate(points, normal):
    """Ear clipping: triangles (index triples) of a simple polygon given counter-clockwise about
    `normal`. Convex polygons come out as a fan from the first point."""
    n = len(points)
    if n < 3:
        return []
    u, v = _plane_axes(normal)
    flat = [(_dot(p, u), _dot(p, v)) for p in points]

    def cross2(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    # The plane's axes wind counter-clockwise about the normal when u x v points along it.
    sign = 1.0 if _dot(_cross(u, v), normal) > 0 else -1.0
    convex = all(sign * cross2(flat[i], flat[(i + 1) % n], flat[(i + 2) % n]) >= -1e-9 for i in range(n))
    if convex:
        return [(0, i, i + 1) for i in range(1, n - 1)]
    left = list(range(n))
    out = []
    guard = 0
    while len(left) > 3 and guard < 10000:
        guard += 1
        for k in range(len(left)):
            ia, ib, ic = left[k - 1], left[k], left[(k + 1) % len(left)]
            a, b, c = flat[ia], flat[ib], flat[ic]
            if sign * cross2(a, b, c) <= 1e-12:
                continue
            inside = False
            for j in left:
                if j in (ia, ib, ic):
                    continue
                p = flat[j]
                if (sign * cross2(a, b, p) >= 0 and sign * cross2(b, c, p) >= 0 and sign * cross2(c, a, p) >= 0):
                    inside = True
                    break
            if not inside:
                out.append((ia, ib, ic))
                del left[k]
                break
        else:
            raise ValueError("polygon cannot be triangulated (it crosses itself)")
    out.append(tuple(left))
    return out


# ----------------------------------------------------------------------------------------------
# Primitives. Sizes are full extents; `center` is the middle of the part.


def box(size, center=(0.0, 0.0, 0.0), uv_scale=1.0, faces="+x-x+y-y+z-z"):
    """An axis-aligned box; `faces` lists the sides to keep (a wall standing on the floor needs no
    bottom)."""
    sx, sy, sz = size[0] / 2.0, size[1] / 2.0, size[2] / 2.0
    cx, cy, cz = center
    x0, x1, y0, y1, z0, z1 = cx - sx, cx + sx, cy - sy, cy + sy, cz - sz, cz + sz
    m = Mesh()
    sides = {
        "+x": [(x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1)],
        "-x": [(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)],
        "+y": [(x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0)],
        "-y": [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)],
        "+z": [(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)],
        "-z": [(x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0)],
    }
    for key in ("+x", "-x", "+y", "-y", "+z", "-z"):
        if key in faces:
            m.polygon(sides[key], uv_scale)
    return m


def box_between(lo, hi, uv_scale=1.0, faces="+x-x+y-y+z-z"):
    size = (hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2])
    center = ((hi[0] + lo[0]) / 2.0, (hi[1] + lo[1]) / 2.0, (hi[2] + lo[2]) / 2.0)
    return box(size, center, uv_scale, faces)


def bevel_box(size, bevel, center=(0.0, 0.0, 0.0), uv_scale=1.0):
    """A box with its edges and corners cut at 45 degrees by `bevel`: 26 faces, so furniture and
    car bodies catch the light on their edges."""
    b = min(bevel, size[0] / 2.0 - 1e-4, size[1] / 2.0 - 1e-4, size[2] / 2.0 - 1e-4)
    hx, hy, hz = size[0] / 2.0, size[1] / 2.0, size[2] / 2.0
    cx, cy, cz = center
    m = Mesh()

    def pt(sx, sy, sz, inset_axis):
        # A corner point of the face group: full extent on one axis, inset on the others.
        p = [sx * (hx - (b if inset_axis[0] else 0)), sy * (hy - (b if inset_axis[1] else 0)),
             sz * (hz - (b if inset_axis[2] else 0))]
        return (cx + p[0], cy + p[1], cz + p[2])

    # The six main faces, each inset by the bevel on its two other axes.
    for axis in range(3):
        for s in (1, -1):
            corners = []
            for a, c in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                v = [0, 0, 0]
                v[axis] = s
                others = [i for i in range(3) if i != axis]
                v[others[0]], v[others[1]] = a, c
                inset = [i != axis for i in range(3)]
                corners.append(pt(v[0], v[1], v[2], inset))
            _add_outward(m, corners, (cx, cy, cz), uv_scale)
    # The twelve edge strips.
    for axis in range(3):
        others = [i for i in range(3) if i != axis]
        for sa in (1, -1):
            for sb in (1, -1):
                quad = []
                for along in (-1, 1):
                    for which in (0, 1):
                        v = [0, 0, 0]
                        v[axis] = along
                        v[others[0]], v[others[1]] = sa, sb
                        inset = [True, True, True]
                        inset[others[which]] = False
                        # the point on the face normal to others[which]
                        quad.append(pt(v[0], v[1], v[2], inset))
                _add_outward(m, [quad[0], quad[1], quad[3], quad[2]], (cx, cy, cz), uv_scale)
    # The eight corner triangles.
    for sx in (1, -1):
        for sy in (1, -1):
            for sz in (1, -1):
                tri = [
                    pt(sx, sy, sz, (False, True, True)),
                    pt(sx, sy, sz, (True, False, True)),
                    pt(sx, sy, sz, (True, True, False)),
                ]
                _add_outward(m, tri, (cx, cy, cz), uv_scale)
    return m


def _add_outward(m, points, inside, uv_scale):
    """A convex face wound so that its front looks away from a point inside the solid."""
    n = polygon_normal(points)
    mid = tuple(sum(p[i] for p in points) / len(points) for i in range(3))
    if _dot(n, _sub(mid, inside)) < 0:
        points = list(reversed(points))
    m.polygon(points, uv_scale)


def cylinder(radius, height, segments=12, center=(0.0, 0.0, 0.0), caps=True, top_radius=None, uv_scale=1.0,
             smooth=True):
    """Upright (along Y). `top_radius` makes a cut cone; 0 makes a cone."""
    top = radius if top_radius is None else top_radius
    cx, cy, cz = center
    y0, y1 = cy - height / 2.0, cy + height / 2.0
    m = Mesh()
    slope = (radius - top) / height if height else 0.0
    ring = [(math.cos(2 * math.pi * i / segments), math.sin(2 * math.pi * i / segments)) for i in range(segments)]
    circumference = 2 * math.pi * max(radius, top)
    for i in range(segments):
        (c0, s0), (c1, s1) = ring[i], ring[(i + 1) % segments]
        # Counter-clockwise seen from outside when going from +X towards -Z... use angle -> (x=c, z=-s).
        a0 = (cx + radius * c0, y0, cz - radius * s0)
        a1 = (cx + radius * c1, y0, cz - radius * s1)
        b0 = (cx + top * c0, y1, cz - top * s0)
        b1 = (cx + top * c1, y1, cz - top * s1)
        u0 = circumference * i / segments * uv_scale
        u1 = circumference * (i + 1) / segments * uv_scale
        if smooth:
            n0, n1 = (c0, slope, -s0), (c1, slope, -s1)
        else:
            cm, sm = math.cos(2 * math.pi * (i + 0.5) / segments), math.sin(2 * math.pi * (i + 0.5) / segments)
            n0 = n1 = (cm, slope, -sm)
        ia = m.vertex(a0, n0, (u0, y0 * uv_scale))
        ib = m.vertex(a1, n1, (u1, y0 * uv_scale))
        ic = m.vertex(b1, n1, (u1, y1 * uv_scale))
        idx = m.vertex(b0, n0, (u0, y1 * uv_scale))
        m.triangle(ia, ib, ic)
        if top > 1e-9:
            m.triangle(ia, ic, idx)
    if caps:
        if top > 1e-9:
            m.polygon([(cx + top * c, y1, cz - top * s) for c, s in ring], uv_scale, normal=(0.0, 1.0, 0.0))
        if radius > 1e-9:
            m.polygon([(cx + radius * c, y0, cz - radius * s) for c, s in reversed(ring)], uv_scale,
                      normal=(0.0, -1.0, 0.0))
    return m


def beam(start, end, width, depth=None):
    """A square bar from `start` to `end` (pillars, rails, struts): `width` across, `depth` the
    other way (the same by default)."""
    depth = width if depth is None else depth
    d = _sub(end, start)
    length = math.sqrt(_dot(d, d))
    if length < 1e-9:
        return Mesh()
    y_axis = (d[0] / length, d[1] / length, d[2] / length)
    helper = (0.0, 0.0, 1.0) if abs(y_axis[2]) < 0.9 else (1.0, 0.0, 0.0)
    x_axis = _normalised(_cross(y_axis, helper))
    z_axis = _cross(x_axis, y_axis)
    mid = tuple((start[i] + end[i]) / 2.0 for i in range(3))
    m = (x_axis[0], y_axis[0], z_axis[0], mid[0], x_axis[1], y_axis[1], z_axis[1], mid[1], x_axis[2], y_axis[2],
         z_axis[2], mid[2], 0.0, 0.0, 0.0, 1.0)
    return box((width, length, depth)).transformed(m)


def cone(radius, height, segments=10, base_center=(0.0, 0.0, 0.0)):
    cx, cy, cz = base_center
    return cylinder(radius, height, segments, (cx, cy + height / 2.0, cz), top_radius=0.0)


def cylinder_along_x(radius, width, segments=12, center=(0.0, 0.0, 0.0), smooth=True):
    """A disc-like cylinder lying along X (wheels, logs)."""
    return cylinder(radius, width, segments, smooth=smooth).transformed(
        compose(translation(*center), rotation_z(-90)))


def cylinder_along_z(radius, length, segments=12, center=(0.0, 0.0, 0.0), smooth=True):
    return cylinder(radius, length, segments, smooth=smooth).transformed(
        compose(translation(*center), rotation_x(90)))


def sphere(radius, center=(0.0, 0.0, 0.0), rings=5, segments=8, squash=1.0):
    """A low UV sphere (tree crowns, bushes, lamp globes); `squash` scales its height."""
    cx, cy, cz = center
    m = Mesh()
    pts = []
    for r in range(rings + 1):
        phi = math.pi * r / rings
        row = []
        for s in range(segments):
            th = 2 * math.pi * s / segments
            n = (math.sin(phi) * math.cos(th), math.cos(phi), -math.sin(phi) * math.sin(th))
            p = (cx + radius * n[0], cy + radius * squash * n[1], cz + radius * n[2])
            row.append(m.vertex(p, (n[0], n[1] / max(squash, 1e-3), n[2]), (s / segments, r / rings)))
        pts.append(row)
    for r in range(rings):
        for s in range(segments):
            a, b = pts[r][s], pts[r][(s + 1) % segments]
            c, d = pts[r + 1][(s + 1) % segments], pts[r + 1][s]
            if r > 0:
                m.triangle(a, d, b)
            if r < rings - 1:
                m.triangle(b, d, c)
    return m


def roof_prism(width, depth, height, overhang=0.0, ridge_along_x=True, hip=0.0):
    """A pitched roof standing on y = 0 over a width x depth footprint centred on the origin:
    two slopes meeting at a ridge `height` above the eaves. With `hip` > 0 the ridge is that much
    shorter at each end and the ends slope too (a hipped roof); otherwise the ends are upright
    gables. The underside is left open (seen only from inside, where it is culled)."""
    w, d = width / 2.0 + overhang, depth / 2.0 + overhang
    if not ridge_along_x:
        return roof_prism(depth, width, height, overhang, True, hip).rotated_y(90)
    m = Mesh()
    r = max(0.0, min(hip, w - 1e-3))
    ridge0, ridge1 = (-w + r, height, 0.0), (w - r, height, 0.0)
    ne, nw, se, sw = (w, 0.0, -d), (-w, 0.0, -d), (w, 0.0, d), (-w, 0.0, d)
    m.polygon([sw, se, ridge1, ridge0])  # the south slope, facing +Z
    m.polygon([ne, nw, ridge0, ridge1])  # the north slope
    m.polygon([se, ne, ridge1])  # the east end
    m.polygon([nw, sw, ridge0])  # the west end
    return m


def gable_wall(width, height, thickness, center_z=0.0):
    """The upright triangle closing a gable roof's end, along X, `thickness` deep."""
    w = width / 2.0
    t = thickness / 2.0
    m = Mesh()
    m.polygon([(-w, 0.0, center_z + t), (w, 0.0, center_z + t), (0.0, height, center_z + t)])
    m.polygon([(w, 0.0, center_z - t), (-w, 0.0, center_z - t), (0.0, height, center_z - t)])
    return m


def extrude(outline, height, base_y=0.0, caps=True, uv_scale=1.0):
    """A prism standing on `base_y`: `outline` is a list of (x, z) points counter-clockwise seen
    from above (from +Y)."""
    m = Mesh()
    n = len(outline)
    # Seen from above with x right and z down the page, counter-clockwise means the signed area of
    # (x, -z) is positive.
    area = sum(outline[i][0] * -outline[(i + 1) % n][1] - outline[(i + 1) % n][0] * -outline[i][1] for i in range(n))
    pts = outline if area > 0 else list(reversed(outline))
    top = base_y + height
    for i in range(n):
        (x0, z0), (x1, z1) = pts[i], pts[(i + 1) % n]
        m.polygon([(x0, base_y, z0), (x1, base_y, z1), (x1, top, z1), (x0, top, z0)], uv_scale)
    if caps:
        m.polygon([(x, top, z) for x, z in pts], uv_scale, normal=(0.0, 1.0, 0.0))
        m.polygon([(x, base_y, z) for x, z in reversed(pts)], uv_scale, normal=(0.0, -1.0, 0.0))
    return m


def flat_quad(lo, hi, y):
    """A horizontal rectangle facing up, from (x0, z0) to (x1, z1) (road paint, rugs)."""
    x0, z0 = lo
    x1, z1 = hi
    return Mesh().polygon([(x0, y, z1), (x1, y, z1), (x1, y, z0), (x0, y, z0)])


def strip_along(points, width, y, closed=False):
    """A flat band `width` wide along a path of (x, z) points, facing up (paths, kerbs seen from
    above)."""
    m = Mesh()
    count = len(points)
    segs = count if closed else count - 1
    for i in range(segs):
        (x0, z0), (x1, z1) = points[i], points[(i + 1) % count]
        dx, dz = x1 - x0, z1 - z0
        length = math.hypot(dx, dz)
        if length < 1e-9:
            continue
        # The band's left side, seen walking from p0 to p1 on the ground (y up): (dz, -dx).
        ox, oz = dz / length * width / 2.0, -dx / length * width / 2.0
        quad = [(x0 + ox, y, z0 + oz), (x0 - ox, y, z0 - oz), (x1 - ox, y, z1 - oz), (x1 + ox, y, z1 + oz)]
        if polygon_normal(quad)[1] < 0:
            quad.reverse()
        m.polygon(quad)
    return m


# ----------------------------------------------------------------------------------------------


class Model:
    """Parts grouped by material, in the order the materials appear. Each material is a base
    colour (and optionally a texture name the writer embeds)."""

    def __init__(self, name=""):
        self.name = name
        self.meshes = {}
        self.order = []
        self.materials = {}

    def material(self, name, color, texture=None):
        """Declares a material; `color` is "#rrggbb", "#rrggbbaa" or an (r, g, b[, a]) tuple 0..1."""
        self.materials[name] = (parse_color(color), texture)
        if name not in self.meshes:
            self.meshes[name] = Mesh()
            self.order.append(name)
        return self

    def add(self, material, *parts):
        if material not in self.materials:
            raise KeyError("material %r is used before it is declared" % material)
        for part in parts:
            self.meshes[material].append(part)
        return self

    def add_model(self, other, matrix=None):
        """Another model's parts, moved by `matrix`, under their own materials."""
        for name in other.order:
            color, texture = other.materials[name]
            if name not in self.materials:
                self.material(name, color, texture)
            mesh = other.meshes[name] if matrix is None else other.meshes[name].transformed(matrix)
            self.meshes[name].append(mesh)
        return self

    def parts(self):
        """(material name, colour, texture, mesh) for every material with triangles, in order."""
        return [(name, self.materials[name][0], self.materials[name][1], self.meshes[name]) for name in self.order
                if self.meshes[name].indices]

    def triangle_count(self):
        return sum(m.triangle_count() for m in self.meshes.values())

    def bounds(self):
        lows, highs = [], []
        for _, _, _, mesh in self.parts():
            lo, hi = mesh.bounds()
            lows.append(lo)
            highs.append(hi)
        if not lows:
            return (0.0, 0.0, 0.0), (0.0, 0.0, 0.0)
        return (tuple(min(p[i] for p in lows) for i in range(3)), tuple(max(p[i] for p in highs) for i in range(3)))


def parse_color(color):
    if isinstance(color, str):
        h = color.lstrip("#")
        vals = [int(h[i:i + 2], 16) / 255.0 for i in range(0, len(h), 2)]
        if len(vals) == 3:
            vals.append(1.0)
        return tuple(vals)
    c = tuple(float(v) for v in color)
    return c if len(c) == 4 else c + (1.0, )


class Random:
    """A small seeded generator (xorshift), the same on every Python: tree sizes, leaf tints."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 1) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 4294967296.0

    def uniform(self, lo, hi):
        return lo + (hi - lo) * self.next()


def to_document(model):
    """The model as a glTF document: one node named after the model holding one mesh, one
    primitive per material. Textures are named PNGs shared by the materials that use them:
    `texture` is (name, png bytes).

    Models are built in the scenes' own axes (+X to the right of something facing +Z); glTF's +X
    is a model's left, so the file gets X turned over (and the winding with it), which the game's
    loader turns back."""
    import gltf

    doc = gltf.Document()
    textures = {}
    primitives = []
    for name, color, texture, mesh in model.parts():
        tex = None
        if texture is not None:
            tex_name, png_bytes = texture
            if tex_name not in textures:
                textures[tex_name] = doc.texture(png_bytes, tex_name)
            tex = textures[tex_name]
        material = doc.material(name, color, texture=tex)
        positions = [(-x, y, z) for x, y, z in mesh.positions]
        normals = [(-x, y, z) for x, y, z in mesh.normals]
        indices = []
        for i in range(0, len(mesh.indices), 3):
            a, b, c = mesh.indices[i:i + 3]
            indices.extend((a, c, b))
        primitives.append(gltf.Primitive(positions, normals, indices, material=material, uvs=mesh.uvs))
    mesh = doc.mesh(model.name, primitives)
    doc.scene([doc.node(model.name, mesh=mesh)])
    return doc
