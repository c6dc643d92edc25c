#!/usr/bin/env python3
"""The include check on small trees: one that is clean, one with undeclared includes, one with a cycle."""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check_includes.py")
FIXTURES = os.path.join(HERE, "include_fixtures")

CASES = [
    # fixture, exit status, lines the report must hold
    ("clean", 0, []),
    (
        "undeclared",
        1,
        [
            "src/top/top.cpp:3: top includes base/base.h of base, but src/top/CMakeLists.txt does not link base",
            "tools/main.cpp:1: tool includes top/top.h of top, but tools/CMakeLists.txt does not link top",
        ],
    ),
    (
        "cycle",
        1,
        [
            "include cycle between targets: a -> b -> a",
            "link cycle between targets: a -> b -> a",
        ],
    ),
]


class CheckIncludesTest(unittest.TestCase):
    def test_reports_exactly_the_planted_faults(self):
        for fixture, status, lines in CASES:
            with self.subTest(fixture=fixture):
                run = subprocess.run(
                    [sys.executable, SCRIPT, "--root", os.path.join(FIXTURES, fixture)],
                    capture_output=True,
                    text=True,
                )
                self.assertEqual(run.returncode, status, run.stderr)
                faults = [l for l in run.stderr.splitlines() if not l.startswith("check_includes:")]
                self.assertEqual(faults, lines)


if __name__ == "__main__":
    unittest.main()
