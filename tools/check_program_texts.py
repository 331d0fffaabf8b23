#!/usr/bin/env python3
"""Checks the texts the program shows for misspellings that once slipped in.

The translation sources are the English texts of the program: the string
literals of its C++ sources (they are the keys of the message catalogues) and
the cells of the material catalogues' tables ("*.tsv", whose names the browser
shows). Each is searched for the wrong forms below; the tests, benchmarks and
tools are not the program's texts. A literal that is a bare lower-case key
("conducibility", an archive member's stored name) is not a text: stored
names stay as files hold them.

usage: check_program_texts.py [repository root]   (default: the folder above tools/)
       check_program_texts.py --self-test
Exit code 0 when no text holds a wrong form, 1 otherwise (each is named with
its file, line and the right form).
"""
import os
import re
import sys
import tempfile

# (wrong form, the right one): each a regular expression over one text.
WRONG_FORMS = [
    (re.compile(r"\bm slm\b"), "m a.s.l."),
    (re.compile(r"conducibility", re.I), "conductivity"),
    (re.compile(r"°K\b"), "K"),
    (re.compile(r"\bprodominant\b", re.I), "predominant"),
    (re.compile(r"\bAchor\b"), "Anchor"),
    (re.compile(r"\bsuface\b", re.I), "surface"),
    # Fahrenheit as a unit: alone or in a compound unit, always with its degree sign.
    (re.compile(r"(?:^|(?<=[*/(]))F(?=$|[*/)])"), "°F"),
]

# Folders whose files are not the program's texts.
SKIPPED = {"tests", "bench", "tools", "docs", "examples", ".git", ".ci"}
SOURCE_ENDINGS = (".cpp", ".h")

# A C++ string literal with an optional prefix (L, u8, u, U); raw literals are not used for texts.
LITERAL = re.compile(r'(?:\bu8|\b[LuU])?"((?:[^"\\\n]|\\.)*)"')
LINE_COMMENT = re.compile(r"//[^\n]*")
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.S)
KEY = re.compile(r"^[a-z0-9_]+$")


def blank(match):
    """A comment replaced by blanks, its line breaks kept (line numbers stay right)."""
    return re.sub(r"[^\n]", " ", match.group(0))


def cpp_texts(text):
    """(line, text) of every string literal outside comments."""
    # Comments first, but not inside literals: literals are blanked out of the search copy.
    masked = LITERAL.sub(lambda m: '"' + " " * (len(m.group(0)) - 2) + '"', text)
    for comment in (BLOCK_COMMENT, LINE_COMMENT):
        for match in comment.finditer(masked):
            text = text[: match.start()] + blank(match) + text[match.end():]
        masked = comment.sub(blank, masked)
    for match in LITERAL.finditer(text):
        yield text.count("\n", 0, match.start()) + 1, match.group(1)


def tsv_texts(text):
    """(line, cell) of every cell of the table's rows; '#' lines are its notes."""
    for number, line in enumerate(text.split("\n"), 1):
        if line.startswith("#"):
            continue
        for cell in line.split("\t"):
            yield number, cell


def program_files(root):
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        top = relative.split(os.sep)[0]
        if top in SKIPPED or top.startswith("build"):
            subfolders[:] = []
            continue
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS) or name.endswith(".tsv"):
                yield os.path.join(folder, name)
        subfolders.sort()


def problems_in(path, text):
    texts = tsv_texts(text) if path.endswith(".tsv") else cpp_texts(text)
    for line, shown in texts:
        if KEY.match(shown):
            continue
        for wrong, right in WRONG_FORMS:
            if wrong.search(shown):
                yield line, shown, right


def check(root):
    found = []
    for path in program_files(root):
        with open(path, encoding="utf-8", errors="replace") as stream:
            text = stream.read()
        for line, shown, right in problems_in(path, text):
            found.append(f"{os.path.relpath(path, root)}:{line}: \"{shown}\" should read {right}")
    return found


def self_test():
    """The checker on files made for it: each wrong form is found, right texts and keys are not."""
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "app"))
        os.makedirs(os.path.join(root, "tests"))
        with open(os.path.join(root, "app", "Wrong.cpp"), "w", encoding="utf-8") as stream:
            stream.write('\n'.join([
                'const char* a = "Brent (250 m slm)";',
                'const wchar_t* b = L"Base conducibility:";',
                'auto c = translated("Quiet (293 °K)");',
                'auto d = u8"Concrete with the prodominant aggregate";',
                'row("Achor top", "anchor_top");',
                'label("U-factor suface:");',
                'us[L"°C"] = {L"F", 1.8};',
                'unit(L"Btu/(h*ft²*F)");',
            ]) + '\n')
        with open(os.path.join(root, "app", "Right.cpp"), "w", encoding="utf-8") as stream:
            stream.write('\n'.join([
                '// a comment about the m slm of old projects and "Base conducibility"',
                '/* "Achor" in a block comment */',
                'ar& make_nvp("conducibility", conducibility);',
                'const char* a = "Brent (250 m a.s.l.)";',
                'us[L"°C"] = {L"°F", 1.8};',
                'unit(L"Btu/(h*ft²*°F)"); format("%F"); label("Fix"); key("F1");',
                'const char* e = "a \\"quoted\\" F(x) text";',
            ]) + '\n')
        with open(os.path.join(root, "app", "Catalogue.tsv"), "w", encoding="utf-8") as stream:
            stream.write("# notes about 293 °K\nWater\tIce (272 °K)\t-\n")
        with open(os.path.join(root, "tests", "Fixture.cpp"), "w", encoding="utf-8") as stream:
            stream.write('const char* old = "Ville (240 m slm)";\n')
        found = check(root)
    expected = [
        "app/Catalogue.tsv:2:", "app/Wrong.cpp:1:", "app/Wrong.cpp:2:", "app/Wrong.cpp:3:",
        "app/Wrong.cpp:4:", "app/Wrong.cpp:5:", "app/Wrong.cpp:6:", "app/Wrong.cpp:7:", "app/Wrong.cpp:8:",
    ]
    got = sorted(problem.split(" ")[0] for problem in found)
    if got != expected:
        print("self-test failed: expected", expected, "found", found)
        return 1
    print("self-test passed")
    return 0


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = check(root)
    for problem in found:
        print(problem)
    if found:
        print(f"{len(found)} text(s) of the program hold a wrong form")
        return 1
    print("no text of the program holds a known wrong form")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
