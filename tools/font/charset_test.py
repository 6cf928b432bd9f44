#!/usr/bin/env python3
"""Tests of charset.py on small trees of its own (run by ctest as font_charset)."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "charset.py")
sys.path.insert(0, HERE)
import charset  # noqa: E402


def write(root, rel, data):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data.encode("utf-8") if isinstance(data, str) else data)
    return path


class StringLiterals(unittest.TestCase):
    def test_only_literals_count_with_their_escapes_decoded(self):
        cases = [
            ("a plain literal", 'f("현재");', ["현재"]),
            ("a line comment", '// 忍者\nf("a");', ["a"]),
            ("a block comment", '/* 忍者 "道" */ f("b");', ["b"]),
            ("a comment marker inside a literal", 'f("// 道"); // 者', ["// 道"]),
            ("a quote inside a comment", "// don't\nf(\"の\");", ["の"]),
            ("an escaped quote", r'f("say \"忍\" now");', ['say "忍" now']),
            ("universal character names", r'f("\uD604\U0001F600");', ["현\U0001F600"]),
            ("narrow byte escapes are no characters", r'f("\xED\x98\x84\101");', [""]),
            ("a u8 literal", 'f(u8"재");', ["재"]),
            ("a raw literal", 'f(R"(a "quoted" 道)");', ['a "quoted" 道']),
            ("a raw literal with a delimiter", 'f(R"x(a )" 道)x");', ['a )" 道']),
            ("a prefixed raw literal", 'f(u8R"(者)");', ["者"]),
            ("a character literal", "c = '\"'; f(\"忍\");", ["忍"]),
            ("digit separators", "n = 1'000'000; f(\"道\"); m = 0x1'F;", ["道"]),
            ("an identifier ending in R", 'BAR "x"', ["x"]),
            ("an include", '#include "a/b.h"\n', ["a/b.h"]),
        ]
        for what, source, expected in cases:
            with self.subTest(what):
                self.assertEqual(charset.cpp_string_literals(source), expected)


class WholeTree(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        self.content = os.path.join(self.root, "content")
        self.src = os.path.join(self.root, "src")
        self.out = os.path.join(self.root, "out", "charset.txt")
        write(self.content, "scenes/A.scene.json", '{"objects": [{"name": "\\uAC00", "fields": {"Text": "忍\\n者"}}]}')
        write(self.content, "templates/T.json", '{"name": "道"}')
        write(self.content, "anim/x/a.clip.json", '{"events": ["ゲ"]}')
        write(self.content, "GameData/NinjaData.csv", "id,name\n0,한\n")
        write(self.content, "GameData/BALANCE.md", "notes: 筆\n")  # not shown by the game
        write(self.content, "art/a.svg", "<text>絵</text>")  # rasterized by the build, not drawn with the font
        write(self.src, "a/b.cpp", '// 주석\nconst char* k = "카";\n')
        write(self.src, "a/c.h", 'auto s = u8"ー";\n')

    def tearDown(self):
        self.dir.cleanup()

    def run_tool(self):
        return subprocess.run([sys.executable, TOOL, "--content", self.content, "--src", self.src, "--out", self.out],
                              capture_output=True, text=True)

    def listed(self):
        with open(self.out, encoding="utf-8") as f:
            return [chr(int(line.split()[0][2:], 16)) for line in f if line.startswith("U+")]

    def test_lists_ascii_and_the_shown_characters_only(self):
        r = self.run_tool()
        self.assertEqual(r.returncode, 0, r.stderr)
        chars = self.listed()
        self.assertEqual(chars, sorted(chars))
        ascii_part = [c for c in chars if ord(c) < 0x80]
        self.assertEqual(ascii_part, [chr(c) for c in range(0x20, 0x7F)])
        self.assertEqual(set(chars) - set(ascii_part), set("가忍者道ゲ한카ー"))

    def test_rewrites_the_list_only_when_it_changes(self):
        self.assertEqual(self.run_tool().returncode, 0)
        os.utime(self.out, (1000, 1000))
        write(self.src, "a/b.cpp", '// 다른 주석\nconst char* k = "카";\n')
        self.assertEqual(self.run_tool().returncode, 0)
        self.assertEqual(os.stat(self.out).st_mtime, 1000, "same characters: the list was left alone")
        write(self.src, "a/b.cpp", 'const char* k = "카나";\n')
        self.assertEqual(self.run_tool().returncode, 0)
        self.assertNotEqual(os.stat(self.out).st_mtime, 1000)
        self.assertIn("나", self.listed())

    def test_broken_files_still_give_their_characters_with_a_warning(self):
        write(self.content, "scenes/Broken.scene.json", '{"objects": [ "휴')
        write(self.content, "GameData/Latin1.csv", b"id,name\n0,K\xe4ze \xea\xb8\xb8\n")
        r = self.run_tool()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("Broken.scene.json: not valid JSON", r.stderr)
        self.assertIn("Latin1.csv: not UTF-8 (byte 12)", r.stderr)
        self.assertTrue({"휴", "길"} <= set(self.listed()))

    def test_a_missing_folder_is_an_error_naming_it(self):
        r = subprocess.run([sys.executable, TOOL, "--content", os.path.join(self.root, "nowhere"), "--src", self.src,
                            "--out", self.out], capture_output=True, text=True)
        self.assertEqual(r.returncode, 1)
        self.assertIn("nowhere: no such folder", r.stderr)
        self.assertFalse(os.path.exists(self.out))


if __name__ == "__main__":
    unittest.main()
