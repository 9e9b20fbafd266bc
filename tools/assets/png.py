"""PNG files from plain pixel lists (no imaging library), the same bytes on every run.

    encode(width, height, rgba_bytes) -> bytes      rgba_bytes: width * height * 4 bytes, rows top first
    write(path, width, height, rgba_bytes)
    to_bytes(pixels)                                 [[r, g, b, a] floats 0..1, ...] -> bytes
    decode(png_bytes) -> (width, height, rgba_bytes) 8-bit RGBA files, such as encode() writes

Mip chains are made here, when the assets are made, so the game uploads them as they are:
    halved(width, height, rgba) -> (width, height, rgba)  the next smaller level
    mip_stack(width, height, rgba) -> (width, height, rgba)  every smaller level in one picture

A mip stack holds the levels below the full-size picture down to 1 x 1, the largest at the top,
each on the rows below the one before, against the left edge, the rest of each row transparent:
for a 128 x 64 picture it is 64 pixels wide and 32 + 16 + 8 + 4 + 2 + 1 + 1 rows tall. The game's
loader knows the layout from the full-size picture's size and refuses a stack of any other size.
"""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def encode(width, height, rgba):
    if len(rgba) != width * height * 4:
        raise ValueError("png: %dx%d needs %d bytes, got %d" % (width, height, width * height * 4, len(rgba)))
    stride = width * 4
    rows = b"".join(b"\x00" + bytes(rgba[y * stride:(y + 1) * stride]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
            chunk(b"IEND", b""))


def write(path, width, height, rgba):
    with open(path, "wb") as f:
        f.write(encode(width, height, rgba))


def to_bytes(pixels):
    out = bytearray()
    for p in pixels:
        out += bytes(int(max(0.0, min(1.0, c)) * 255 + 0.5) for c in p)
    return bytes(out)


def decode(data):
    """The pixels of an 8-bit RGBA, non-interlaced PNG (any row filter)."""
    if data[:8] != SIGNATURE:
        raise ValueError("png: not a PNG")
    at, header, packed = 8, None, b""
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed += body
        elif kind == b"IEND":
            break
    if header is None or header[2:] != (8, 6, 0, 0, 0):
        raise ValueError("png: only 8-bit RGBA without interlacing is read here")
    width, height = header[0], header[1]
    raw = zlib.decompress(packed)
    stride = width * 4
    out = bytearray(stride * height)
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pick = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pick) & 0xFF
            elif kind != 0:
                raise ValueError("png: unknown row filter %d" % kind)
        out[y * stride:(y + 1) * stride] = line
        previous = line
    return width, height, bytes(out)


def halved(width, height, rgba):
    """Half the size each way (never below one pixel), each pixel the rounded average of the two by
    two (or fewer, at an odd edge) it covers."""
    w, h = max(1, width // 2), max(1, height // 2)
    out = bytearray(w * h * 4)
    for y in range(h):
        rows = range(2 * y, min(2 * y + 2, height))
        for x in range(w):
            columns = range(2 * x, min(2 * x + 2, width))
            n = len(rows) * len(columns)
            for c in range(4):
                total = sum(rgba[(sy * width + sx) * 4 + c] for sy in rows for sx in columns)
                out[(y * w + x) * 4 + c] = (total + n // 2) // n
    return w, h, bytes(out)


def mip_stack(width, height, rgba):
    """Every level below the picture, down to 1 x 1, stacked as the module's notes describe."""
    levels = []
    while width > 1 or height > 1:
        width, height, rgba = halved(width, height, rgba)
        levels.append((width, height, rgba))
    if not levels:
        raise ValueError("png: a 1 x 1 picture has no smaller levels")
    stack_width = levels[0][0]
    out = bytearray()
    for w, h, data in levels:
        for y in range(h):
            out += data[y * w * 4:(y + 1) * w * 4] + bytes((stack_width - w) * 4)
    return stack_width, len(out) // (stack_width * 4), bytes(out)
