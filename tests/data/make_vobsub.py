#!/usr/bin/env python3
"""Writes a VobSub subtitle stream, STEM.idx and STEM.sub, of COUNT small pictures, one every SPACING
milliseconds, for mkvmerge to take (ffmpeg can't make one from text):

    make_vobsub.py STEM [COUNT [SPACING]]

The .sub is an MPEG-2 program stream as on a DVD: per picture one 2048-byte pack (pack header, a private
stream 1 PES packet with the picture's presentation time and substream 0x20, padding), the packet holding
one subpicture unit: its size, where its control sequences start, the two fields' run-length coded lines,
and two control sequences (palette, contrast, area, where each field starts, start display; then after
the display time, stop display). The .idx names the palette, the language and each picture's time and
place in the .sub. Deterministic: the same arguments give the same bytes."""
import sys

PACK = 2048
WIDTH, HEIGHT = 160, 40  # each picture; a field holds every second line


def pack_header(scr):
    """An MPEG-2 pack header with its system clock at scr (90 kHz), DVD's mux rate, no stuffing."""
    return bytes([0x00, 0x00, 0x01, 0xBA,
                  0x44 | ((scr >> 27) & 0x38) | ((scr >> 28) & 0x03),
                  (scr >> 20) & 0xFF,
                  0x04 | ((scr >> 12) & 0xF8) | ((scr >> 13) & 0x03),
                  (scr >> 5) & 0xFF,
                  0x04 | ((scr << 3) & 0xF8),
                  0x01,
                  0x01, 0x89, 0xC3, 0xF8])


def pts_bytes(pts):
    return bytes([0x21 | ((pts >> 29) & 0x0E), (pts >> 22) & 0xFF, 0x01 | ((pts >> 14) & 0xFE),
                  (pts >> 7) & 0xFF, 0x01 | ((pts << 1) & 0xFE)])


def line(index, row):
    """One line of runs of colours 1 and 2, each run a byte ("00nnnncc", 4 to 15 pixels), the rest of the
    line in colour 0 (the code of 16 bits with a count of 0)."""
    out = bytearray()
    run = 4 + (index + row) % 12
    left, colour = WIDTH, 1
    while left > run:
        out.append((run << 2) | colour)
        left -= run
        colour = 3 - colour
    out += bytes([0x00, 0x00])
    return bytes(out)


def subpicture(index, duration_ms):
    top = b"".join(line(index, row) for row in range(0, HEIGHT, 2))
    bottom = b"".join(line(index, row) for row in range(1, HEIGHT, 2))
    pixels = top + bottom
    first = 4 + len(pixels)
    x2, y2 = WIDTH - 1, HEIGHT - 1
    start = bytes([0x03, 0x01, 0x23,  # palette: colours 3 2 1 0 of the .idx's sixteen
                   0x04, 0xFF, 0xF0,  # contrast: opaque, background transparent
                   0x05, 0x00, 0x00 | (x2 >> 8), x2 & 0xFF, 0x00, 0x00 | (y2 >> 8), y2 & 0xFF,  # area
                   0x06, 0x00, 0x04, (4 + len(top)) >> 8, (4 + len(top)) & 0xFF,  # where each field starts
                   0x01,  # start display
                   0xFF])
    second = first + 4 + len(start)
    delay = duration_ms * 90 // 1024  # in units of 1024 ticks of 90 kHz
    stop = bytes([delay >> 8, delay & 0xFF, second >> 8, second & 0xFF, 0x02, 0xFF])
    body = pixels + bytes([0x00, 0x00, second >> 8, second & 0xFF]) + start + stop
    size = 4 + len(body)
    return bytes([size >> 8, size & 0xFF, first >> 8, first & 0xFF]) + body


def pack(index, pts, duration_ms):
    spu = subpicture(index, duration_ms)
    payload = bytes([0x81, 0x80, 0x05]) + pts_bytes(pts) + bytes([0x20]) + spu
    out = pack_header(pts) + bytes([0x00, 0x00, 0x01, 0xBD, len(payload) >> 8, len(payload) & 0xFF]) + payload
    padding = PACK - len(out) - 6
    assert padding >= 0, "a picture outgrew its pack"
    return out + bytes([0x00, 0x00, 0x01, 0xBE, padding >> 8, padding & 0xFF]) + b"\xFF" * padding


def main():
    if not 2 <= len(sys.argv) <= 4:
        sys.exit("usage: make_vobsub.py STEM [COUNT [SPACING]]")
    stem = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    spacing = int(sys.argv[3]) if len(sys.argv) > 3 else 60
    lines = ["# VobSub index file, v7 (do not modify this line!)",
             "size: 720x480",
             "org: 0, 0",
             "scale: 100%, 100%",
             "alpha: 100%",
             "smooth: OFF",
             "fadein/out: 50, 50",
             "align: OFF at LEFT TOP",
             "time offset: 0",
             "forced subs: OFF",
             "palette: 000000, ffffff, 808080, 202020, 828282, 828282, 828282, 828282, 828282, 828282, "
             "828282, 828282, 828282, 828282, 828282, 828282",
             "custom colors: OFF, tridx: 0000, colors: 000000, 000000, 000000, 000000",
             "langidx: 0",
             "",
             "id: en, index: 0"]
    sub = bytearray()
    for i in range(count):
        ms = 1000 + i * spacing
        lines.append("timestamp: %02d:%02d:%02d:%03d, filepos: %09x"
                     % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000, len(sub)))
        sub += pack(i, ms * 90, spacing * 5 // 6)
    with open(stem + ".sub", "wb") as out:
        out.write(sub)
    with open(stem + ".idx", "w", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


main()
