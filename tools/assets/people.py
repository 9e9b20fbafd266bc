"""The game's people: one skinned low-poly .glb per kind of person, all on one skeleton.

Every model has the same joints (JOINTS, named as the game's runtime expects them), the same
materials for the parts the game recolours ("Skin", "Hair", "Shirt", "Trousers", "Shoes"; the eyes
and the mouth keep their own), and the same clips (CLIPS). Each has a second mesh on the same skin
with about a third of the triangles (FAR_SUFFIX), which the game draws when the person is small
on screen. Bind pose: standing, arms hanging a
little out from the body, every joint unrotated, so a joint's inverse bind matrix is a translation
and a clip's rotations read as plain bends of the joint.

Conventions: Y up, metres, the person faces +Z, the origin on the ground between the feet; the
person's left is +X. A model is as tall as the kind of person it is; the game scales it to the
height each character asks for.

Made by tools/assets/make_assets.py (`make assets`) as assets/models/<kind>.glb.
"""
import math

import gltf

# -- the skeleton -----------------------------------------------------------------------------------

# (joint, parent). The order is the skin's joint order, the same in every model.
JOINTS = [
    ("Hips", None),
    ("Spine", "Hips"),
    ("Chest", "Spine"),
    ("Neck", "Chest"),
    ("Head", "Neck"),
    ("LeftUpperArm", "Chest"),
    ("LeftLowerArm", "LeftUpperArm"),
    ("LeftHand", "LeftLowerArm"),
    ("RightUpperArm", "Chest"),
    ("RightLowerArm", "RightUpperArm"),
    ("RightHand", "RightLowerArm"),
    ("LeftUpperLeg", "Hips"),
    ("LeftLowerLeg", "LeftUpperLeg"),
    ("LeftFoot", "LeftLowerLeg"),
    ("RightUpperLeg", "Hips"),
    ("RightLowerLeg", "RightUpperLeg"),
    ("RightFoot", "RightLowerLeg"),
]
JOINT_INDEX = {name: i for i, (name, _) in enumerate(JOINTS)}

# Colours the models are written with; the game replaces the recoloured ones per character.
COLOURS = {
    "Skin": (0.93, 0.76, 0.62, 1),
    "Hair": (0.25, 0.16, 0.10, 1),
    "Shirt": (0.20, 0.45, 0.80, 1),
    "Trousers": (0.20, 0.22, 0.30, 1),
    "Shoes": (0.12, 0.10, 0.10, 1),
    "EyeWhite": (0.96, 0.96, 0.94, 1),
    "Eyes": (0.10, 0.08, 0.07, 1),
    "Mouth": (0.55, 0.20, 0.20, 1),
}
MATERIALS = list(COLOURS)
# The material that wears a character's printed texture (the shirt, sleeves and all), and how much
# cloth one tile of a print covers.
PRINTED = "Shirt"
PRINT_TILE = 0.4

# The mesh (and its node) of the same person with fewer triangles, for when they are small on
# screen: named as the person with this after it (the game's kFarDetailSuffix), on the same skin.
FAR_SUFFIX = ".far"


class Kind:
    """A kind of person: proportions, build, hair style and clothes."""

    def __init__(self, name, height, head, legs, shoulders, hips, build=1.0, female=False, hair="short",
                 sleeves="short", skirt=False, chest=0.0):
        self.name = name
        self.height = height
        self.head = head  # head height in metres
        self.legs = legs  # hip joint height / height
        self.shoulders = shoulders  # shoulder joint distance from the middle
        self.hips = hips  # hip joint distance from the middle
        self.build = build  # limb and torso thickness
        self.female = female
        self.hair = hair
        self.sleeves = sleeves
        self.skirt = skirt
        self.chest = chest  # extra depth at the chest


KINDS = [
    Kind("father", 1.80, 0.245, 0.52, 0.205, 0.10, build=1.1, hair="short", sleeves="long"),
    Kind("mother", 1.68, 0.235, 0.525, 0.18, 0.10, build=0.95, female=True, hair="long", skirt=True, chest=0.02),
    Kind("son", 1.30, 0.215, 0.47, 0.15, 0.08, build=0.85, hair="short"),
    Kind("daughter", 1.25, 0.21, 0.47, 0.145, 0.08, build=0.8, female=True, hair="pigtails", skirt=True),
    Kind("player_boy", 1.75, 0.24, 0.51, 0.19, 0.095, build=1.0, hair="spiky"),
    Kind("player_girl", 1.70, 0.235, 0.52, 0.175, 0.095, build=0.92, female=True, hair="ponytail", chest=0.015),
    Kind("teacher", 1.72, 0.24, 0.52, 0.18, 0.10, build=0.95, female=True, hair="bun", sleeves="long",
         skirt=True, chest=0.02),
    Kind("pupil_boy", 1.40, 0.22, 0.48, 0.16, 0.085, build=0.88, hair="short"),
    Kind("pupil_girl", 1.38, 0.22, 0.48, 0.155, 0.085, build=0.85, female=True, hair="ponytail", skirt=True),
    Kind("townsman", 1.78, 0.245, 0.52, 0.2, 0.10, build=1.15, hair="short"),
    Kind("townswoman", 1.65, 0.235, 0.52, 0.175, 0.10, build=1.0, female=True, hair="bob", chest=0.02),
]


class Frame:
    """Where each joint sits in the bind pose, for one kind."""

    def __init__(self, kind):
        k = kind
        self.shoe = 0.07 * k.height / 1.75
        self.hip_y = k.legs * k.height
        self.leg = (self.hip_y - self.shoe) / 2
        self.neck = 0.06 * k.height / 1.75
        self.torso = k.height - self.hip_y - self.neck - k.head  # hip joint to neck base
        top = self.hip_y + self.torso
        self.shoulder_y = top - 0.055 * k.height / 1.75
        self.upper_arm = 0.17 * k.height
        self.forearm = 0.155 * k.height
        self.hand = 0.055 * k.height
        self.head_centre = top + self.neck + k.head / 2
        self.positions = {
            "Hips": (0, self.hip_y, 0),
            "Spine": (0, self.hip_y + 0.22 * self.torso, 0),
            "Chest": (0, self.hip_y + 0.55 * self.torso, 0),
            "Neck": (0, top, 0),
            "Head": (0, top + self.neck, 0),
        }
        for side, sign in (("Left", 1), ("Right", -1)):
            sx = sign * k.shoulders
            hx = sign * k.hips
            self.positions[side + "UpperArm"] = (sx, self.shoulder_y, 0)
            self.positions[side + "LowerArm"] = (sx + sign * 0.02, self.shoulder_y - self.upper_arm, 0)
            self.positions[side + "Hand"] = (sx + sign * 0.03, self.shoulder_y - self.upper_arm - self.forearm, 0)
            self.positions[side + "UpperLeg"] = (hx, self.hip_y, 0)
            self.positions[side + "LowerLeg"] = (hx, self.hip_y - self.leg, 0.005)
            self.positions[side + "Foot"] = (hx, self.shoe, 0)


