#!/usr/bin/env python3
"""The layer map of a small tree, and its check against a document's copy."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "layer_map.py")
CLEAN = os.path.join(HERE, "include_fixtures", "clean")

MAP = [
    "<!-- layer map: python3 scripts/layer_map.py -->",
    "```",
    "0  base  -> -   [glm::glm]",
    "1  mid   -> base",
    "2  top   -> mid   [PkgConfig::SDL2]",
    "3  tool  -> top",
    "```",
    "<!-- end of layer map -->",
]


def run(*args):
    return subprocess.run([sys.executable, SCRIPT, "--root", CLEAN, *args], capture_output=True, text=True)


class LayerMapTest(unittest.TestCase):
    def test_puts_each_target_one_layer_above_what_it_links(self):
        self.assertEqual(run().stdout.splitlines(), MAP)

    def test_check_holds_a_document_to_the_build(self):
        stale = MAP[:2] + ["0  base  -> -"] + MAP[3:]
        cases = [
            ("current", ["# Layers", ""] + MAP + ["", "More text."], 0),
            ("stale", stale, 1),
            ("missing", ["# Layers"], 1),
        ]
        for name, lines, status in cases:
            with self.subTest(document=name), tempfile.TemporaryDirectory() as folder:
                document = os.path.join(folder, "architecture.md")
                with open(document, "w", encoding="utf-8") as f:
                    f.write("\n".join(lines) + "\n")
                self.assertEqual(run("--check", document).returncode, status)


if __name__ == "__main__":
    unittest.main()
