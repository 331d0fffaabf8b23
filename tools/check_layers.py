#!/usr/bin/env python3
"""Checks that no folder includes a header of a folder above it.

The order of the folders is the numbered list of the section "Layers" of
docs/layout.md, lowest first; an entry may name a sub-folder (such as
`BridgeGenerator/dialogs`), which then forms a layer of its own. Every source
file belongs to the deepest listed folder that holds it, and may include
headers of its own layer and of the layers listed before it.

An `#include "..."` is found as the compiler finds it: beside the including
file first, then in the include folders that the CMakeLists.txt files name
with ${CMAKE_CURRENT_SOURCE_DIR} or ${PROJECT_SOURCE_DIR}; `#include <...>`
only in those folders. Names found nowhere in the tree (system and generated
headers) are not checked. A name that several folders hold is refused when
one of its candidates lies above the including file, since which one the
compiler takes depends on the target's include order.

usage: check_layers.py [repository root]   (default: the folder above tools/)
Exit code 0 when every include runs down or sideways within a layer, 1
otherwise (each offending include is named with its file and line).
"""
import os
import re
import sys

LAYOUT = os.path.join("docs", "layout.md")
SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".hxx", ".c", ".cc", ".cpp", ".cxx", ".inl", ".ipp", ".tpp")
# Folders that hold no source of the program: never walked.
SKIPPED = {".git", "docs", "examples", "resources", "cmake"}

SECTION = re.compile(r"^##\s+Layers\s*$")
HEADING = re.compile(r"^#{1,2}\s")
ENTRY = re.compile(r"^\s*\d+\.\s+`([^`]+)`")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
INCLUDE_DIRS = re.compile(r"target_include_directories\s*\(([^)]*)\)", re.S)
SOURCE_DIR = re.compile(r"\$\{(CMAKE_CURRENT_SOURCE_DIR|PROJECT_SOURCE_DIR)\}([^\"\s)]*)")


class LayerError(Exception):
    pass


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as source:
        return source.read()


def read_layers(root):
    """The listed folders, lowest first, as paths relative to the root."""
    path = os.path.join(root, LAYOUT)
    try:
        lines = read_text(path).split("\n")
    except OSError as error:
        raise LayerError(f"{LAYOUT}: cannot be read ({error.strerror})")
    layers, inside = [], False
    for number, line in enumerate(lines, 1):
        if SECTION.match(line):
            inside = True
            continue
        if inside and HEADING.match(line):
            break
        match = ENTRY.match(line) if inside else None
        if not match:
            continue
        folder = match.group(1).strip().strip("/")
        if folder in layers:
            raise LayerError(f"{LAYOUT}:{number}: `{folder}` is listed twice")
        if not os.path.isdir(os.path.join(root, folder)):
            raise LayerError(f"{LAYOUT}:{number}: `{folder}` is not a folder of the repository")
        layers.append(folder)
    if not layers:
        raise LayerError(f"{LAYOUT}: no numbered list of folders under \"## Layers\"")
    return layers


def is_build_folder(root, name):
    return name.startswith("build") or os.path.exists(os.path.join(root, name, "CMakeCache.txt"))


def walk(root):
    """(sources, CMakeLists.txt files), as paths relative to the root."""
    sources, cmake_files = [], []
    for folder, children, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        if relative == ".":
            children[:] = [c for c in children if c not in SKIPPED and not is_build_folder(root, c)]
        children.sort()
        for name in sorted(files):
            path = os.path.normpath(os.path.join(relative, name))
            if name.endswith(SOURCE_SUFFIXES):
                sources.append(path)
            elif name == "CMakeLists.txt":
                cmake_files.append(path)
    return sources, cmake_files


def include_roots(root, cmake_files):
    """The project's include folders, as the CMakeLists.txt files name them."""
    roots = set()
    for cmake in cmake_files:
        text = read_text(os.path.join(root, cmake))
        base = os.path.dirname(cmake)
        for call in INCLUDE_DIRS.finditer(text):
            for match in SOURCE_DIR.finditer(call.group(1)):
                start = base if match.group(1) == "CMAKE_CURRENT_SOURCE_DIR" else ""
                folder = os.path.normpath(os.path.join(start, match.group(2).lstrip("/")))
                if os.path.isdir(os.path.join(root, folder)):
                    roots.add(folder)
    return sorted(roots)


def layer_of(path, layers):
    """Index of the deepest listed folder that holds path, or None."""
    best, depth = None, -1
    for index, folder in enumerate(layers):
        if (folder == "." or path == folder or path.startswith(folder + "/")) and folder.count("/") > depth:
            best, depth = index, folder.count("/")
    return best


def candidates(source, name, quoted, files, roots):
    """The files of the tree that `#include name` in source may reach."""
    if quoted:
        beside = os.path.normpath(os.path.join(os.path.dirname(source), name))
        if beside in files:
            return [beside]
    found = []
    for folder in roots:
        path = os.path.normpath(os.path.join(folder, name))
        if path in files and path not in found:
            found.append(path)
    return found


def check(root):
    """The offending includes, one message each."""
    layers = read_layers(root)
    sources, cmake_files = walk(root)
    files = set(sources)
    roots = include_roots(root, cmake_files)
    problems = []
    unlisted = set()
    for source in sources:
        own = layer_of(source, layers)
        if own is None:
            unlisted.add(source.split("/")[0])
            continue
        text = read_text(os.path.join(root, source))
        for number, line in enumerate(text.split("\n"), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            name, quoted = (match.group(1), True) if match.group(1) else (match.group(2), False)
            reached = candidates(source, name, quoted, files, roots)
            above = [path for path in reached if (layer_of(path, layers) or 0) > own]
            if not above:
                continue
            where = ", ".join(f"{path} ({layers[layer_of(path, layers)]})" for path in above)
            if len(above) < len(reached):
                problems.append(f"{source}:{number}: #include \"{name}\" may reach {where}, which lies above "
                                f"{layers[own]} in {LAYOUT}; name the header by a path that only the lower "
                                f"one matches")
            else:
                problems.append(f"{source}:{number}: #include \"{name}\" reaches {where}, which lies above "
                                f"{layers[own]} in {LAYOUT}")
    for folder in sorted(unlisted):
        problems.append(f"{folder}/ holds sources but is not listed under \"## Layers\" in {LAYOUT}")
    return problems


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    try:
        problems = check(os.path.abspath(root))
    except LayerError as error:
        print(error, file=sys.stderr)
        return 1
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"{len(problems)} include(s) against the layer order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