# -- geometry ---------------------------------------------------------------------------------------


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _normalise(v):
    length = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    if length < 1e-12:
        return (0.0, 1.0, 0.0)
    return (v[0] / length, v[1] / length, v[2] / length)


def _lerp(a, b, t):
    return a + (b - a) * t


class Mesh:
    """The vertices of one model, a list per material, with four joint weights each."""

    def __init__(self):
        self.parts = {m: {"positions": [], "normals": [], "uvs": [], "joints": [], "weights": [], "indices": []}
                      for m in MATERIALS}

    def add(self, material, positions, triangles, weights, flat=False, uvs=None, welds=()):
        """`weights`: per vertex, a list of (joint name, weight). Normals are averaged over the
        part's own triangles (smooth), or per triangle with the vertices split (flat). `uvs`, one
        per vertex, are kept for the printed material only; `welds` groups the vertices of a seam
        (one point more than once, with other texture coordinates), which share one normal."""
        part = self.parts[material]
        if (material == PRINTED) != (uvs is not None):
            raise ValueError("texture coordinates are for the %s only, and all of it" % PRINTED)
        if flat:
            if welds:
                raise ValueError("a flat part has no seams to weld")
            new_positions, new_weights, new_uvs, new_triangles = [], [], [], []
            for a, b, c in triangles:
                base = len(new_positions)
                for i in (a, b, c):
                    new_positions.append(positions[i])
                    new_weights.append(weights[i])
                    if uvs is not None:
                        new_uvs.append(uvs[i])
                new_triangles.append((base, base + 1, base + 2))
            positions, weights, triangles = new_positions, new_weights, new_triangles
            uvs = new_uvs if uvs is not None else None
        normals = [[0.0, 0.0, 0.0] for _ in positions]
        for a, b, c in triangles:
            n = _cross(_sub(positions[b], positions[a]), _sub(positions[c], positions[a]))
            for i in (a, b, c):
                normals[i][0] += n[0]
                normals[i][1] += n[1]
                normals[i][2] += n[2]
        for group in welds:
            shared = [sum(normals[i][k] for i in group) for k in range(3)]
            for i in group:
                normals[i] = list(shared)
        base = len(part["positions"])
        for i, (p, n, w) in enumerate(zip(positions, normals, weights)):
            part["positions"].append(tuple(p))
            part["normals"].append(_normalise(n))
            if uvs is not None:
                part["uvs"].append(uvs[i])
            joints, amounts = _four(w)
            part["joints"].append(joints)
            part["weights"].append(amounts)
        for a, b, c in triangles:
            part["indices"].extend((base + a, base + b, base + c))


def _four(weights):
    merged = {}
    for joint, amount in weights:
        if amount > 0:
            merged[joint] = merged.get(joint, 0.0) + amount
    ranked = sorted(merged.items(), key=lambda item: (-item[1], JOINT_INDEX[item[0]]))[:4]
    total = sum(a for _, a in ranked)
    joints = [JOINT_INDEX[j] for j, _ in ranked]
    amounts = [round(a / total, 4) for _, a in ranked]
    # Rounded weights must still sum to one exactly.
    amounts[0] = round(1.0 - sum(amounts[1:]), 4)
    while len(joints) < 4:
        joints.append(0)
        amounts.append(0.0)
    return joints, amounts


def tube(mesh, material, rings, segments=8, cap_bottom=True, cap_top=True, phase=0.0):
    """A tube through `rings`: (centre, radius x, radius z, weights), listed from one end to the
    other. Rings are horizontal ellipses; the first ring is the lower end unless the centres rise.

    On the printed material the tube is unrolled for its print: round each ring by the length of
    cloth (a whole number of tiles, the same for every ring, so the print's lines run straight down
    the tube and meet themselves at the seam down the front), and down the tube by the distance
    along it (as far down the body as the height, so a print runs on from the chest to the
    sleeves). The ends are printed as seen from above or below. The seam's and the ends' vertices
    are their rings' again, welded to them for their normals."""
    printed = material == PRINTED
    columns = segments + 1 if printed else segments
    positions, weights = [], []
    for centre, rx, rz, w in rings:
        ring = [(centre[0] + rx * math.sin(a), centre[1], centre[2] + rz * math.cos(a))
                for a in (2 * math.pi * (s + phase) / segments for s in range(segments))]
        positions += ring + ring[:columns - segments]
        weights += [w] * columns
    uvs, welds = None, []
    if printed:
        uvs = []
        lengths = []
        for r in range(len(rings)):
            row = positions[r * columns:(r + 1) * columns]
            lengths.append([0.0])
            for p, q in zip(row, row[1:]):
                lengths[-1].append(lengths[-1][-1] + math.dist(p, q))
        tiles = max(1, round(sum(row[-1] for row in lengths) / len(lengths) / PRINT_TILE))
        down = 1.0 if rings[-1][0][1] < rings[0][0][1] else -1.0
        v = -rings[0][0][1] / PRINT_TILE
        for r, (centre, _, _, _) in enumerate(rings):
            if r:
                v += down * math.dist(rings[r - 1][0], centre) / PRINT_TILE
            uvs += [(round(tiles * length / lengths[r][-1], 4), round(v, 4)) for length in lengths[r]]
            welds.append([r * columns, r * columns + segments])
    # Winding: counter-clockwise seen from outside, with the rings going up.
    rising = rings[-1][0][1] >= rings[0][0][1]
    triangles = []

    def next_column(r, s):
        return r * columns + (s + 1) % columns

    for r in range(len(rings) - 1):
        for s in range(segments):
            a = r * columns + s
            b = next_column(r, s)
            c = a + columns
            d = b + columns
            if rising:
                triangles += [(a, b, d), (a, d, c)]
            else:
                triangles += [(a, d, b), (a, c, d)]

    def cap(ring, upward):
        centre, _, _, w = rings[ring]
        edge = [ring * columns + s for s in range(segments)]
        if printed:
            # An end (a collar, a cuff) has its own copy of the ring, printed flat across it.
            for s, i in enumerate(edge):
                if s == 0:
                    welds[ring].append(len(positions))  # with the seam's two
                else:
                    welds.append([i, len(positions)])
                edge[s] = len(positions)
                positions.append(positions[i])
                weights.append(w)
                p = positions[i]
                uvs.append((round((p[0] - centre[0]) / PRINT_TILE, 4), round((p[2] - centre[2]) / PRINT_TILE, 4)))
            uvs.append((0.0, 0.0))
        positions.append(centre)
        weights.append(w)
        mid = len(positions) - 1
        for s in range(segments):
            a, b = edge[s], edge[(s + 1) % segments]
            triangles.append((mid, b, a) if upward else (mid, a, b))

    bottom, top = (0, len(rings) - 1) if rising else (len(rings) - 1, 0)
    if cap_bottom:
        cap(bottom, False)
    if cap_top:
        cap(top, True)
    mesh.add(material, positions, triangles, weights, uvs=uvs, welds=welds)


