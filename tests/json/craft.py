"""Small Matroska files written byte by byte, for what mkvmerge won't make: names that are no valid UTF-8 or
hold control characters, an Opus track without the codec private data that mkvmerge -J leaves out."""
import struct


def _vid(i):
    return i.to_bytes((i.bit_length() + 7) // 8, "big")


def _vsize(s):
    length = 1
    while length < 8 and s >= (1 << (7 * length)) - 1:
        length += 1
    return ((1 << (7 * length)) | s).to_bytes(length, "big")


def el(i, *children):
    payload = b"".join(children)
    return _vid(i) + _vsize(len(payload)) + payload


def uint(i, v):
    return el(i, v.to_bytes(max(1, (v.bit_length() + 7) // 8), "big"))


def text(i, t):
    return el(i, t if isinstance(t, bytes) else t.encode())


def flt(i, v):
    return el(i, struct.pack(">d", v))


def block(track, data):
    return el(0xA3, bytes([0x80 | track]) + struct.pack(">h", 0) + b"\x80" + data)


def matroska(muxing_app=b"craft", tracks=(), attachments=()):
    """tracks: (number, type, codec, extra element bytes); attachments: (name, mime, data, uid)."""
    ebml = el(0x1A45DFA3, uint(0x4286, 1), uint(0x42F7, 1), uint(0x42F2, 4), uint(0x42F3, 8),
              text(0x4282, "matroska"), uint(0x4287, 4), uint(0x4285, 2))
    info = el(0x1549A966, uint(0x2AD7B1, 1000000), text(0x4D80, muxing_app), text(0x5741, "craft"),
              flt(0x4489, 1000.0))
    entries = [el(0xAE, uint(0xD7, n), uint(0x73C5, 100 + n), uint(0x83, kind), text(0x86, codec), extra)
               for n, kind, codec, extra in tracks]
    files = [el(0x61A7, text(0x466E, name), text(0x4660, mime), el(0x465C, data), uint(0x46AE, uid))
             for name, mime, data, uid in attachments]
    body = [info, el(0x1654AE6B, *entries)]
    if files:
        body.append(el(0x1941A469, *files))
    body.append(el(0x1F43B675, uint(0xE7, 0), *[block(n, b"\xfc\x00\x00") for n, _, _, _ in tracks]))
    return ebml + el(0x18538067, *body)


# Elements a track entry may add.
def name(value):
    return text(0x536E, value)


def language(value):
    return text(0x22B59C, value)


def audio(frequency, channels):
    return el(0xE1, flt(0xB5, frequency), uint(0x9F, channels))
