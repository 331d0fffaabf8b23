#!/usr/bin/env python3
"""Checks the texts the program shows for misspellings.

The translation sources are the English texts of the program: the string
literals of its C++ sources (they are the keys of the message catalogues, and
the generated form classes and tool tips are among them), the cells of the
material catalogues' tables ("*.tsv", whose names the browser shows) and the
string literals of the default scripts in resources/ScriptEditor (their row
names and chart titles show in the results). The tests, benchmarks and tools
are not the program's texts. A literal that is a bare lower-case key
("conducibility", an archive member's stored name) is not a text: stored
names stay as files hold them.

Two checks run over them:
- the wrong forms below, misspellings once found in them;
- a spell check: every word of a text (a literal with a blank in it, or one
  capitalised word) is looked up with hunspell in its English dictionaries
  (en_US and en_GB, Debian's hunspell-en-us and hunspell-en-gb); a word that
  neither knows must be listed in tools/program_words.txt, the program's own
  words (names, units, abbreviations, file endings), or it is reported.

usage: check_program_texts.py [repository root]   (default: the folder above tools/)
       check_program_texts.py --self-test
Exit code 0 when no text holds a wrong form or an unknown word, 1 otherwise
(each is named with its file, line and the right form or the unknown word),
2 when hunspell or its dictionaries are missing (tools/install-deps.sh
installs them).
"""
import os
import re
import shutil
import subprocess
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
SCRIPT_FOLDER = os.path.join("resources", "ScriptEditor")

# The program's own words, which the dictionaries lack.
WORDS_FILE = os.path.join("tools", "program_words.txt")
DICTIONARIES = "en_US,en_GB"
# A word: letters, with an apostrophe inside ("don't"); shorter ones are units and symbols.
WORD = re.compile(r"[A-Za-z]+(?:'[A-Za-z]+)?")
SHORTEST_WORD = 3
# What a text holds that is no word: printf conversions, escapes, file names and addresses.
NOT_WORDS = [
    re.compile(r"%[-+#0]*\d*(?:\.\d+)?(?:l|ll|h|z)?[a-zA-Z]"),
    re.compile(r"\\[ntr0\\\"']"),
    re.compile(r"\\x[0-9A-Fa-f]{2}|\\u[0-9A-Fa-f]{4}"),
    re.compile(r"\b[\w./-]+\.[A-Za-z0-9]{2,4}\b"),
    re.compile(r"\b(?:https?|ftp)://\S+"),
    re.compile(r"<[^>]*>"),
]
PYTHON_LITERAL = re.compile(r'"([^"\\\n]*(?:\\.[^"\\\n]*)*)"' + "|" + r"'([^'\\\n]*(?:\\.[^'\\\n]*)*)'")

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


def python_texts(text):
    """(line, text) of every string literal of a script, comments left out."""
    for number, line in enumerate(text.split("\n"), 1):
        code = line.split("#", 1)[0] if '"' not in line.split("#", 1)[0][-1:] else line
        for match in PYTHON_LITERAL.finditer(code):
            yield number, match.group(1) if match.group(1) is not None else match.group(2)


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
            elif name.endswith(".py") and (relative + os.sep).startswith(SCRIPT_FOLDER + os.sep):
                yield os.path.join(folder, name)
        subfolders.sort()


def texts_of(path, text):
    if path.endswith(".tsv"):
        return tsv_texts(text)
    if path.endswith(".py"):
        return python_texts(text)
    return cpp_texts(text)


def is_prose(shown):
    """A text a user reads: words with a blank between them, or one capitalised word."""
    if KEY.match(shown):
        return False
    if " " in shown.strip():
        return True
    return re.match(r"^[A-Z][a-z]+[:.]?$", shown) is not None


def words_of(shown):
    for pattern in NOT_WORDS:
        shown = pattern.sub(" ", shown)
    for word in WORD.findall(shown):
        # Identifiers (camelCase, snake_case parts) and single letters are not words.
        if len(word) < SHORTEST_WORD or re.search(r"[a-z][A-Z]", word):
            continue
        yield word


def problems_in(path, text):
    texts = texts_of(path, text)
    for line, shown in texts:
        if KEY.match(shown):
            continue
        for wrong, right in WRONG_FORMS:
            if wrong.search(shown):
                yield line, shown, right


def allowed_words(root):
    path = os.path.join(root, WORDS_FILE)
    if not os.path.exists(path):
        return set()
    with open(path, encoding="utf-8") as stream:
        return {line.strip() for line in stream if line.strip() and not line.startswith("#")}