def ellipsoid(mesh, material, centre, radii, weights, segments=10, rows=7, squash=None, flat=False):
    """A closed ellipsoid. `squash(y01)` narrows the x radius by row (0 bottom, 1 top), e.g. a jaw."""
    positions, vweights, triangles = [], [], []
    cx, cy, cz = centre
    rx, ry, rz = radii
    positions.append((cx, cy - ry, cz))
    vweights.append(weights)
    for r in range(1, rows):
        polar = math.pi * r / rows  # from the bottom
        y = -math.cos(polar)
        ring = math.sin(polar)
        sx = squash((y + 1) / 2) if squash else 1.0
        for s in range(segments):
            a = 2 * math.pi * s / segments
            positions.append((cx + rx * sx * ring * math.sin(a), cy + ry * y, cz + rz * ring * math.cos(a)))
            vweights.append(weights)
    positions.append((cx, cy + ry, cz))
    vweights.append(weights)
    top = len(positions) - 1
    for s in range(segments):
        triangles.append((0, 1 + (s + 1) % segments, 1 + s))
    for r in range(rows - 2):
        for s in range(segments):
            a = 1 + r * segments + s
            b = 1 + r * segments + (s + 1) % segments
            triangles += [(a, b, b + segments), (a, b + segments, a + segments)]
    last = 1 + (rows - 2) * segments
    for s in range(segments):
        triangles.append((top, last + s, last + (s + 1) % segments))
    mesh.add(material, positions, triangles, vweights, flat=flat)


def box(mesh, material, lo, hi, weights, taper=1.0):
    """An axis-aligned box from corner `lo` to `hi`, flat shaded; `taper` shrinks the top face."""
    (x0, y0, z0), (x1, y1, z1) = lo, hi
    mx, mz = (x0 + x1) / 2, (z0 + z1) / 2

    def top(x, z):
        return (mx + (x - mx) * taper, y1, mz + (z - mz) * taper)

    p = [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1), top(x0, z0), top(x1, z0), top(x1, z1),
         top(x0, z1)]
    faces = [(0, 1, 2, 3), (4, 7, 6, 5), (0, 4, 5, 1), (1, 5, 6, 2), (2, 6, 7, 3), (3, 7, 4, 0)]
    triangles = []
    for a, b, c, d in faces:
        triangles += [(a, b, c), (a, c, d)]
    mesh.add(material, p, triangles, [weights] * 8, flat=True)


def hair_cap(mesh, centre, radii, front, back, weights, segments=12, rows=5):
    """The hair over the top of the head: an ellipsoid shell down to `front` degrees from the top at
    the forehead and `back` degrees at the nape."""
    positions, vweights, triangles = [(centre[0], centre[1] + radii[1], centre[2])], [weights], []
    for r in range(1, rows + 1):
        for s in range(segments):
            a = 2 * math.pi * s / segments
            limit = math.radians(front + (back - front) * (1 - math.cos(a)) / 2)
            polar = limit * r / rows
            positions.append((centre[0] + radii[0] * math.sin(polar) * math.sin(a),
                              centre[1] + radii[1] * math.cos(polar),
                              centre[2] + radii[2] * math.sin(polar) * math.cos(a)))
            vweights.append(weights)
    for s in range(segments):
        triangles.append((0, 1 + s, 1 + (s + 1) % segments))
    for r in range(rows - 1):
        for s in range(segments):
            a = 1 + r * segments + s
            b = 1 + r * segments + (s + 1) % segments
            triangles += [(a, a + segments, b + segments), (a, b + segments, b)]
    mesh.add("Hair", positions, triangles, vweights)


