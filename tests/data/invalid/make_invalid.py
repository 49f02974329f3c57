#!/usr/bin/env python3
"""Writes the malformed inputs kept in this folder (each replayed by test_matroska's InvalidInputs tests
and, in the fuzzing build, by fuzz_matroska_replay under the sanitizers). Deterministic: run it again and
nothing changes. An input the fuzzer finds is copied here as it is, under a name that says what it does."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def vid(i):
    return i.to_bytes((i.bit_length() + 7) // 8, "big")


def vsize(s, length=0):
    if length == 0:
        length = 1
        while length < 8 and s >= (1 << (7 * length)) - 1:
            length += 1
    return ((1 << (7 * length)) | s).to_bytes(length, "big")


UNKNOWN = b"\x01\xff\xff\xff\xff\xff\xff\xff"


def el(i, *children, size=None, size_length=0):
    payload = b"".join(children)
    return vid(i) + vsize(len(payload) if size is None else size, size_length) + payload


def uint(i, v, width=0):
    width = width or max(1, (v.bit_length() + 7) // 8)
    return el(i, v.to_bytes(width, "big"))


def text(i, t):
    return el(i, t.encode() if isinstance(t, str) else t)


EBML = el(0x1A45DFA3, uint(0x4286, 1), uint(0x42F7, 1), text(0x4282, "matroska"))
SEGMENT, SEEKHEAD, SEEK, SEEKID, SEEKPOS = 0x18538067, 0x114D9B74, 0x4DBB, 0x53AB, 0x53AC
INFO, TRACKS, ENTRY, CLUSTER, CUES, TAGS, TAG = 0x1549A966, 0x1654AE6B, 0xAE, 0x1F43B675, 0x1C53BB6B, 0x1254C367, 0x7373
ATTACHMENTS, ATTACHED, FILENAME, MIME, FILEDATA = 0x1941A469, 0x61A7, 0x466E, 0x4660, 0x465C
TARGETS, TAGTRACKUID, SIMPLETAG, TAGNAME, TAGSTRING = 0x63C0, 0x63C5, 0x67C8, 0x45A3, 0x4487


def track(number, uid=None):
    more = uint(0x73C5, uid) if uid is not None else b""
    return el(ENTRY, uint(0xD7, number), uint(0x83, 1), text(0x86, "V_TEST"), more)


def seek(target, position):
    return el(SEEK, el(SEEKID, vid(target)), uint(SEEKPOS, position, 8))


# Statistics count only when their Tag names the Segment's writing application: the files with a bit rate
# start with WRITER's Info.
WRITER = el(INFO, text(0x5741, "w"))


def bps_tag(uids, value):
    return el(TAG, el(TARGETS, *[uint(TAGTRACKUID, u) for u in uids]),
              el(SIMPLETAG, text(TAGNAME, "BPS"), text(TAGSTRING, value)),
              el(SIMPLETAG, text(TAGNAME, "_STATISTICS_WRITING_APP"), text(TAGSTRING, "w")))


def segment(*children, size=None):
    body = b"".join(children)
    return EBML + (el(SEGMENT, body) if size is None else vid(SEGMENT) + vsize(size, 8) + body)


INPUTS = {}

# A SeekHead that points at itself and at a second SeekHead that points back: visited once each.
first = el(SEEKHEAD, seek(SEEKHEAD, 0), seek(SEEKHEAD, 0), seek(TRACKS, 0))
second_at = len(first)
first = el(SEEKHEAD, seek(SEEKHEAD, 0), seek(SEEKHEAD, second_at), seek(TRACKS, 0))
INPUTS["seek_head_cycle.mkv"] = segment(first, el(SEEKHEAD, seek(SEEKHEAD, 0), seek(SEEKHEAD, second_at)),
                                        el(TRACKS, track(1)))

# The end of a Segment without a seek index full of Cluster IDs whose sizes chain into each other: the
# look at the Segment's end stays linear in what it reads.
chain = b""
for _ in range(3000):
    chain = el(CLUSTER, b"\xa5" * 3) + chain
INPUTS["tail_of_chained_clusters.mkv"] = segment(WRITER, el(TRACKS, track(1, 5)), el(CLUSTER, b"\xa5" * 40), chain,
                                                 el(TAGS, bps_tag([5], "1000")))

# The end holds only Void elements and a Cluster that runs past the end of a file that is not cut short.
INPUTS["tail_cluster_past_a_complete_end.mkv"] = segment(
    el(TRACKS, track(1, 5)), el(CLUSTER, b"\xa5" * 40), el(0xEC, b"\x00" * 5), vid(CLUSTER) + vsize(500, 8) + b"\xa5" * 20)

# A Segment of unknown size whose Clusters end in one of unknown size, then Tags.
INPUTS["unknown_size_cluster_before_tags.mkv"] = EBML + vid(SEGMENT) + UNKNOWN + WRITER + \
    el(TRACKS, track(1, 5)) + el(CLUSTER, b"\xa5" * 40) + vid(CLUSTER) + UNKNOWN + b"\xa3\x84\x81\x00\x00\x80" + \
    el(TAGS, bps_tag([5], "7"))

# A Tag naming more TrackUIDs than tracks can have, the track's own last.
INPUTS["tag_with_too_many_track_uids.mkv"] = segment(WRITER, el(TRACKS, track(1, 70000)),
                                                      el(TAGS, bps_tag(list(range(1, 5001)) + [70000], "9")))

# Attachments whose FileData sizes overflow their AttachedFile, and one of unknown size: neither is one that
# mkvextract extracts, the third is its attachment 1.
INPUTS["file_data_overflows.mkv"] = segment(el(ATTACHMENTS,
                                               el(ATTACHED, text(FILENAME, "a"), text(MIME, "x/y"),
                                                  vid(FILEDATA) + vsize(1 << 40, 8)),
                                               el(ATTACHED, text(FILENAME, "b"), text(MIME, "x/y"),
                                                  vid(FILEDATA) + UNKNOWN + b"xy"),
                                               el(ATTACHED, text(FILENAME, "c"), text(MIME, "x/y"),
                                                  el(FILEDATA, b"\x01\x02"))))


# An attachment as mkvmerge writes one: name, MIME type, data (its name as its bytes, for the tests to tell
# which one mkvextract gave).
def attached(name, data=True, mime="text/plain"):
    return el(ATTACHED, text(FILENAME, name), text(MIME, mime) if mime is not None else b"",
              el(FILEDATA, name.encode()) if data else b"")


# Attachments numbered as mkvextract numbers them: across two Attachments elements with a Cluster between
# them, leaving out AttachedFiles without a FileData (first, in the middle, last) or without a MIME type.
INPUTS["attachments_across_elements.mkv"] = segment(
    el(INFO, text(0x4D80, "m"), text(0x5741, "w")), el(TRACKS, track(1)),
    el(ATTACHMENTS, attached("no_data_1", data=False), attached("a.txt"), attached("no_mime", mime=None)),
    el(CLUSTER, b"\xe7\x81\x00"),
    el(ATTACHMENTS, attached("b.txt"), attached("no_data_2", data=False), attached("c.txt"),
       attached("no_data_3", data=False)))

# Two Attachments elements after the Clusters, which the SeekHead names later one first: numbered in file
# order all the same. Then an Attachments element after one of unknown size, which mkvextract never sees.
cluster = el(CLUSTER, b"\xe7\x81\x00")
head = el(INFO, text(0x4D80, "m"), text(0x5741, "w")) + el(TRACKS, track(1)) + cluster
x = el(ATTACHMENTS, attached("x.txt"))
y = el(ATTACHMENTS, attached("y.txt"), attached("z.txt"))
seek_head_size = len(el(SEEKHEAD, seek(ATTACHMENTS, 0), seek(ATTACHMENTS, 0)))
x_at = seek_head_size + len(head)
y_at = x_at + len(x) + len(cluster)
INPUTS["attachments_indexed_out_of_file_order.mkv"] = segment(
    el(SEEKHEAD, seek(ATTACHMENTS, y_at), seek(ATTACHMENTS, x_at)), head, x, cluster, y,
    vid(TAGS) + UNKNOWN + el(TAG, el(TARGETS)), el(ATTACHMENTS, attached("after_unknown_size.txt")))

# A text at the longest the reader keeps, cut inside a UTF-8 sequence; a Language of zero bytes only.
INPUTS["text_cut_at_the_cap.mkv"] = segment(
    el(INFO, text(0x5741, "a" * 20478 + "\u00e9")),
    el(TRACKS, el(ENTRY, uint(0xD7, 1), text(0x22B59C, b"\x00" * 8), text(0x22B59D, ""))))

# Numbers of every width in the places the reader reads numbers: 0, 9 and 8 bytes, floats of 3 bytes.
INPUTS["number_widths.mkv"] = segment(
    el(INFO, el(0x2AD7B1, b""), el(0x4489, b"\x01\x02\x03"), uint(0x2AD7B1, 5, 9)),
    el(TRACKS, el(ENTRY, uint(0xD7, 1, 8), el(0x88, b""), uint(0x55AA, 3, 9), el(0xE1, el(0xB5, b"\x01\x02\x03"),
                                                                                    uint(0x9F, 2, 9)))),
    el(TAGS, el(TAG, el(TARGETS, uint(TAGTRACKUID, 0)), el(SIMPLETAG, text(TAGNAME, "NUMBER_OF_BYTES"),
                                                          text(TAGSTRING, "99999999999999999999")))))

# A Segment that declares more than the file holds, cut inside its Tracks.
INPUTS["segment_cut_inside_tracks.mkv"] = segment(el(INFO, text(0x5741, "w")), el(TRACKS, track(1), track(2)),
                                                  size=1 << 40)[:-7]

# Deep nesting: 3000 ChapterAtoms each inside the one before.
atoms = uint(0x73C4, 1)
for _ in range(3000):
    atoms = el(0xB6, atoms)
INPUTS["deep_chapter_atoms.mkv"] = segment(el(0x1043A770, el(0x45B9, atoms)))

# EBML headers with a child that can't be read (a size of 9 octets, an unknown size, a size past the
# header's end): the header's parse ends there and the Segment is found at the header's declared end; the
# DocType read before the damage decides, else the header's bytes naming Matroska do; a header that names
# no Matroska kind is taken for a Segment that starts with one of Matroska's elements. The header's own size
# unreadable: no Segment can be found.
def header(*children):
    return el(0x1A45DFA3, *children)


NINE_OCTETS_8 = b"\x00\x80" + b"\x00" * 6 + b"\x08"
HEADER_TAIL = uint(0x4287, 4) + uint(0x4285, 2)
TWO_TRACKS = el(INFO, text(0x4D80, "m"), text(0x5741, "w")) + el(TRACKS, track(1), track(2))
INPUTS["doc_type_size_in_nine_octets.mkv"] = header(
    uint(0x4286, 1), uint(0x42F7, 1), b"\x42\x82" + NINE_OCTETS_8 + b"matroska", HEADER_TAIL) + el(SEGMENT, TWO_TRACKS)
INPUTS["doc_type_of_unknown_size.mkv"] = header(
    uint(0x4286, 1), uint(0x42F7, 1), b"\x42\x82\xff" + b"matroska", HEADER_TAIL) + el(SEGMENT, TWO_TRACKS)
INPUTS["version_size_in_nine_octets_before_the_doc_type.mkv"] = header(
    b"\x42\x86\x00\x80" + b"\x00" * 6 + b"\x01\x01", text(0x4282, "webm"), HEADER_TAIL) + el(SEGMENT, TWO_TRACKS)
INPUTS["doc_type_overflows_the_header.mkv"] = header(
    uint(0x4286, 1), b"\x42\x82" + vsize(100) + b"matroska", HEADER_TAIL) + el(SEGMENT, TWO_TRACKS)
INPUTS["unreadable_doc_type_of_another_kind.mkv"] = header(
    b"\x42\x82" + NINE_OCTETS_8 + b"mkvother", HEADER_TAIL) + el(SEGMENT, TWO_TRACKS)
INPUTS["header_of_unknown_size.mkv"] = vid(0x1A45DFA3) + b"\xff" + text(0x4282, "matroska") + el(SEGMENT, TWO_TRACKS)

# What fuzzers find of WebM readers: a header whose DocType reads "0000" among elements no EBML header has,
# then a whole Segment (Info, Tracks, a Cluster): Matroska to the tool, and so to the reader. A header of
# another kind before a body that is no Segment of Matroska's: refused.
INPUTS["doc_type_0000_among_unknown_header_elements.mkv"] = header(
    uint(0x4286, 1), text(0x4299, "??"), text(0x4282, "0000"), uint(0x42AA, 3), HEADER_TAIL) + \
    el(SEGMENT, el(0xEC, b"\x00" * 4), TWO_TRACKS, el(CLUSTER, b"\xe7\x81\x00"))
INPUTS["another_kind_without_segment.mkv"] = header(uint(0x4286, 1), text(0x4282, "0000")) + \
    el(0x1F000001, text(0x4444, "not matroska"))

for name, data in INPUTS.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
