#!/usr/bin/env python3
"""Tests of include_layers.py on small trees of its own (run by ctest as
include_layers_selftest)."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "include_layers.py")


def tree(files):
    """A repository holding src/ with these files (path -> text)."""
    d = tempfile.TemporaryDirectory()
    for rel, text in files.items():
        path = os.path.join(d.name, "src", rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return d


def run(files):
    with tree(files) as root:
        r = subprocess.run([sys.executable, TOOL, root], capture_output=True, text=True)
        return r.returncode, r.stdout.splitlines()


# A clean tree with one file in every part, each including what it may.
CLEAN = {
    "platform/engine.h": "#pragma once\n#include <vector>\n",
    "platform/engine.cpp": '#include "platform/engine.h"\n',
    "platform/sdl/sdl_backend.h": '#include "platform/engine.h"\n',
    "platform/headless/headless_backend.h": '#include "platform/engine.h"\n',
    "links/link.h": '#include "platform/engine.h"\n',
    "profile/save.h": '#include "links/link.h"\n',
    "services/bridge.h": '#include "profile/save.h"\n#include "services/build_settings.h"\n',
    "stage/gm.cpp": '#include "services/bridge.h"\n#include "stage/gm.h"\n',
    "stage/gm.h": '#include "links/link.h"\n',
    "boss/boss.cpp": '#include "profile/save.h"\n#include "services/build_settings.h"\n',
    "versus/vs.cpp": '#include "platform/engine.h"\n',
    "app/runner.cpp": '#include "boss/boss.cpp"\n#include "platform/sdl/sdl_backend.h"\n'
                      '#include "platform/headless/headless_backend.h"\n',
}


class IncludeLayers(unittest.TestCase):
    def test_a_tree_that_keeps_the_order_passes(self):
        rc, out = run(CLEAN)
        self.assertEqual(rc, 0, out)
        self.assertEqual(out, ["include_layers: 12 files, 16 includes looked at, 0 findings"])

    def test_each_wrong_include_is_named_with_its_file_line_and_reason(self):
        cases = [
            ("the engine includes the game", "platform/scene.cpp", '#include <map>\n#include "stage/gm.h"\n',
             'src/platform/scene.cpp:2: includes "stage/gm.h": platform/ sits below stage/'),
            ("the engine includes a backend", "platform/render.cpp", '#include "platform/sdl/sdl_backend.h"\n',
             'src/platform/render.cpp:1: includes "platform/sdl/sdl_backend.h": platform/ sits below platform/sdl/'),
            ("a backend includes the other", "platform/sdl/x.cpp", '#include "platform/headless/headless_backend.h"\n',
             'src/platform/sdl/x.cpp:1: includes "platform/headless/headless_backend.h": '
             "only app/ chooses a backend, and platform/sdl/ is not app/"),
            ("a component includes a backend", "world/w.cpp", '#include "platform/sdl/sdl_backend.h"\n',
             'src/world/w.cpp:1: includes "platform/sdl/sdl_backend.h": only app/ chooses a backend, and world/ is not app/'),
            ("boss includes versus", "boss/b.cpp", '#include "versus/vs.h"\n',
             'src/boss/b.cpp:1: includes "versus/vs.h": versus/ is another subsystem beside boss/ (reach it through links/)'),
            ("profile includes services", "profile/p.cpp", '#include "services/bridge.h"\n',
             'src/profile/p.cpp:1: includes "services/bridge.h": profile/ sits below services/'),
            ("links include the profile", "links/l.h", '  #  include "profile/save.h"\n',
             'src/links/l.h:1: includes "profile/save.h": links/ sits below profile/'),
            ("a component includes the executable", "lobby/l.cpp", '#include "app/runner.h"\n',
             'src/lobby/l.cpp:1: includes "app/runner.h": lobby/ sits below app/'),
        ]
        for what, rel, text, finding in cases:
            with self.subTest(what):
                rc, out = run({**CLEAN, rel: text})
                self.assertEqual(rc, 1, out)
                self.assertIn(finding, out)
                self.assertTrue(out[-1].endswith(", 1 findings"), out)

    def test_a_folder_outside_the_order_is_a_finding(self):
        rc, out = run({**CLEAN, "duel/camera.h": '#include "platform/engine.h"\n'})
        self.assertEqual(rc, 1)
        self.assertIn("src/duel/camera.h: in no known part of the tree "
                      "(add its folder to tools/layers/include_layers.py)", out)

    def test_a_circle_is_found_within_a_part_and_named_in_order(self):
        cases = [
            ("two headers", {"stage/a.h": '#include "stage/b.h"\n', "stage/b.h": '#include "stage/a.h"\n'},
             "circle of includes: src/stage/a.h -> src/stage/b.h -> src/stage/a.h"),
            ("three, named without their folder", {
                "world/a.h": '#include "b.h"\n', "world/b.h": '#include "c.h"\n', "world/c.h": '#include "world/a.h"\n'},
             "circle of includes: src/world/a.h -> src/world/b.h -> src/world/c.h -> src/world/a.h"),
            ("a header that includes itself", {"links/x.h": '#include "links/x.h"\n'},
             "circle of includes: src/links/x.h -> src/links/x.h"),
        ]
        for what, files, finding in cases:
            with self.subTest(what):
                rc, out = run({**CLEAN, **files})
                self.assertEqual(rc, 1, out)
                self.assertEqual(out[:-1], [finding])

    def test_a_root_without_src_is_refused(self):
        with tempfile.TemporaryDirectory() as d:
            r = subprocess.run([sys.executable, TOOL, d], capture_output=True, text=True)
        self.assertEqual(r.returncode, 2)
        self.assertIn("has no src/ folder", r.stderr)


if __name__ == "__main__":
    unittest.main()