def build_mesh(kind, f, far=False):
    """The person's mesh; `far` gives the one drawn small on screen: rounder parts with fewer sides,
    hands without fingers, the face down to the eyes, a third of the triangles."""
    m = Mesh()
    k = kind

    def sides(near, low):
        return low if far else near
    b = k.build
    P = f.positions
    hip_y = f.hip_y

    # Pelvis and torso.
    pelvis_w = k.hips + 0.065 * b + (0.015 if k.female else 0)
    tube(m, "Trousers", [
        ((0, hip_y - 0.09, 0), pelvis_w * 0.7, 0.085 * b, [("Hips", 1)]),
        ((0, hip_y - 0.03, 0), pelvis_w, 0.105 * b, [("Hips", 1)]),
        ((0, hip_y + 0.07, 0), pelvis_w * 0.95, 0.1 * b, [("Hips", 0.8), ("Spine", 0.2)]),
    ], segments=sides(10, 6), cap_top=False)
    t = f.torso
    shoulder_w = k.shoulders + 0.02
    tube(m, "Shirt", [
        ((0, hip_y + 0.04, 0), pelvis_w * 0.97, 0.103 * b, [("Hips", 0.7), ("Spine", 0.3)]),
        ((0, hip_y + 0.3 * t, 0), pelvis_w * (0.86 if k.female else 0.93), 0.098 * b, [("Spine", 1)]),
        ((0, hip_y + 0.6 * t, 0.005), shoulder_w * 0.86, (0.11 + k.chest) * b, [("Spine", 0.3), ("Chest", 0.7)]),
        ((0, hip_y + 0.85 * t, 0), shoulder_w, 0.1 * b, [("Chest", 1)]),
        ((0, hip_y + t, 0), shoulder_w * 0.55, 0.075 * b, [("Chest", 1)]),
    ], segments=sides(10, 6), cap_bottom=False)
    if k.skirt:
        # A skirt flares from the waist to above the knees; each side follows its own thigh.
        knee_y = hip_y - f.leg * 0.75
        rings = [((0, hip_y + 0.06, 0), pelvis_w * 1.0, 0.108 * b),
                 ((0, hip_y - 0.08, 0.005), pelvis_w * 1.22, 0.14 * b),
                 ((0, knee_y, 0.01), pelvis_w * 1.45, 0.17 * b)]
        positions, weights, triangles = [], [], []
        seg = sides(12, 6)
        for r, (centre, rx, rz) in enumerate(rings):
            for s in range(seg):
                a = 2 * math.pi * s / seg
                x = centre[0] + rx * math.sin(a)
                positions.append((x, centre[1], centre[2] + rz * math.cos(a)))
                if r == 0:
                    weights.append([("Hips", 1)])
                else:
                    side = min(1.0, max(0.0, 0.5 + x / (2 * pelvis_w)))  # 1 on the left
                    leg = 0.35 if r == 1 else 0.6
                    weights.append([("Hips", 1 - leg), ("LeftUpperLeg", leg * side),
                                    ("RightUpperLeg", leg * (1 - side))])
        for r in range(len(rings) - 1):
            for s in range(seg):
                a0 = r * seg + s
                b0 = r * seg + (s + 1) % seg
                triangles += [(a0, b0 + seg, b0), (a0, a0 + seg, b0 + seg)]
        # Seen from inside too (from below, looking up the legs): a second, inward-facing skin.
        if not far:
            n = len(positions)
            positions = positions + positions
            weights = weights + weights
            triangles += [(a + n, c + n, b0 + n) for a, b0, c in triangles]
        m.add("Trousers", positions, triangles, weights)

    # Neck and head.
    neck_r = 0.05 * (k.head / 0.24) * (0.9 if k.female else 1.0)
    tube(m, "Skin", [
        ((0, hip_y + t - 0.03, 0), neck_r * 1.1, neck_r * 1.05, [("Chest", 1)]),
        ((0, hip_y + t + f.neck * 0.5, 0), neck_r, neck_r, [("Neck", 1)]),
        ((0, P["Head"][1] + 0.04, -0.005), neck_r, neck_r, [("Head", 1)]),
    ], segments=sides(8, 4), cap_bottom=False, cap_top=False)
    hc = (0, f.head_centre, 0.0)
    hr = (k.head * 0.4, k.head * 0.5, k.head * 0.44)
    head_w = [("Head", 1)]
    ellipsoid(m, "Skin", hc, hr, head_w, segments=sides(12, 8), rows=sides(8, 4),
              squash=lambda y: 0.78 + 0.22 * min(1.0, y * 1.8))

    def front(dx, dy):
        """The point on the face in front of (dx, dy) from the head's centre."""
        sx = 0.78 + 0.22 * min(1.0, ((dy / hr[1]) + 1) / 2 * 1.8)
        u = (dx / (hr[0] * sx)) ** 2 + (dy / hr[1]) ** 2
        return hr[2] * math.sqrt(max(0.0, 1 - u))

    s = k.head / 0.24
    for sign in (1, -1):
        ex, ey = sign * 0.043 * s, 0.012 * s
        ez = front(ex, ey)
        if far:
            # A few pixels of face: a dark eye on each side is all that reads.
            box(m, "Eyes", (ex - 0.011 * s, hc[1] + ey - 0.013 * s, ez - 0.012),
                (ex + 0.011 * s, hc[1] + ey + 0.01 * s, ez + 0.003), head_w)
            continue
        ellipsoid(m, "EyeWhite", (ex, hc[1] + ey, ez - 0.004), (0.024 * s, 0.019 * s, 0.009), head_w, 8, 4)
        ellipsoid(m, "Eyes", (ex, hc[1] + ey - 0.002, ez + 0.004), (0.014 * s, 0.016 * s, 0.006), head_w, 6, 4)
        # Eyebrows and ears.
        by = ey + 0.032 * s
        bz = front(ex, by)
        box(m, "Hair", (ex - 0.022 * s, hc[1] + by, bz - 0.006), (ex + 0.022 * s, hc[1] + by + 0.008 * s,
                                                                   bz + 0.004), head_w)
        ellipsoid(m, "Skin", (sign * hr[0] * 0.95, hc[1] - 0.005, -0.005), (0.012, 0.03 * s, 0.022 * s), head_w,
                  6, 4)
    mz = front(0, -0.062 * s)
    if not far:
        face_details(m, k, hc, s, mz, front, head_w)

    # Hair.
    cap_r = (hr[0] * 1.1, hr[1] * 1.07, hr[2] * 1.1)
    cap_c = (0, hc[1] + 0.012 * s, -0.008 * s)
    hair(m, k, f, hc, hr, s, b, cap_c, cap_r, head_w, sides)
    arms(m, k, f, b, sides)
    legs_and_shoes(m, k, f, b, sides)
    return m


def face_details(m, k, hc, s, mz, front, head_w):
    """The mouth and the nose, drawn only near."""
    box(m, "Mouth", (-0.024 * s, hc[1] - 0.066 * s, mz - 0.008), (0.024 * s, hc[1] - 0.056 * s, mz + 0.004), head_w)
    nz = front(0, -0.02 * s)
    box(m, "Skin", (-0.011 * s, hc[1] - 0.032 * s, nz - 0.01), (0.011 * s, hc[1] - 0.005 * s, nz + 0.014), head_w,
        taper=0.5)


