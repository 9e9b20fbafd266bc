"""A small writer of binary glTF 2.0 (.glb) files, enough for the game's own models.

Everything is kept in one binary buffer; the JSON keeps the order things were added in, floats are
rounded to six decimals and -0.0 is written as 0.0, so the same calls give the same bytes on every
run and on every machine (the committed models are checked against a fresh run).

    doc = Document()
    skin_mat = doc.material("Skin", (0.93, 0.76, 0.62, 1))
    brick = doc.material("Brick", (1, 1, 1, 1), texture=doc.texture(png_bytes))
    box = doc.mesh("Wall", [Primitive(positions, normals, indices, material=brick, uvs=uvs)])
    root = doc.node("House", children=[doc.node("Wall", mesh=box, translation=(0, 1, 0))])
    doc.scene([root])
    doc.write("assets/models/house.glb")

Skinned meshes: give the primitive `joints` (four joint indices per vertex, indices into the skin's
joint list) and `weights` (four weights per vertex summing to 1), make the joint nodes, then
`doc.skin(joint_nodes, inverse_bind_matrices)` and a node with both `mesh=` and `skin=`.
Clips: `doc.animation("Walk", [Channel(node, "rotation", times, quaternions), ...])`; paths are
"translation", "rotation" (x, y, z, w quaternions) and "scale"; interpolation "LINEAR" or "STEP".

Conventions of the game's models: Y up, metres, the model faces +Z, its origin on the ground.
"""
import json
import math
import struct

import png

FLOAT = 5126
UNSIGNED_BYTE = 5121
UNSIGNED_SHORT = 5123
UNSIGNED_INT = 5125
ARRAY_BUFFER = 34962
ELEMENT_ARRAY_BUFFER = 34963
LINEAR = 9729
LINEAR_MIPMAP_LINEAR = 9987
REPEAT = 10497

_COMPONENTS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}


def _num(x):
    x = round(float(x), 6)
    return 0.0 if x == 0 else x


def _nums(values):
    return [_num(v) for v in values]


class Primitive:
    """One drawable part of a mesh: triangles (indices in threes) of one material."""

    def __init__(self, positions, normals, indices, material=None, uvs=None, colors=None, joints=None,
                 weights=None):
        n = len(positions)
        for name, attr in (("normals", normals), ("uvs", uvs), ("colors", colors), ("joints", joints),
                           ("weights", weights)):
            if attr is not None and len(attr) != n:
                raise ValueError("primitive: %d positions but %d %s" % (n, len(attr), name))
        if (joints is None) != (weights is None):
            raise ValueError("primitive: joints and weights go together")
        if len(indices) % 3:
            raise ValueError("primitive: %d indices is not a list of triangles" % len(indices))
        if indices and (min(indices) < 0 or max(indices) >= n):
            raise ValueError("primitive: an index is outside the %d vertices" % n)
        self.positions = positions
        self.normals = normals
        self.indices = indices
        self.material = material
        self.uvs = uvs
        self.colors = colors
        self.joints = joints
        self.weights = weights


class Channel:
    """One animated property of one node over a clip."""

    def __init__(self, node, path, times, values, interpolation="LINEAR"):
        width = {"translation": 3, "rotation": 4, "scale": 3}.get(path)
        if width is None:
            raise ValueError("channel: unknown path %r" % path)
        if len(times) != len(values) or not times:
            raise ValueError("channel: %d times but %d values" % (len(times), len(values)))
        if any(len(v) != width for v in values):
            raise ValueError("channel: %s values have %d numbers each" % (path, width))
        if any(b < a for a, b in zip(times, times[1:])):
            raise ValueError("channel: times must not go backwards")
        self.node = node
        self.path = path
        self.times = times
        self.values = values
        self.interpolation = interpolation


