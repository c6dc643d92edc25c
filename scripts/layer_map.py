#!/usr/bin/env python3
"""Prints the layer map of the game's libraries and programs, as the CMake files declare it.

A target's layer is one above the highest layer it links, so every line names
only targets printed above it. docs/architecture.md holds a copy between the
two marker lines below; --check FILE fails when that copy is out of date.

Usage: layer_map.py [--root DIR] [--check FILE]
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the scripts
from check_includes import read_build  # noqa: E402

BEGIN = "<!-- layer map: python3 scripts/layer_map.py -->"
END = "<!-- end of layer map -->"


def layer_map(root):
    root = os.path.abspath(root)
    build = read_build(root)
    folders = [os.path.join(root, f) + os.sep for f in ("src", "tools")]
    targets = sorted(t for t, where in build.where.items() if any(where.startswith(f) for f in folders))
    layers = {}

    def layer(target):
        if target not in layers:
            layers[target] = 0  # a cycle ends here; check_includes.py reports it
            inside = [d for d in build.links.get(target, ()) if d in build.where]
            layers[target] = 1 + max((layer(d) for d in inside), default=-1)
        return layers[target]

    width = max(len(t) for t in targets)
    lines = ["```"]
    for target in sorted(targets, key=lambda t: (layer(t), t)):
        links = sorted(build.links.get(target, ()), key=lambda d: (d not in build.where, d))
        inside = " ".join(d for d in links if d in build.where)
        outside = " ".join(d for d in links if d not in build.where)
        text = f"{layer(target)}  {target.ljust(width)}  -> {inside or '-'}"
        if outside:
            text += f"   [{outside}]"
        lines.append(text)
    lines.append("```")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--check", metavar="FILE", help="fail when FILE's copy of the map differs")
    options = parser.parse_args()
    lines = layer_map(options.root)
    if not options.check:
        print("\n".join([BEGIN] + lines + [END]))
        return 0
    with open(options.check, encoding="utf-8") as f:
        text = f.read().splitlines()
    if BEGIN not in text or END not in text:
        print(f"{options.check}: no layer map between '{BEGIN}' and '{END}'", file=sys.stderr)
        return 1
    copy = text[text.index(BEGIN) + 1 : text.index(END)]
    if copy != lines:
        print(f"{options.check}: the layer map is out of date; put the output of", file=sys.stderr)
        print("  python3 scripts/layer_map.py", file=sys.stderr)
        print("in its place. The build declares:", file=sys.stderr)
        print("\n".join(lines), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
