#!/usr/bin/env python3
"""Checks that the includes of the game's libraries say no more than the CMake files.

Every quoted include that reaches a header of a library under src/ from another
target (a library, a tool, a test or a benchmark) must be covered by a declared
link (target_link_libraries or annelid_library DEPS, directly or through the
libraries linked), and neither the include graph nor the link graph between
targets may have a cycle. Every library puts all of src/ on the include path, so
the compiler would take an include no CMake file decided on.

Usage: check_includes.py [--root DIR]
DIR defaults to this repository; the folders checked are the ones its CMake
files add, so a tree the build never reads (a test fixture) is left out.
Exit status 0 when everything is declared, 1 with one line per fault otherwise.
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".cpp", ".h")
TARGET_COMMANDS = ("annelid_library", "annelid_test", "annelid_bench", "add_executable", "add_library")
LINK_KEYWORDS = {"DEPS", "LIBS", "PUBLIC", "PRIVATE", "INTERFACE", "LABEL"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def cmake_calls(text):
    """Yields (command, [arguments]) for every call in a CMake file."""
    text = re.sub(r"#[^\n]*", "", text)
    for match in re.finditer(r"\b([A-Za-z_][A-Za-z0-9_]*)\s*\(([^()]*)\)", text):
        yield match.group(1), match.group(2).split()


class Build:
    """The targets of the scanned folders: which files each owns and what it links."""

    def __init__(self):
        self.owner = {}  # absolute file path -> target
        self.links = {}  # target -> set of linked target names (external ones included)
        self.where = {}  # target -> CMake file that defines it

    def read_folder(self, folder):
        cmake_file = os.path.join(folder, "CMakeLists.txt")
        with open(cmake_file, encoding="utf-8") as f:
            calls = list(cmake_calls(f.read()))
        files = sorted(n for n in os.listdir(folder) if n.endswith(SOURCE_SUFFIXES))
        for command, args in calls:
            if command in TARGET_COMMANDS and args:
                self.define(args[0], args[1:], command, folder, files, cmake_file)
            elif command == "target_link_libraries" and args:
                self.links.setdefault(args[0], set()).update(a for a in args[1:] if a not in LINK_KEYWORDS)

    def define(self, target, args, command, folder, files, cmake_file):
        self.where[target] = cmake_file
        links = self.links.setdefault(target, set())
        if command.startswith("annelid_"):
            # The helpers take every source of the calling folder.
            owned = files
            section = None
            for arg in args:
                if arg in LINK_KEYWORDS:
                    section = arg
                elif section in ("DEPS", "LIBS"):
                    links.add(arg)
        else:
            listed = [a for a in args if a in files]
            # A source list built by a variable (a glob) stands for the whole folder.
            owned = files if any("${" in a for a in args) and not listed else listed
        for name in owned:
            path = os.path.join(folder, name)
            if path not in self.owner:
                self.owner[path] = target

    def declared(self, target):
        """Every target `target` links, directly or through the targets it links."""
        seen = set()
        stack = list(self.links.get(target, ()))
        while stack:
            dep = stack.pop()
            if dep in seen or dep not in self.links:
                continue
            seen.add(dep)
            stack.extend(self.links[dep])
        return seen


def find_cycle(graph):
    """Returns one cycle of `graph` (a list of nodes, first repeated last) or None."""
    state = {}

    def visit(node, path):
        state[node] = "open"
        path.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                cycle = visit(nxt, path)
                if cycle:
                    return cycle
        path.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            cycle = visit(node, [])
            if cycle:
                return cycle
    return None


def resolve(include, including_file, include_roots):
    for base in [os.path.dirname(including_file)] + include_roots:
        candidate = os.path.normpath(os.path.join(base, include))
        if os.path.isfile(candidate):
            return candidate
    return None  # a generated or system header: not a target's own


def build_folders(root):
    """The folders the build reads, from the top CMake file down its add_subdirectory calls."""
    folders = []
    pending = [root]
    while pending:
        folder = pending.pop(0)
        cmake_file = os.path.join(folder, "CMakeLists.txt")
        if folder in folders or not os.path.isfile(cmake_file):
            continue
        folders.append(folder)
        with open(cmake_file, encoding="utf-8") as f:
            calls = list(cmake_calls(f.read()))
        for command, args in calls:
            if command == "add_subdirectory" and args:
                pending.append(os.path.join(folder, args[0]))
            elif command == "annelid_add_subfolders":
                pending.extend(sorted(os.path.join(folder, n) for n in os.listdir(folder)))
    return folders


def read_build(root):
    build = Build()
    for folder in build_folders(root):
        build.read_folder(folder)
    return build


def check(root):
    root = os.path.abspath(root)
    build = read_build(root)
    include_roots = [os.path.join(root, "src"), os.path.join(root, "tests")]

    src = os.path.join(root, "src") + os.sep

    def is_library(target):
        return build.where[target].startswith(src)

    faults = []
    includes = {}  # target -> set of targets it includes
    for path in sorted(build.owner):
        target = build.owner[path]
        declared = build.declared(target)
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = resolve(match.group(1), path, include_roots)
                other = build.owner.get(header)
                if other is None or other == target or not is_library(other):
                    continue
                includes.setdefault(target, set()).add(other)
                if other not in declared:
                    faults.append(
                        f"{os.path.relpath(path, root)}:{number}: {target} includes {match.group(1)} of {other}, "
                        f"but {os.path.relpath(build.where[target], root)} does not link {other}"
                    )

    cycle = find_cycle(includes)
    if cycle:
        faults.append("include cycle between targets: " + " -> ".join(cycle))
    known = {t: {d for d in deps if d in build.links} for t, deps in build.links.items()}
    cycle = find_cycle(known)
    if cycle:
        faults.append("link cycle between targets: " + " -> ".join(cycle))
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    options = parser.parse_args()
    root = os.path.abspath(options.root)
    faults = check(root)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check_includes: {len(faults)} undeclared include(s) or cycle(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
