#!/usr/bin/env python3
"""Checks the relative links of README.md, the pages under docs/ and bench/README.md.

Every link or image whose target is not a web address must name a file or
folder that exists, relative to the page that holds it; a "#section" part
that points into a Markdown page must name one of that page's headings (as
GitHub turns headings into anchors). Links inside code are not links.

usage: check_doc_links.py [repository root]   (default: the folder above tools/)
       check_doc_links.py --self-test
Exit code 0 when every link resolves, 1 otherwise (each broken link is named).
"""
import os
import re
import sys
import tempfile

# Files that another part of the build makes and that may be missing from a
# checkout until it has run: path (relative to the root) -> what makes it.
GENERATED = {}

FENCE = re.compile(r"^(```|~~~)")
CODE_SPAN = re.compile(r"(`+)(?:(?!\1).)+?\1", re.S)
# [text](target "title") and ![alt](target); the text may span lines.
INLINE = re.compile(r"!?\[(?:[^\[\]]|\[[^\[\]]*\])*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+\"[^\"]*\")?\s*$", re.M)
SCHEME = re.compile(r"^[a-zA-Z][a-zA-Z0-9+.-]*:")


def strip_fences(text):
    """The text with its fenced blocks blanked (line numbers stay right)."""
    out, fenced = [], False
    for line in text.split("\n"):
        if FENCE.match(line.strip()):
            fenced = not fenced
            out.append("")
            continue
        out.append("" if fenced else line)
    return "\n".join(out)


def strip_code(text):
    """The text without fenced blocks and code spans."""
    return CODE_SPAN.sub(lambda m: " " * len(m.group(0).replace("\n", "")) + "\n" * m.group(0).count("\n"),
                         strip_fences(text))


def anchor_of(heading):
    """GitHub's anchor of a heading: lower case, punctuation dropped, blanks as hyphens."""
    text = re.sub(r"`([^`]*)`", r"\1", heading.strip()).lower()
    text = "".join(c for c in text if c.isalnum() or c in " -_")
    return text.replace(" ", "-")


def anchors(path):
    found, counts = set(), {}
    for line in strip_fences(open(path, encoding="utf-8").read()).split("\n"):
        m = re.match(r"^#{1,6}\s+(.*?)\s*#*\s*$", line)
        if not m:
            continue
        base = anchor_of(m.group(1))
        n = counts.get(base, 0)
        counts[base] = n + 1
        found.add(base if n == 0 else f"{base}-{n}")
    return found


def pages(root):
    """README.md, every Markdown page under docs/ (the manual's too) and the benchmarks' README."""
    result = [os.path.join(root, "README.md")]
    docs = os.path.join(root, "docs")
    for folder, subfolders, names in sorted(os.walk(docs)):
        subfolders.sort()
        result += sorted(os.path.join(folder, n) for n in names if n.endswith(".md"))
    result.append(os.path.join(root, "bench", "README.md"))
    return [p for p in result if os.path.isfile(p)]


def check(root, generated=GENERATED):
    """Returns (broken links, notes); a broken link is 'page:line: target: reason'."""
    broken, notes = [], []
    for page in pages(root):
        text = strip_code(open(page, encoding="utf-8").read())
        rel_page = os.path.relpath(page, root)
        targets = [(m.group(1), m.start()) for m in INLINE.finditer(text)]
        targets += [(m.group(1), m.start()) for m in REFERENCE.finditer(text)]
        for target, offset in targets:
            line = text.count("\n", 0, offset) + 1
            where = f"{rel_page}:{line}: {target}"
            if SCHEME.match(target):
                continue
            file_part, _, fragment = target.partition("#")
            path = os.path.normpath(os.path.join(os.path.dirname(page), file_part)) if file_part else page
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            if rel.startswith("../"):
                broken.append(f"{where}: points outside the repository")
                continue
            if not os.path.exists(path):
                if rel in generated:
                    notes.append(f"{where}: not made yet (made by {generated[rel]})")
                    continue
                broken.append(f"{where}: no such file")
                continue
            if fragment and path.endswith(".md") and os.path.isfile(path):
                if fragment.lower() not in anchors(path):
                    broken.append(f"{where}: {rel} has no section #{fragment}")
    return broken, notes


def self_test():
    """The checker finds what it must find, on pages made for the purpose."""
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "docs", "images"))
        os.makedirs(os.path.join(root, "docs", "manual"))
        os.makedirs(os.path.join(root, "bench", "solver"))
        with open(os.path.join(root, "docs", "manual", "drawing.md"), "w", encoding="utf-8") as f:
            f.write("# Drawing\n\n[engine](../engine.md#meshing-and-triangle), [lost](saving.md)\n")
        with open(os.path.join(root, "bench", "README.md"), "w", encoding="utf-8") as f:
            f.write("# Benchmarks\n\n[solver](solver/), [figures](../docs/engine.md#figures)\n")
        open(os.path.join(root, "LICENSE"), "w").close()
        with open(os.path.join(root, "docs", "engine.md"), "w", encoding="utf-8") as f:
            f.write("# Engine\n\n## Meshing and `triangle`\n\nBack to the [README](../README.md#top-part).\n")
        with open(os.path.join(root, "README.md"), "w", encoding="utf-8") as f:
            f.write("# Top part\n\n"
                    "[licence](LICENSE), [meshing](docs/engine.md#meshing-and-triangle),\n"
                    "[site](https://example.org/x.md), [self](#top-part), ![shot](docs/images/pending.png)\n"
                    "[a link over\ntwo lines](docs/engine.md)\n"
                    "`[not a link](missing-in-code.md)`\n"
                    "```\n[not a link](missing-in-fence.md)\n```\n"
                    "[gone](docs/gone.md), [bad section](docs/engine.md#solvers), ![pic](docs/images/none.png)\n"
                    "[out](../outside.md)\n"
                    "[ref]: docs/missing-ref.md\n")
        broken, notes = check(root, {"docs/images/pending.png": "a test"})
        expected = ["docs/gone.md: no such file", "docs/engine.md#solvers: docs/engine.md has no section #solvers",
                    "docs/images/none.png: no such file", "../outside.md: points outside the repository",
                    "docs/missing-ref.md: no such file",
                    "docs/manual/drawing.md:3: saving.md: no such file",
                    "bench/README.md:3: ../docs/engine.md#figures: docs/engine.md has no section #figures"]
        failures = []
        for e in expected:
            if not any(b.endswith(e) for b in broken):
                failures.append(f"not reported: {e}")
        if len(broken) != len(expected):
            failures.append(f"reported {len(broken)} broken links, expected {len(expected)}: {broken}")
        if len(notes) != 1 or "pending.png" not in notes[0]:
            failures.append(f"the pending generated file is not noted once: {notes}")
        # Once the generated file exists, it is a plain link.
        open(os.path.join(root, "docs", "images", "pending.png"), "w").close()
        if check(root, {"docs/images/pending.png": "a test"})[1]:
            failures.append("an existing generated file is still noted as missing")
    for f in failures:
        print(f"self-test: {f}")
    print("self-test: " + ("passed" if not failures else "FAILED"))
    return 1 if failures else 0


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    broken, notes = check(root)
    for n in notes:
        print(f"note: {n}")
    for b in broken:
        print(f"broken link: {b}")
    print(f"{len(pages(root))} pages checked, {len(broken)} broken links")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