class Document:
    def __init__(self, generator="Family Day asset generator"):
        self._bin = bytearray()
        self._json = {
            "asset": {"version": "2.0", "generator": generator},
            "scene": 0,
            "scenes": [],
            "nodes": [],
            "meshes": [],
            "materials": [],
            "textures": [],
            "images": [],
            "samplers": [],
            "skins": [],
            "animations": [],
            "accessors": [],
            "bufferViews": [],
            "buffers": [],
        }

    # -- the buffer ----------------------------------------------------------------------------

    def _view(self, data, target=None):
        while len(self._bin) % 4:
            self._bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self._bin), "byteLength": len(data)}
        if target:
            view["target"] = target
        self._bin += data
        self._json["bufferViews"].append(view)
        return len(self._json["bufferViews"]) - 1

    def _accessor(self, values, kind, component=FLOAT, target=None, bounds=False, normalized=False):
        width = _COMPONENTS[kind]
        flat = []
        for v in values:
            if width == 1:
                flat.append(v)
            else:
                if len(v) != width:
                    raise ValueError("accessor: %s wants %d numbers, got %d" % (kind, width, len(v)))
                flat.extend(v)
        fmt = {FLOAT: "f", UNSIGNED_BYTE: "B", UNSIGNED_SHORT: "H", UNSIGNED_INT: "I"}[component]
        if component == FLOAT:
            flat = [_num(x) for x in flat]
        else:
            flat = [int(x) for x in flat]
        data = struct.pack("<%d%s" % (len(flat), fmt), *flat)
        # Vertex attributes must start on four-byte boundaries; byte-sized ones only come in fours.
        if target == ARRAY_BUFFER and component != FLOAT and width != 4:
            raise ValueError("accessor: integer attributes must come in fours")
        accessor = {
            "bufferView": self._view(data, target),
            "componentType": component,
            "count": len(values),
            "type": kind,
        }
        if normalized:
            accessor["normalized"] = True
        if bounds and values:
            columns = [flat[i::width] for i in range(width)]
            accessor["min"] = [_num(min(c)) if component == FLOAT else min(c) for c in columns]
            accessor["max"] = [_num(max(c)) if component == FLOAT else max(c) for c in columns]
        self._json["accessors"].append(accessor)
        return len(self._json["accessors"]) - 1

    # -- what a model is made of ---------------------------------------------------------------

    def _image(self, png_bytes, name=None):
        image = {"bufferView": self._view(bytes(png_bytes)), "mimeType": "image/png"}
        if name:
            image["name"] = name
        self._json["images"].append(image)
        return len(self._json["images"]) - 1

    def texture(self, png_bytes, name=None):
        """An embedded PNG, repeating, filtered with mipmaps. Its smaller levels are made here and
        embedded as a second picture, stacked as png.mip_stack() lays them out, which the texture
        names in its extras as {"mipStack": image}: the game uploads them instead of building
        them when it loads (a reader that does not know the key shows the full-size picture)."""
        if not self._json["samplers"]:
            self._json["samplers"].append({"magFilter": LINEAR, "minFilter": LINEAR_MIPMAP_LINEAR, "wrapS": REPEAT,
                                           "wrapT": REPEAT})
        source = self._image(png_bytes, name)
        texture = {"sampler": 0, "source": source}
        width, height, rgba = png.decode(bytes(png_bytes))
        if width > 1 or height > 1:
            stack = png.encode(*png.mip_stack(width, height, rgba))
            texture["extras"] = {"mipStack": self._image(stack, name + " mips" if name else None)}
        self._json["textures"].append(texture)
        return len(self._json["textures"]) - 1

    def material(self, name, color=(1, 1, 1, 1), texture=None, metallic=0.0, roughness=0.9, double_sided=False,
                 emissive=None):
        pbr = {"baseColorFactor": _nums(color), "metallicFactor": _num(metallic), "roughnessFactor": _num(roughness)}
        if texture is not None:
            pbr["baseColorTexture"] = {"index": texture}
        material = {"name": name, "pbrMetallicRoughness": pbr}
        if double_sided:
            material["doubleSided"] = True
        if emissive is not None:
            material["emissiveFactor"] = _nums(emissive)
        if len(color) == 4 and color[3] < 1:
            material["alphaMode"] = "BLEND"
        self._json["materials"].append(material)
        return len(self._json["materials"]) - 1

    def mesh(self, name, primitives):
        out = []
        for p in primitives:
            attributes = {
                "POSITION": self._accessor(p.positions, "VEC3", target=ARRAY_BUFFER, bounds=True),
                "NORMAL": self._accessor(p.normals, "VEC3", target=ARRAY_BUFFER),
            }
            if p.uvs is not None:
                attributes["TEXCOORD_0"] = self._accessor(p.uvs, "VEC2", target=ARRAY_BUFFER)
            if p.colors is not None:
                attributes["COLOR_0"] = self._accessor(p.colors, "VEC4", target=ARRAY_BUFFER)
            if p.joints is not None:
                component = UNSIGNED_BYTE if max(max(j) for j in p.joints) < 256 else UNSIGNED_SHORT
                attributes["JOINTS_0"] = self._accessor(p.joints, "VEC4", component, target=ARRAY_BUFFER)
                attributes["WEIGHTS_0"] = self._accessor(p.weights, "VEC4", target=ARRAY_BUFFER)
            index_type = UNSIGNED_SHORT if len(p.positions) < 65536 else UNSIGNED_INT
            primitive = {
                "attributes": attributes,
                "indices": self._accessor(p.indices, "SCALAR", index_type, target=ELEMENT_ARRAY_BUFFER),
                "mode": 4,
            }
            if p.material is not None:
                primitive["material"] = p.material
            out.append(primitive)
        self._json["meshes"].append({"name": name, "primitives": out})
        return len(self._json["meshes"]) - 1

    def node(self, name, mesh=None, skin=None, translation=None, rotation=None, scale=None, children=None):
        node = {"name": name}
        if mesh is not None:
            node["mesh"] = mesh
        if skin is not None:
            node["skin"] = skin
        if translation is not None and any(translation):
            node["translation"] = _nums(translation)
        if rotation is not None and tuple(rotation) != (0, 0, 0, 1):
            node["rotation"] = _nums(rotation)
        if scale is not None and tuple(scale) != (1, 1, 1):
            node["scale"] = _nums(scale)
        if children:
            node["children"] = list(children)
        self._json["nodes"].append(node)
        return len(self._json["nodes"]) - 1

    def add_children(self, parent, children):
        self._json["nodes"][parent].setdefault("children", []).extend(children)

    def skin(self, joints, inverse_bind_matrices, skeleton=None, name=None):
        """`inverse_bind_matrices`: one 4x4 per joint, 16 numbers in column-major order."""
        if len(joints) != len(inverse_bind_matrices):
            raise ValueError("skin: %d joints but %d matrices" % (len(joints), len(inverse_bind_matrices)))
        skin = {"joints": list(joints), "inverseBindMatrices": self._accessor(inverse_bind_matrices, "MAT4")}
        if skeleton is not None:
            skin["skeleton"] = skeleton
        if name:
            skin["name"] = name
        self._json["skins"].append(skin)
        return len(self._json["skins"]) - 1

    def animation(self, name, channels):
        samplers, targets = [], []
        for c in channels:
            samplers.append({
                "input": self._accessor(c.times, "SCALAR", bounds=True),
                "output": self._accessor(c.values, "VEC4" if c.path == "rotation" else "VEC3"),
                "interpolation": c.interpolation,
            })
            targets.append({"sampler": len(samplers) - 1, "target": {"node": c.node, "path": c.path}})
        self._json["animations"].append({"name": name, "samplers": samplers, "channels": targets})
        return len(self._json["animations"]) - 1

    def scene(self, roots, name="Scene"):
        self._json["scenes"].append({"name": name, "nodes": list(roots)})
        return len(self._json["scenes"]) - 1

    # -- the file ------------------------------------------------------------------------------

    def to_glb(self):
        if not self._json["scenes"]:
            raise ValueError("glb: no scene (call scene() with the root nodes)")
        body = dict((k, v) for k, v in self._json.items() if v != [])
        body["scenes"] = self._json["scenes"]
        while len(self._bin) % 4:
            self._bin.append(0)
        body["buffers"] = [{"byteLength": len(self._bin)}]
        text = json.dumps(body, separators=(",", ":")).encode("utf-8")
        text += b" " * (-len(text) % 4)
        total = 12 + 8 + len(text) + 8 + len(self._bin)
        return (struct.pack("<4sII", b"glTF", 2, total) + struct.pack("<I4s", len(text), b"JSON") + text +
                struct.pack("<I4s", len(self._bin), b"BIN\x00") + bytes(self._bin))

    def write(self, path):
        with open(path, "wb") as f:
            f.write(self.to_glb())


# -- small maths the generators share --------------------------------------------------------------


def quat_axis_angle(axis, degrees):
    """The rotation of `degrees` about `axis`, as glTF's (x, y, z, w)."""
    x, y, z = axis
    length = math.sqrt(x * x + y * y + z * z)
    half = math.radians(degrees) / 2
    s = math.sin(half) / length
    return (x * s, y * s, z * s, math.cos(half))


def quat_mul(a, b):
    """a then b applied to a vector is quat_mul(b, a); this is the plain Hamilton product a * b."""
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def translation_matrix(t):
    """A 4x4 translation in glTF's column-major order (e.g. an inverse bind matrix of -joint_position)."""
    x, y, z = t
    return [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1]