def hair(m, k, f, hc, hr, s, b, cap_c, cap_r, head_w, sides):
    hip_y, t = f.hip_y, f.torso
    cap = {"segments": sides(12, 8), "rows": sides(5, 2)}
    if k.hair == "short":
        hair_cap(m, cap_c, cap_r, 52, 112, head_w, **cap)
    elif k.hair == "spiky":
        hair_cap(m, cap_c, cap_r, 50, 110, head_w, **cap)
        for i, (dx, dz) in enumerate(((0, 0.02), (0.04, -0.01), (-0.04, -0.01), (0.0, -0.05), (0.025, 0.05),
                                      (-0.025, 0.05))):
            x, z = dx * s, dz * s
            y = cap_c[1] + cap_r[1] * 0.92
            box(m, "Hair", (x - 0.022 * s, y - 0.01, z - 0.022 * s), (x + 0.022 * s, y + 0.04 * s, z + 0.022 * s),
                head_w, taper=0.2)
    else:
        hair_cap(m, cap_c, cap_r, 45, 118, head_w, **cap)
        if k.hair == "long":
            # Hair down the back to the shoulder blades, following the head at the top.
            tube(m, "Hair", [
                ((0, hc[1] + 0.02 * s, -0.03 * s), hr[0] * 1.05, hr[2] * 0.85, [("Head", 1)]),
                ((0, hc[1] - 0.09 * s, -0.06 * s), hr[0] * 1.0, hr[2] * 0.55, [("Head", 0.8), ("Neck", 0.2)]),
                ((0, hip_y + t - 0.08, -0.08 * b), hr[0] * 1.05, 0.05, [("Neck", 0.3), ("Chest", 0.7)]),
            ], segments=sides(10, 6), cap_top=False)
        elif k.hair == "bob":
            tube(m, "Hair", [
                ((0, hc[1] + 0.03 * s, -0.01 * s), hr[0] * 1.12, hr[2] * 1.08, [("Head", 1)]),
                ((0, hc[1] - 0.07 * s, -0.03 * s), hr[0] * 1.1, hr[2] * 0.9, [("Head", 1)]),
            ], segments=sides(12, 8), cap_top=False, cap_bottom=False)
        elif k.hair == "ponytail":
            ellipsoid(m, "Hair", (0, hc[1] + 0.03 * s, -hr[2] * 1.05), (0.035 * s, 0.035 * s, 0.03 * s), head_w,
                      sides(8, 5), sides(5, 3))
            tube(m, "Hair", [
                ((0, hc[1] + 0.03 * s, -hr[2] * 1.12), 0.03 * s, 0.03 * s, [("Head", 1)]),
                ((0, hc[1] - 0.08 * s, -hr[2] * 1.2), 0.035 * s, 0.03 * s, [("Head", 1)]),
                ((0, hc[1] - 0.17 * s, -hr[2] * 1.1), 0.015 * s, 0.015 * s, [("Head", 0.6), ("Neck", 0.4)]),
            ], segments=sides(6, 4))
        elif k.hair == "pigtails":
            for sign in (1, -1):
                x = sign * hr[0] * 1.08
                ellipsoid(m, "Hair", (x, hc[1] + 0.0 * s, -0.03 * s), (0.03 * s, 0.03 * s, 0.03 * s), head_w,
                          sides(8, 5), sides(5, 3))
                tube(m, "Hair", [
                    ((x + sign * 0.01 * s, hc[1] - 0.01 * s, -0.03 * s), 0.026 * s, 0.026 * s, [("Head", 1)]),
                    ((x + sign * 0.02 * s, hc[1] - 0.1 * s, -0.035 * s), 0.02 * s, 0.02 * s, [("Head", 1)]),
                    ((x + sign * 0.02 * s, hc[1] - 0.16 * s, -0.03 * s), 0.01 * s, 0.01 * s, [("Head", 1)]),
                ], segments=sides(6, 4))
        elif k.hair == "bun":
            ellipsoid(m, "Hair", (0, hc[1] + 0.06 * s, -hr[2] * 1.0), (0.05 * s, 0.045 * s, 0.045 * s), head_w,
                      sides(10, 6), sides(6, 4))


def arms(m, k, f, b, sides):
    P = f.positions

    # Arms: a sleeve over the shoulder, skin below it, a hand with four fingers and a thumb.
    for side, sign in (("Left", 1), ("Right", -1)):
        up, low, hand = side + "UpperArm", side + "LowerArm", side + "Hand"
        s0, e0, w0 = P[up], P[low], P[hand]
        ar = 0.048 * b
        fr = 0.038 * b

        def along(a, c, u):
            return (_lerp(a[0], c[0], u), _lerp(a[1], c[1], u), _lerp(a[2], c[2], u))

        sleeve_end = 0.55 if k.sleeves == "short" else 1.0
        sleeve = [((s0[0] - sign * 0.01, s0[1] + 0.045, 0), ar * 0.9, ar * 0.95, [("Chest", 0.6), (up, 0.4)]),
                  (s0, ar * 1.25, ar * 1.2, [("Chest", 0.25), (up, 0.75)]),
                  (along(s0, e0, 0.45), ar * 1.15, ar * 1.1, [(up, 1)])]
        if k.sleeves == "short":
            sleeve.append((along(s0, e0, sleeve_end), ar * 1.15, ar * 1.1, [(up, 1)]))
        else:
            sleeve += [(e0, ar * 1.05, ar * 1.0, [(up, 0.5), (low, 0.5)]),
                       (along(e0, w0, 0.5), fr * 1.15, fr * 1.1, [(low, 1)]),
                       (along(e0, w0, 0.97), fr * 1.1, fr * 1.05, [(low, 1)])]
        sleeve.reverse()  # from the top down
        tube(m, "Shirt", sleeve, segments=sides(8, 4))
        skin = []
        if k.sleeves == "short":
            skin += [(along(s0, e0, 0.35), ar, ar, [(up, 1)]),
                     (e0, ar * 0.9, ar * 0.88, [(up, 0.5), (low, 0.5)]),
                     (along(e0, w0, 0.5), fr, fr * 0.95, [(low, 1)])]
        else:
            skin += [(along(e0, w0, 0.8), fr * 0.95, fr * 0.9, [(low, 1)])]
        skin.append((w0, fr * 0.8, fr * 0.7, [(low, 0.6), (hand, 0.4)]))
        skin.reverse()
        tube(m, "Skin", skin, segments=sides(8, 4), cap_top=False)
        h = f.hand
        hw = 0.032 * b
        palm = 0.55 * h
        if sides(False, True):
            # A mitten: the palm as long as the fingers would reach.
            box(m, "Skin", (w0[0] - hw, w0[1] - palm - 0.42 * h, -0.018 * b), (w0[0] + hw, w0[1] - 0.005, 0.018 * b),
                [(hand, 1)], taper=0.85)
            continue
        # The palm, a little narrower at the wrist, and four fingers side by side under it, the
        # middle one longest; all on the hand's joint, so every clip moves them with the hand.
        box(m, "Skin", (w0[0] - hw, w0[1] - palm, -0.018 * b), (w0[0] + hw, w0[1] - 0.005, 0.018 * b), [(hand, 1)],
            taper=0.85)
        gap = 0.0025 * b
        finger = (2 * hw - 3 * gap) / 4
        for i, length in enumerate((0.4, 0.45, 0.42, 0.33)):  # from the thumb's side outwards
            x_in = w0[0] - sign * (hw - i * (finger + gap))
            x_out = x_in + sign * finger
            box(m, "Skin", (min(x_in, x_out), w0[1] - palm - length * h, -0.014 * b),
                (max(x_in, x_out), w0[1] - palm + 0.002, 0.014 * b), [(hand, 1)])
        # The thumb points forward from the inner edge of the palm.
        tx = w0[0] - sign * hw * 0.4
        box(m, "Skin", (tx - 0.011, w0[1] - h * 0.65, 0.005), (tx + 0.011, w0[1] - h * 0.15, 0.035 * b),
            [(hand, 1)])