class MissingSpeller(Exception):
    pass


def unknown_words(words):
    """The words that neither English dictionary knows, by hunspell."""
    if shutil.which("hunspell") is None:
        raise MissingSpeller("hunspell is not installed: run tools/install-deps.sh")
    run = subprocess.run(["hunspell", "-d", DICTIONARIES, "-l"], input="\n".join(sorted(words)),
                         capture_output=True, text=True, encoding="utf-8")
    if run.returncode != 0 or "Can't open affix or dictionary" in run.stderr:
        raise MissingSpeller("hunspell has no dictionary " + DICTIONARIES + ": run tools/install-deps.sh "
                             "(" + run.stderr.strip() + ")")
    return set(run.stdout.split())


def check(root):
    found = []
    # word -> (file, line, text) of its first use
    seen = {}
    for path in program_files(root):
        with open(path, encoding="utf-8", errors="replace") as stream:
            text = stream.read()
        relative = os.path.relpath(path, root)
        if not path.endswith(".py"):
            for line, shown, right in problems_in(path, text):
                found.append(f"{relative}:{line}: \"{shown}\" should read {right}")
        for line, shown in texts_of(path, text):
            if is_prose(shown):
                for word in words_of(shown):
                    seen.setdefault(word, (relative, line, shown))
    allowed = allowed_words(root)
    for word in sorted(unknown_words(set(seen) - allowed) - allowed):
        relative, line, shown = seen[word]
        found.append(f"{relative}:{line}: \"{shown}\": \"{word}\" is no English word "
                     f"(a word of the program's own goes into {WORDS_FILE})")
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
        # Misspelt words in a tool tip, a header, a catalogue cell and a script's row name; the
        # program's own words, keys, file names, format strings and comments pass.
        with open(os.path.join(root, "app", "Spelling.cpp"), "w", encoding="utf-8") as stream:
            stream.write('\n'.join([
                'tool(L"Create new rectange");',
                'header("Global properites");',
                'label("Veltrin computes Uf of the frame");',
                'key("air_temperature_type"); icon("Icons/VeltrinSnapGrid.png"); f("%.3f %ls");',
                '// "Spellling" in a comment',
                'text("Line one\\nline two: the wall\'s U-factor");',
            ]) + '\n')
        with open(os.path.join(root, "app", "Names.tsv"), "w", encoding="utf-8") as stream:
            stream.write("Brick\tSlabs with content of amosit\n")
        os.makedirs(os.path.join(root, "resources", "ScriptEditor"))
        with open(os.path.join(root, "resources", "ScriptEditor", "results.py"), "w", encoding="utf-8") as stream:
            stream.write('row = {"name": "Heat flows over tme", "bind": "heat_flow_plot"}  # "Comentary"\n')
        os.makedirs(os.path.join(root, "tools"))
        with open(os.path.join(root, "tools", "program_words.txt"), "w", encoding="utf-8") as stream:
            stream.write("# the program's own words\nVeltrin\nUf\n")
        try:
            found = check(root)
        except MissingSpeller as missing:
            print("self-test failed:", missing)
            return 2
    expected = [
        "app/Catalogue.tsv:2:", "app/Names.tsv:1:", "app/Spelling.cpp:1:", "app/Spelling.cpp:2:",
        "app/Wrong.cpp:1:", "app/Wrong.cpp:2:", "app/Wrong.cpp:3:",
        "app/Wrong.cpp:4:", "app/Wrong.cpp:5:", "app/Wrong.cpp:6:", "app/Wrong.cpp:7:", "app/Wrong.cpp:8:",
        "resources/ScriptEditor/results.py:1:",
    ]
    got = sorted(problem.split(" ")[0] for problem in found)
    # The wrong forms' texts hold unknown words too ("conducibility", "prodominant", "Achor", "suface"):
    # each line is counted once.
    got = sorted(set(got))
    if got != expected:
        print("self-test failed: expected", expected, "found", found)
        return 1
    for word in ("rectange", "properites", "amosit", "tme"):
        if not any(f'"{word}"' in problem for problem in found):
            print("self-test failed: the unknown word", word, "is not named in", found)
            return 1
    print("self-test passed")
    return 0


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    try:
        found = check(root)
    except MissingSpeller as missing:
        print(missing)
        return 2
    for problem in found:
        print(problem)
    if found:
        print(f"{len(found)} text(s) of the program hold a wrong form or an unknown word")
        return 1
    print("no text of the program holds a known wrong form or an unknown word")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
