"""PNG files from plain pixel lists (no imaging library), the same bytes on every run.

    encode(width, height, rgba_bytes) -> bytes      rgba_bytes: width * height * 4 bytes, rows top first
    write(path, width, height, rgba_bytes)
    to_bytes(pixels)                                 [[r, g, b, a] floats 0..1, ...] -> bytes
"""
import struct
import zlib


def encode(width, height, rgba):
    if len(rgba) != width * height * 4:
        raise ValueError("png: %dx%d needs %d bytes, got %d" % (width, height, width * height * 4, len(rgba)))
    stride = width * 4
    rows = b"".join(b"\x00" + bytes(rgba[y * stride:(y + 1) * stride]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
            chunk(b"IEND", b""))


def write(path, width, height, rgba):
    with open(path, "wb") as f:
        f.write(encode(width, height, rgba))


def to_bytes(pixels):
    out = bytearray()
    for p in pixels:
        out += bytes(int(max(0.0, min(1.0, c)) * 255 + 0.5) for c in p)
    return bytes(out)