def legs_and_shoes(m, k, f, b, sides):
    P = f.positions
    # Legs and shoes.
    for side, sign in (("Left", 1), ("Right", -1)):
        upl, lowl, foot = side + "UpperLeg", side + "LowerLeg", side + "Foot"
        hp, kn, an = P[upl], P[lowl], P[foot]
        tr = 0.075 * b
        sr = 0.056 * b
        bare = k.skirt
        legs = [((hp[0], hp[1] + 0.03, 0), tr * 1.05, tr * 1.05, [("Hips", 0.5), (upl, 0.5)]),
                ((hp[0], hp[1] - f.leg * 0.45, 0.005), tr * 0.92, tr * 0.95, [(upl, 1)]),
                (kn, sr * 1.08, sr * 1.12, [(upl, 0.5), (lowl, 0.5)]),
                ((kn[0], kn[1] - f.leg * 0.4, -0.005), sr * 1.0, sr * 1.05, [(lowl, 1)]),
                ((an[0], an[1] + 0.02, 0), sr * 0.7, sr * 0.72, [(lowl, 0.8), (foot, 0.2)])]
        legs.reverse()
        tube(m, "Skin" if bare else "Trousers", legs, segments=sides(8, 4), cap_bottom=False)
        fl = 0.26 * k.height / 1.75
        fw = 0.05 * b + 0.01
        box(m, "Shoes", (an[0] - fw, 0.0, -0.06 * k.height / 1.75),
            (an[0] + fw, f.shoe + 0.03, fl - 0.06 * k.height / 1.75), [(foot, 1)], taper=0.85)


# -- clips ------------------------------------------------------------------------------------------

# Clips with their length in seconds; the ones marked False play once and hold their last pose.
CLIPS = [
    ("Idle", 3.5, True),
    ("Walk", 0.95, True),
    ("Run", 0.5, True),
    ("Jump", 0.8, False),
    ("Sit", 3.5, True),
    ("Lie", 4.0, True),
    ("WashHands", 1.0, True),
    ("CarryTray", 1.0, True),
    ("Kick", 1.4, False),
    ("KeeperDive", 0.5, False),
    ("Dance1", 1.0, True),
    ("Dance2", 1.0, True),
    ("Dance3", 1.0, True),
    ("Clap", 0.5, True),
    ("Wave", 1.2, True),
    ("Talk", 2.4, True),
]
# CarryTray moves only the arms: the game lays it over whatever the legs are doing.
ARM_JOINTS = ["LeftUpperArm", "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand"]

# Angles in degrees. Bends about X: a negative angle swings an arm or a thigh forwards (towards
# +Z) and folds an elbow forwards; a positive one folds a knee backwards. About Z: a positive angle
# lifts the left arm out to the side (and the right arm in), so arms out are +a on the left and -a
# on the right.


class Pose:
    def __init__(self):
        self.rot = {}  # joint -> (x, y, z) degrees
        self.hips = (0.0, 0.0, 0.0)  # metres from the bind pose, for a 1.75 m adult

    def set(self, joint, x=0.0, y=0.0, z=0.0):
        self.rot[joint] = (x, y, z)

    def arms(self, swing_l, swing_r, out_l, out_r, elbow_l, elbow_r):
        self.set("LeftUpperArm", -swing_l, 0, out_l)
        self.set("RightUpperArm", -swing_r, 0, -out_r)
        self.set("LeftLowerArm", -elbow_l)
        self.set("RightLowerArm", -elbow_r)

    def legs(self, thigh_l, thigh_r, knee_l, knee_r, foot_l=0.0, foot_r=0.0):
        self.set("LeftUpperLeg", -thigh_l)
        self.set("RightUpperLeg", -thigh_r)
        self.set("LeftLowerLeg", knee_l)
        self.set("RightLowerLeg", knee_r)
        self.set("LeftFoot", foot_l)
        self.set("RightFoot", foot_r)


def _cycle(u):
    a = 2 * math.pi * u
    return math.sin(a), math.cos(a)


def pose_idle(u):
    p = Pose()
    s, c = _cycle(u)
    p.set("Chest", -1.5 * s)
    p.set("Head", 1.0 * c, 4 * math.sin(2 * math.pi * u * 1), 0)
    p.arms(2, 2, 6 + 1.5 * s, 6 + 1.5 * s, 10, 10)
    p.hips = (0, 0.004 * s, 0)
    return p


def pose_walk(u, run=False):
    p = Pose()
    s, c = _cycle(u)
    leg = 45 if run else 26
    knee = 80 if run else 35
    arm = 42 if run else 22
    p.legs(leg * s, -leg * s, 6 + knee * max(0.0, c), 6 + knee * max(0.0, -c),
           -10 * s if not run else -20 * s, 10 * s if not run else 20 * s)
    p.arms(-arm * s, arm * s, 7, 7, 80 if run else 18, 80 if run else 18)
    p.set("Spine", (12 if run else 3), 4 * s, 0)
    p.set("Chest", 0, -7 * s, 0)
    p.set("Head", -(6 if run else 1), 3 * s, 0)
    bob = 0.05 if run else 0.025
    p.hips = (0.012 * s, -bob * (1 - c * c) + (0.02 if run else 0), 0)
    p.set("Hips", 0, 5 * s, 0)
    return p


