#!/usr/bin/env python3
"""Cuts one face out of a font collection down to the game's characters.

    python3 tools/font/subset.py --pyftsubset PYFTSUBSET --collection FILE.ttc \\
        --family "Noto Sans CJK JP" --style Regular --unicodes CHARS.txt --out FACE.otf

The face is looked up by its family and style names (name IDs 1 and 2) in
the collection's own name tables, not by a number: the faces' order inside
a collection is the font's packaging, and the wrong face of Noto Sans CJK
draws the right characters with another region's glyph forms. CHARS.txt is
tools/font/charset.py's list. pyftsubset (Debian's fonttools) does the
cutting; it keeps the face's names, metrics and 'modified' date, so the same
inputs give the same bytes. The output is written whole or not at all.
"""
import argparse
import os
import struct
import subprocess
import sys


class FontError(Exception):
    pass


def face_offsets(data, path):
    tag = data[:4]
    if tag == b"ttcf":
        if len(data) < 12:
            raise FontError("%s: truncated collection header" % path)
        (count,) = struct.unpack(">I", data[8:12])
        if count == 0 or 12 + 4 * count > len(data):
            raise FontError("%s: collection header names %d faces" % (path, count))
        return list(struct.unpack(">%dI" % count, data[12:12 + 4 * count]))
    if tag in (b"OTTO", b"\x00\x01\x00\x00", b"true"):
        return [0]
    raise FontError("%s: not an OpenType font or collection" % path)


def face_names(data, offset, path):
    """(family, style) of the face whose table directory is at `offset`."""
    if offset + 12 > len(data):
        raise FontError("%s: a face lies past the end of the file" % path)
    (tables,) = struct.unpack(">H", data[offset + 4:offset + 6])
    name_at = None
    for k in range(tables):
        rec = offset + 12 + 16 * k
        if rec + 16 > len(data):
            raise FontError("%s: truncated table directory" % path)
        tag, _, table_offset, length = struct.unpack(">4sIII", data[rec:rec + 16])
        if tag == b"name":
            name_at = (table_offset, length)
    if not name_at or name_at[0] + name_at[1] > len(data):
        raise FontError("%s: a face without a name table" % path)
    base, length = name_at
    _, count, strings = struct.unpack(">HHH", data[base:base + 6])
    found = {}
    for k in range(count):
        rec = base + 6 + 12 * k
        if rec + 12 > base + length:
            break
        platform, encoding, _, name_id, size, at = struct.unpack(">HHHHHH", data[rec:rec + 12])
        # The Windows Unicode names, which every OpenType font carries.
        if platform == 3 and encoding in (1, 10) and name_id in (1, 2) and name_id not in found:
            raw = data[base + strings + at:base + strings + at + size]
            found[name_id] = raw.decode("utf-16-be", errors="replace")
    return found.get(1, ""), found.get(2, "")


def find_face(path, family, style):
    with open(path, "rb") as f:
        data = f.read()
    seen = []
    for index, offset in enumerate(face_offsets(data, path)):
        names = face_names(data, offset, path)
        if names == (family, style):
            return index
        seen.append("%d: %s %s" % (index, names[0], names[1]))
    raise FontError("%s: no face \"%s %s\" (it holds %s)" % (path, family, style, "; ".join(seen)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--pyftsubset", required=True)
    parser.add_argument("--collection", required=True)
    parser.add_argument("--family", required=True)
    parser.add_argument("--style", required=True)
    parser.add_argument("--unicodes", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    try:
        index = find_face(args.collection, args.family, args.style)
    except (OSError, FontError) as e:
        print("subset: %s" % e, file=sys.stderr)
        return 1
    tmp = args.out + ".tmp"
    command = [args.pyftsubset, args.collection, "--font-number=%d" % index,
               "--unicodes-file=" + args.unicodes, "--output-file=" + tmp,
               # Kept as they are: every name (the family, which the
               # game and the tests check, and the font's licence) and
               # the face's own date.
               "--name-IDs=*", "--no-recalc-timestamp"]
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    result = subprocess.run(command)
    if result.returncode != 0:
        if os.path.exists(tmp):
            os.remove(tmp)
        print("subset: pyftsubset failed on face %d of %s" % (index, args.collection), file=sys.stderr)
        return 1
    os.replace(tmp, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
