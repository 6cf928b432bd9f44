#!/usr/bin/env python3
"""Lists the characters the game can put on screen, for the bundled font.

    python3 tools/font/charset.py --content content --src src --out FILE

The list is printable ASCII (the numbers, scores and names the code builds
at run time) plus every other character that occurs in the content's texts
and in the code's string literals:

  - content/scenes, content/templates, content/anim: every string of the
    JSON files, keys too (so a \\u escape counts as the character it means);
  - content/GameData: every character of the tables;
  - src: the string literals of the C++ sources (ordinary, prefixed and raw
    ones, escapes decoded); comments are not shown, so they do not count.

FILE gets one "U+XXXX  # c" line per character, sorted, which is what
pyftsubset's --unicodes-file reads. It is rewritten only when the list
changes, so the subset made from it is remade only then.

A content file that is not sound JSON or not UTF-8 still gives its
characters (a warning says so): refusing it is the content check's job,
and the check can only run once the build has gone through.
"""
import argparse
import json
import os
import sys

CONTENT_JSON_DIRS = ("scenes", "templates", "anim")
CONTENT_TABLE_DIRS = ("GameData",)
TABLE_EXTENSIONS = (".csv", ".tsv", ".txt")
SOURCE_EXTENSIONS = (".cpp", ".h", ".hpp", ".cc", ".in")

# A C++ simple escape and what it stands for.
SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v",
                  "\\": "\\", "'": "'", '"': '"', "?": "?", "0": "\0"}


def warn(message):
    print("charset: warning: " + message, file=sys.stderr)


def read_text(path):
    with open(path, "rb") as f:
        data = f.read()
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError as e:
        warn("%s: not UTF-8 (byte %d); its undecodable bytes are left out" % (path, e.start + 1))
        return data.decode("utf-8", errors="ignore")


def json_strings(value, out):
    if isinstance(value, str):
        out.append(value)
    elif isinstance(value, list):
        for v in value:
            json_strings(v, out)
    elif isinstance(value, dict):
        for k, v in value.items():
            out.append(k)
            json_strings(v, out)


def content_texts(path):
    text = read_text(path)
    if not path.endswith(".json"):
        return [text]
    try:
        doc = json.loads(text)
    except ValueError as e:
        warn("%s: not valid JSON (%s); all of its characters are counted" % (path, e))
        return [text]
    out = []
    json_strings(doc, out)
    return out


def decode_escape(body, i):
    """The character(s) of the escape at body[i] == '\\', and where it ends."""
    c = body[i + 1] if i + 1 < len(body) else ""
    if c in ("u", "U"):
        n = 4 if c == "u" else 8
        digits = body[i + 2:i + 2 + n]
        try:
            return chr(int(digits, 16)), i + 2 + n
        except ValueError:
            return "", i + 2
    if c == "x":
        j = i + 2
        while j < len(body) and body[j] in "0123456789abcdefABCDEF":
            j += 1
        # A byte of a narrow string: part of some encoding, not a character.
        return "", j
    if c in "01234567":
        j = i + 1
        while j < len(body) and j < i + 4 and body[j] in "01234567":
            j += 1
        return "", j
    return SIMPLE_ESCAPES.get(c, c), i + 2


RAW_PREFIXES = ("R", "u8R", "uR", "UR", "LR")
LITERAL_PREFIXES = ("u8", "u", "U", "L")


def cpp_string_literals(source):
    """The contents of every string literal of a C++ source, escapes decoded."""
    out = []
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            j = source.find("\n", i)
            i = n if j < 0 else j
        elif source.startswith("/*", i):
            j = source.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif c.isalpha() or c == "_":
            # A whole identifier at once: only a literal's own prefix may
            # lead into a literal (the R of FooR"x" is no raw string).
            j = i + 1
            while j < n and (source[j].isalnum() or source[j] == "_"):
                j += 1
            word = source[i:j]
            if j < n and source[j] == '"' and word in RAW_PREFIXES:
                open_paren = source.find("(", j + 1)
                close = source.find(")" + source[j + 1:open_paren] + '"', open_paren + 1) if open_paren >= 0 else -1
                if close < 0:
                    break
                out.append(source[open_paren + 1:close])
                i = close + (open_paren - j - 1) + 2
            elif j < n and source[j] in "\"'" and word in LITERAL_PREFIXES:
                i = j
            else:
                i = j
        elif c.isdigit() or (c == "." and i + 1 < n and source[i + 1].isdigit()):
            # A number, digit separators included: 1'000'000, 0x1p-3.
            j = i + 1
            while j < n and (source[j].isalnum() or source[j] in "_'." or
                             (source[j] in "+-" and source[j - 1] in "eEpP")):
                j += 1
            i = j
        elif c in "\"'":
            j = i + 1
            chars = []
            while j < n and source[j] != c and source[j] != "\n":
                if source[j] == "\\":
                    decoded, j = decode_escape(source, j)
                    chars.append(decoded)
                else:
                    chars.append(source[j])
                    j += 1
            if c == '"':
                out.append("".join(chars))
            i = j + 1
        else:
            i += 1
    return out


def walk(root, extensions):
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        for name in sorted(filenames):
            if name.endswith(extensions):
                yield os.path.join(dirpath, name)


def collect(content, src):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    texts = []
    for sub in CONTENT_JSON_DIRS:
        for path in walk(os.path.join(content, sub), (".json",)):
            texts.extend(content_texts(path))
    for sub in CONTENT_TABLE_DIRS:
        for path in walk(os.path.join(content, sub), TABLE_EXTENSIONS):
            texts.extend(content_texts(path))
    for path in walk(src, SOURCE_EXTENSIONS):
        texts.extend(cpp_string_literals(read_text(path)))
    for t in texts:
        # Line breaks and tabs are layout, not glyphs.
        chars.update(ch for ch in t if ord(ch) >= 0x20 and ord(ch) != 0x7F)
    return sorted(chars)


def render(chars):
    lines = ["# The characters the game can show; made by tools/font/charset.py."]
    for ch in chars:
        shown = ch if ch.isprintable() and ch not in "# " else ""
        lines.append(("U+%04X  # %s" % (ord(ch), shown)).rstrip())
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--content", required=True, help="the content folder")
    parser.add_argument("--src", required=True, help="the C++ source folder")
    parser.add_argument("--out", required=True, help="the list to write")
    args = parser.parse_args()
    for d in (args.content, args.src):
        if not os.path.isdir(d):
            print("charset: %s: no such folder" % d, file=sys.stderr)
            return 1
    text = render(collect(args.content, args.src))
    try:
        with open(args.out, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    tmp = args.out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