def pose_jump(t):
    p = Pose()
    u = min(1.0, t / 0.8)
    if u < 0.15:  # crouch
        d = u / 0.15
        p.legs(35 * d, 35 * d, 60 * d, 60 * d, 0, 0)
        p.set("Spine", 20 * d)
        p.arms(-30 * d, -30 * d, 10, 10, 20, 20)
        p.hips = (0, -0.14 * d, 0)
    elif u < 0.85:  # in the air
        d = (u - 0.15) / 0.7
        arc = math.sin(math.pi * d)
        p.legs(30 + 25 * arc, 30 + 15 * arc, 40 + 50 * arc, 40 + 60 * arc, -20, -20)
        p.set("Spine", 10 - 5 * arc)
        p.arms(150 * arc, 150 * arc, 12 + 14 * arc, 12 + 14 * arc, 15, 15)
        p.hips = (0, -0.06 + 0.0 * arc, 0)
    else:  # landing
        d = (u - 0.85) / 0.15
        p.legs(30 * (1 - d), 30 * (1 - d), 50 * (1 - d), 50 * (1 - d), 0, 0)
        p.set("Spine", 15 * (1 - d))
        p.arms(10, 10, 10, 10, 20, 20)
        p.hips = (0, -0.1 * (1 - d), 0)
    return p


def pose_sit(u):
    p = Pose()
    s, _ = _cycle(u)
    p.legs(90, 90, 90, 90, 0, 0)
    p.arms(28, 28, 8, 8, 55, 55)
    p.set("Chest", -1.5 * s)
    p.set("Head", 3, 0, 0)
    p.hips = (0, "seat", 0)  # the seat's height, filled in per kind
    return p


def pose_lie(u):
    p = Pose()
    s, _ = _cycle(u)
    p.set("Hips", -90)  # on the back, head towards -Z, face up
    p.arms(0, 0, 14, 14, 15, 15)
    p.legs(0, 0, 4, 4, 30, 30)
    p.set("Chest", -1.5 * s)
    p.set("Head", -8, 0, 0)
    p.hips = (0, "lie", 0)
    return p


def pose_wash(u):
    p = Pose()
    s, c = _cycle(u)
    p.set("Spine", 14)
    p.set("Head", 18)
    # Forearms forwards over the basin, the hands rubbing round each other.
    p.arms(32 + 5 * s, 32 - 5 * s, -6 + 3 * c, -6 - 3 * c, 70 + 8 * c, 70 - 8 * c)
    p.set("LeftHand", 0, 0, 15 * s)
    p.set("RightHand", 0, 0, 15 * s)
    p.legs(0, 0, 4, 4)
    return p


def pose_tray(u):
    p = Pose()
    s, _ = _cycle(u)
    # Both forearms level in front, the hands under a tray held at the waist.
    p.arms(12 + 1.5 * s, 12 + 1.5 * s, 8, 8, 78, 78)
    p.set("LeftHand", 0, 0, -10)
    p.set("RightHand", 0, 0, 10)
    return p


def pose_kick(t):
    p = Pose()
    u = min(1.0, t / 1.4)
    if u < 0.7:  # three running steps up to the ball
        step = math.sin(2 * math.pi * u * 1.5 / 0.7)
        p.legs(32 * step, -32 * step, 25 + 30 * max(0.0, math.cos(2 * math.pi * u * 1.5 / 0.7)),
               25 + 30 * max(0.0, -math.cos(2 * math.pi * u * 1.5 / 0.7)))
        p.arms(-28 * step, 28 * step, 8, 8, 60, 60)
        p.set("Spine", 9)
        p.hips = (0, -0.03, 0)
    else:
        d = (u - 0.7) / 0.3  # 0 wound up, 1 followed through
        swing = min(1.0, d * 1.6)
        p.legs(-5, -45 + 130 * swing, 12, 75 * (1 - swing), 0, 25 * swing)
        p.arms(35 * d, -30, 10 + 35 * d, 20, 20, 30)
        p.set("Spine", 6 - 14 * d, 0, 0)
        p.set("Chest", 0, 12 * d, 0)
        p.hips = (0, -0.03, 0)
    return p


def pose_dive(t):
    p = Pose()
    u = min(1.0, t / 0.5)
    stretch = math.sin(0.5 * math.pi * u)
    # Off the right foot to the keeper's left, reaching high with both hands.
    p.set("Hips", 0, 0, 55 * stretch)
    p.arms(170 * stretch, 170 * stretch, 10 + 30 * stretch, 10 + 10 * stretch, 10, 10)
    p.legs(20 * stretch, -10 * stretch, 30 * stretch, 15 * stretch, 0, 0)
    p.set("Head", 0, 0, -20 * stretch)
    p.hips = (0.45 * stretch, 0.1 * math.sin(math.pi * u) - 0.25 * stretch * stretch, 0)
    return p


def pose_dance(u, move):
    p = Pose()
    s, c = _cycle(u)
    if move == 0:  # arms up, swaying on bent knees
        p.arms(150 + 20 * s, 150 - 20 * s, 20 + 15 * s, 20 - 15 * s, 10, 10)
        p.legs(8 * c * c, 8 * c * c, 16 + 16 * c * c, 16 + 16 * c * c)
        p.set("Hips", 0, 0, 6 * s)
        p.set("Chest", 0, 0, -8 * s)
        p.hips = (0.03 * s, -0.05 * c * c, 0)
    elif move == 1:  # pumping the fists in turn, stepping on the spot
        p.arms(90 + 60 * max(0.0, s), 90 + 60 * max(0.0, -s), 15, 15, 70, 70)
        p.legs(35 * max(0.0, s), 35 * max(0.0, -s), 50 * max(0.0, s), 50 * max(0.0, -s))
        p.set("Chest", 0, 10 * s, 0)
        p.set("Head", 5 * abs(s))
        p.hips = (0, 0.02 * abs(s), 0)
    else:  # arms wide, kicking the legs out in turn
        p.arms(0, 0, 70 + 10 * c, 70 + 10 * c, 20, 20)
        p.legs(45 * max(0.0, s), 45 * max(0.0, -s), 10, 10)
        p.set("Spine", -4)
        p.set("Hips", 0, 15 * s, 0)
        p.hips = (0, 0.04 * abs(s), 0)
    return p


def pose_clap(u):
    p = Pose()
    s, _ = _cycle(u)
    # Forearms up in front, the hands meeting once a beat.
    meet = abs(s)
    p.arms(62, 62, -16 + 14 * meet, -16 + 14 * meet, 58, 58)
    p.set("LeftHand", 0, 0, -20)
    p.set("RightHand", 0, 0, 20)
    p.set("Head", 3 * meet)
    p.legs(0, 0, 3, 3)
    return p


