#!/usr/bin/env python3
"""pe_resources.py WHAT FILE [ICO]: what a Windows program (64-bit PE) carries in its resources, read from
the file itself, one fact a line:
  icon FILE ICO   nothing when every image of the icon file ICO is among FILE's icon images byte for byte,
                  else the images missing ("missing 16x16 ...")
  version FILE    the fixed file version ("0.1.0.0"), then each string of the version information as
                  NAME=VALUE
  manifest FILE   the manifest's text
Exit status 1 when FILE has no such resource or isn't a 64-bit PE."""
import struct
import sys

RT_ICON, RT_VERSION, RT_MANIFEST = 3, 16, 24


def resources(path):
    """{type id: [data of each resource of that type]} (named types are left out)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"MZ":
        sys.exit(f"{path}: not a Windows program")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit(f"{path}: no PE header")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x20B:
        sys.exit(f"{path}: not a 64-bit program")
    resource_rva = struct.unpack_from("<I", data, optional + 112 + 2 * 8)[0]
    if resource_rva == 0:
        return {}
    table = optional + optional_size
    spans = []
    for i in range(sections):
        size, rva, _, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
        spans.append((rva, size, raw))

    def offset(rva):
        for start, size, raw in spans:
            if start <= rva < start + max(size, 1):
                return raw + rva - start
        sys.exit(f"{path}: an address outside every section")

    base = offset(resource_rva)

    def entries(directory):
        named, ids = struct.unpack_from("<HH", data, base + directory + 12)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * i)
            yield name, target

    found = {}
    for kind, names in entries(0):
        if kind & 0x80000000:
            continue
        for _, languages in entries(names & 0x7FFFFFFF):
            for _, leaf in entries(languages & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", data, base + leaf)
                start = offset(rva)
                found.setdefault(kind, []).append(data[start:start + size])
    return found


def icon_images(path):
    """{(width, height): image bytes} of an icon file."""
    with open(path, "rb") as f:
        data = f.read()
    count = struct.unpack_from("<H", data, 4)[0]
    images = {}
    for i in range(count):
        width, height, _, _, _, _, size, start = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        images[(width or 256, height or 256)] = data[start:start + size]
    return images


def version_strings(block):
    """The fixed version and the NAME=VALUE strings of a VS_VERSIONINFO block."""
    fixed = block.find(struct.pack("<I", 0xFEEF04BD))
    if fixed < 0:
        sys.exit("no fixed file information")
    ms, ls = struct.unpack_from("<II", block, fixed + 8)
    lines = [f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"]
    text = block.decode("utf-16-le", errors="replace")
    for name in ("CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
                 "OriginalFilename", "ProductName", "ProductVersion"):
        at = text.find(name + "\0")
        if at >= 0:
            value = text[at + len(name):].lstrip("\0").split("\0", 1)[0]
            lines.append(f"{name}={value}")
    return lines


def main():
    what, path = sys.argv[1], sys.argv[2]
    found = resources(path)
    if what == "icon":
        have = set(found.get(RT_ICON, []))
        missing = [f"{w}x{h}" for (w, h), image in sorted(icon_images(sys.argv[3]).items()) if image not in have]
        if missing or not have:
            print("missing " + " ".join(missing or ["every image"]), file=sys.stderr)
        return 1 if missing or not have else 0
    kind = {"version": RT_VERSION, "manifest": RT_MANIFEST}[what]
    if kind not in found:
        print(f"{path}: no {what} resource", file=sys.stderr)
        return 1
    if what == "version":
        print("\n".join(version_strings(found[kind][0])))
    else:
        print(found[kind][0].decode("utf-8", errors="replace"))
    return 0


sys.exit(main())
