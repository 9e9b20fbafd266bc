"""Two tiny models the runtime's tests load: a textured crate and a two-bone bending bar.

sample_crate.glb: a 1 m crate standing on the origin, one material "Crate" with a plank texture.
sample_rig.glb:   a 2 m bar along +Y skinned to "Root" (at 0) and "Tip" (at 1 m), a "Shirt"
                  material, and one clip "Bend" (1 s): the tip turns 0 -> 90 degrees about +Z.
"""
import gltf
import png

NAME = "samples"


def _plank_texture(size=32):
    rgba = bytearray()
    for y in range(size):
        for x in range(size):
            seam = (y % 8) == 0
            grain = ((x * 7 + y * 3) % 11) / 40.0
            shade = 0.45 if seam else 0.75 + grain
            rgba += bytes(int(min(1.0, c) * 255) for c in (shade, shade * 0.72, shade * 0.45)) + b"\xff"
    return png.encode(size, size, bytes(rgba))


def _box(half, centre_y):
    """Twenty-four vertices, four per face so each face keeps its own normal and uvs."""
    faces = [((1, 0, 0), (0, 0, -1), (0, 1, 0)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (1, 0, 0), (0, 0, -1)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0))]
    positions, normals, uvs, indices = [], [], [], []
    for n, u, v in faces:
        base = len(positions)
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            positions.append(tuple(half * (n[i] + su * u[i] + sv * v[i]) + (centre_y if i == 1 else 0)
                                   for i in range(3)))
            normals.append(n)
            uvs.append(((su + 1) / 2, (1 - sv) / 2))
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return positions, normals, uvs, indices


def crate():
    doc = gltf.Document()
    material = doc.material("Crate", (1, 1, 1, 1), texture=doc.texture(_plank_texture(), "planks"))
    positions, normals, uvs, indices = _box(0.5, 0.5)
    mesh = doc.mesh("Crate", [gltf.Primitive(positions, normals, indices, material=material, uvs=uvs)])
    doc.scene([doc.node("Crate", mesh=mesh)])
    return doc


def rig():
    doc = gltf.Document()
    positions, normals, indices, joints, weights = [], [], [], [], []
    rings = 5  # y = 0, 0.5, 1, 1.5, 2
    for r in range(rings):
        y = r * 0.5
        tip = min(1.0, max(0.0, y - 0.5))  # below 0.5 m all root, above 1.5 m all tip
        for x, z in ((-0.1, -0.1), (0.1, -0.1), (0.1, 0.1), (-0.1, 0.1)):
            positions.append((x, y, z))
            normals.append((x * 10, 0, z * 10))
            joints.append((0, 1, 0, 0))
            weights.append((1 - tip, tip, 0, 0))
    for r in range(rings - 1):
        for side in range(4):
            a, b = r * 4 + side, r * 4 + (side + 1) % 4
            indices += [a, b, b + 4, a, b + 4, a + 4]
    shirt = doc.material("Shirt", (0.2, 0.45, 0.8, 1))
    mesh = doc.mesh("Bar", [gltf.Primitive(positions, normals, indices, material=shirt, joints=joints,
                                           weights=weights)])
    tip = doc.node("Tip", translation=(0, 1, 0))
    root = doc.node("Root", children=[tip])
    skin = doc.skin([root, tip], [gltf.translation_matrix((0, 0, 0)), gltf.translation_matrix((0, -1, 0))],
                    skeleton=root)
    body = doc.node("Bar", mesh=mesh, skin=skin)
    doc.animation("Bend", [
        gltf.Channel(tip, "rotation", [0.0, 1.0], [(0, 0, 0, 1), gltf.quat_axis_angle((0, 0, 1), 90)]),
    ])
    doc.scene([root, body])
    return doc


def generate(out):
    out.model("sample_crate", crate())
    out.model("sample_rig", rig())