def pose_wave(u):
    p = Pose()
    s, _ = _cycle(u)
    p.arms(4, 20, 8, 150, 10, 30 + 25 * s)
    p.set("RightHand", 0, 0, -10 * s)
    p.set("Head", 0, -8, 4)
    p.set("Chest", 0, -6, 0)
    return p


def pose_talk(u):
    p = Pose()
    s, c = _cycle(u)
    s2 = math.sin(4 * math.pi * u)
    p.arms(20 + 10 * max(0.0, s), 15 + 14 * max(0.0, -s), 10, 10 + 6 * c, 45 + 25 * max(0.0, s2),
           50 + 20 * max(0.0, -s2))
    p.set("LeftHand", 0, 0, 25 * max(0.0, s))
    p.set("RightHand", 0, 0, -25 * max(0.0, -s))
    p.set("Head", 5 * s2, 8 * s, 3 * c)
    p.set("Chest", 0, 5 * s, 0)
    p.hips = (0, 0.003 * c, 0)
    return p


def clip_pose(name, t, length):
    u = (t / length) % 1.0
    if name == "Idle":
        return pose_idle(u)
    if name == "Walk":
        return pose_walk(u)
    if name == "Run":
        return pose_walk(u, run=True)
    if name == "Jump":
        return pose_jump(t)
    if name == "Sit":
        return pose_sit(u)
    if name == "Lie":
        return pose_lie(u)
    if name == "WashHands":
        return pose_wash(u)
    if name == "CarryTray":
        return pose_tray(u)
    if name == "Kick":
        return pose_kick(t)
    if name == "KeeperDive":
        return pose_dive(t)
    if name.startswith("Dance"):
        return pose_dance(u, int(name[5:]) - 1)
    if name == "Clap":
        return pose_clap(u)
    if name == "Wave":
        return pose_wave(u)
    if name == "Talk":
        return pose_talk(u)
    raise ValueError("no pose for clip %r" % name)


def euler_quat(x, y, z):
    """Rotations about X, then Y, then Z (each about the parent's axes)."""
    q = gltf.quat_axis_angle((1, 0, 0), x)
    q = gltf.quat_mul(gltf.quat_axis_angle((0, 1, 0), y), q)
    return gltf.quat_mul(gltf.quat_axis_angle((0, 0, 1), z), q)


def _keys(length):
    # About 20 keys a second, at most 24 a clip (the slow ones barely move); loops end on their
    # first pose, so wrapping round is seamless.
    count = min(24, max(8, int(round(length * 20))))
    return [length * i / count for i in range(count + 1)]


def _channel(node, path, times, values):
    # A property that never changes in the clip needs one key.
    if all(v == values[0] for v in values):
        return gltf.Channel(node, path, times[:1], values[:1])
    return gltf.Channel(node, path, times, values)


def clip_channels(kind, frame, name, length, loop, nodes):
    times = _keys(length)
    poses = [clip_pose(name, t % length if loop else t, length) for t in times]
    if loop:
        poses[-1] = poses[0]
    joints = ARM_JOINTS if name == "CarryTray" else [j for j, _ in JOINTS]
    scale = kind.height / 1.75
    channels = []
    for joint in joints:
        values = [euler_quat(*p.rot.get(joint, (0, 0, 0))) for p in poses]
        # Neighbouring keys on the same side of the sphere, so the runtime's blend takes the short way.
        for i in range(1, len(values)):
            if sum(a * b for a, b in zip(values[i - 1], values[i])) < 0:
                values[i] = tuple(-v for v in values[i])
        channels.append(_channel(nodes[joint], "rotation", times, values))
    if name != "CarryTray":
        rest = frame.positions["Hips"]
        values = []
        for p in poses:
            dx, dy, dz = p.hips
            if dy == "seat":
                # Hips down to chair height: the thighs lie level on a seat about a quarter of the height.
                dy = 0.28 * kind.height - rest[1]
            elif dy == "lie":
                dy = 0.11 * kind.build * scale - rest[1]
            else:
                dy *= scale
            values.append((rest[0] + dx * scale, rest[1] + dy, rest[2] + dz * scale))
        channels.append(_channel(nodes["Hips"], "translation", times, values))
    return channels


# -- the file ---------------------------------------------------------------------------------------


def build_document(kind):
    frame = Frame(kind)
    doc = gltf.Document()
    materials = {name: doc.material(name, COLOURS[name]) for name in MATERIALS}

    def body(name, mesh):
        primitives = []
        for material in MATERIALS:
            part = mesh.parts[material]
            if not part["indices"]:
                continue
            primitives.append(gltf.Primitive(part["positions"], part["normals"], part["indices"],
                                             material=materials[material],
                                             uvs=part["uvs"] if material == PRINTED else None,
                                             joints=part["joints"], weights=part["weights"]))
        return doc.mesh(name, primitives)

    near = body(kind.name, build_mesh(kind, frame))
    far = body(kind.name + FAR_SUFFIX, build_mesh(kind, frame, far=True))

    # Joints are made children first, since a node names its children when it is made.
    nodes = {}

    def make(joint):
        kids = [make(j) for j, parent in JOINTS if parent == joint]
        parent = dict(JOINTS)[joint]
        at = frame.positions[joint]
        if parent:
            base = frame.positions[parent]
            at = (at[0] - base[0], at[1] - base[1], at[2] - base[2])
        nodes[joint] = doc.node(joint, translation=at, children=kids)
        return nodes[joint]

    hips = make("Hips")
    joint_nodes = [nodes[j] for j, _ in JOINTS]
    inverse = [gltf.translation_matrix(tuple(-c for c in frame.positions[j])) for j, _ in JOINTS]
    skin = doc.skin(joint_nodes, inverse, skeleton=hips, name="Person")
    near_node = doc.node(kind.name, mesh=near, skin=skin)
    far_node = doc.node(kind.name + FAR_SUFFIX, mesh=far, skin=skin)
    for name, length, loop in CLIPS:
        doc.animation(name, clip_channels(kind, frame, name, length, loop, nodes))
    doc.scene([hips, near_node, far_node])
    return doc


def generate(out):
    for kind in KINDS:
        out.model(kind.name, build_document(kind))
