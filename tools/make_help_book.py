#!/usr/bin/env python3
"""Makes the program's first help book from the user part of README.md.

The book is what Help > "Documentation..." shows: a contents page and one
page per "## " section of the README's user part (every section but the
build instructions and the licence), in the README's order, with its "###"
sections inside the page. The help window reads it as an HTML help project:
  resources/Doc/en_US/pallidor.hhp     the project (title, default page, files)
  resources/Doc/en_US/pallidor.hhc     the contents tree
  resources/Doc/en_US/pallidor.hhk     the index (one entry per section)
  resources/Doc/en_US/pallidor/*.html  the pages
Run it again after editing the README, and commit the book:

usage: make_help_book.py [repository root]           writes the book
       make_help_book.py --check [repository root]   exit 1 when a section of
           the README has no page, or the contents or the project file miss it
       make_help_book.py --self-test   the check finds a page missing from a book made for it
"""
import html
import os
import re
import shutil
import sys
import tempfile

BOOK_FOLDER = os.path.join("resources", "Doc", "en_US")
BOOK = "pallidor"
TITLE = "Veltrin"
# README sections that are not about using the program.
NOT_USER_PART = {"The two commands", "Licence"}

FENCE = re.compile(r"^\s*(```|~~~)")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")
ITEM = re.compile(r"^(\s*)([-*]|\d+\.)\s+(.*)$")


def slug_of(title):
    """The page's file name: the heading's GitHub anchor, which also names it in links."""
    text = re.sub(r"`([^`]*)`", r"\1", title.strip()).lower()
    text = "".join(c for c in text if c.isalnum() or c in " -_")
    return text.replace(" ", "-")


def sections(readme_text):
    """The user part as (title, slug, body lines), in the README's order."""
    found, current, fenced = [], None, False
    for line in readme_text.split("\n"):
        if FENCE.match(line):
            fenced = not fenced
        m = None if fenced else HEADING.match(line)
        if m and len(m.group(1)) <= 2:
            current = None
            if len(m.group(1)) == 2 and m.group(2) not in NOT_USER_PART:
                current = (m.group(2), slug_of(m.group(2)), [])
                found.append(current)
            continue
        if current is not None:
            current[2].append(line)
    return found


def inline(text, anchors):
    """Markdown inline markup as HTML: code, images, links, bold and italics."""
    out, pos = [], 0
    for m in re.finditer(r"(`+)(.+?)\1", text):
        out.append(spans(text[pos:m.start()], anchors))
        out.append("<code>" + html.escape(m.group(2)) + "</code>")
        pos = m.end()
    out.append(spans(text[pos:], anchors))
    return "".join(out)


def spans(text, anchors):
    def link(m):
        image, label, target = m.group(1), m.group(2), m.group(3)
        if image:
            # Pictures belong to the repository's pages; the help names what they show.
            return "<i>" + html.escape(label) + "</i>"
        if re.match(r"^https?://", target):
            return '<a href="%s">%s</a>' % (html.escape(target), html.escape(label))
        if target.startswith("#") and target[1:] in anchors:
            return '<a href="%s">%s</a>' % (anchors[target[1:]], html.escape(label))
        # Developer pages and repository files are not part of the help.
        return html.escape(label)

    parts, pos = [], 0
    for m in re.finditer(r"(!?)\[([^\]]*)\]\(\s*<?([^)\s>]+)>?\s*\)", text):
        parts.append(emphasis(text[pos:m.start()]))
        parts.append(link(m))
        pos = m.end()
    parts.append(emphasis(text[pos:]))
    return "".join(parts)


def emphasis(text):
    text = html.escape(text, quote=False)
    text = re.sub(r"\*\*(.+?)\*\*", r"<b>\1</b>", text)
    return re.sub(r"(?<![\w*])\*(?!\s)(.+?)(?<!\s)\*(?![\w*])", r"<i>\1</i>", text)


def blocks(lines, anchors):
    """The body of a section as HTML: headings, paragraphs, lists and code blocks."""
    out, paragraph, items, code = [], [], [], None
    list_kind = None

    def flush_paragraph():
        if paragraph:
            out.append("<p>" + inline(" ".join(s.strip() for s in paragraph), anchors) + "</p>")
            paragraph.clear()

    def flush_list():
        nonlocal list_kind
        if items:
            out.append("<%s>" % list_kind)
            out.extend("<li>" + inline(" ".join(item), anchors) + "</li>" for item in items)
            out.append("</%s>" % list_kind)
            items.clear()
        list_kind = None

    for line in lines:
        if code is not None:
            if FENCE.match(line):
                out.append("<pre>" + html.escape("\n".join(code)) + "</pre>")
                code = None
            else:
                code.append(line)
            continue
        if FENCE.match(line):
            flush_paragraph()
            flush_list()
            code = []
            continue
        heading = HEADING.match(line)
        item = ITEM.match(line)
        if not line.strip():
            flush_paragraph()
            continue
        if heading:
            flush_paragraph()
            flush_list()
            # The page's own title is its h1: a "###" section is an h2.
            level = max(2, min(len(heading.group(1)) - 1, 4))
            out.append("<h%d>%s</h%d>" % (level, inline(heading.group(2), anchors), level))
        elif item and len(item.group(1)) == 0:
            flush_paragraph()
            kind = "ol" if item.group(2)[0].isdigit() else "ul"
            if list_kind != kind:
                flush_list()
                list_kind = kind
            items.append([item.group(3).strip()])
        elif items and line.startswith(" ") and not paragraph:
            items[-1].append(line.strip())
        else:
            flush_list()
            paragraph.append(line)
    flush_paragraph()
    flush_list()
    if code is not None:
        out.append("<pre>" + html.escape("\n".join(code)) + "</pre>")
    return out


def page(title, body):
    return ("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
            "<title>%s</title>\n</head>\n<body>\n%s\n</body>\n</html>\n"
            % (html.escape(title), "\n".join(body)))


def sitemap_entry(name, local, indent):
    return ('%s<li><object type="text/sitemap"><param name="Name" value="%s">'
            '<param name="Local" value="%s"></object>' % (indent, html.escape(name), local))


def book_files(readme_text):
    """The book as {path relative to the book folder: text}."""
    taken = sections(readme_text)
    anchors = {slug: "%s.html" % slug for _, slug, _ in taken}
    files = {}
    contents_links = ['<li><a href="%s.html">%s</a></li>' % (slug, html.escape(title)) for title, slug, _ in taken]
    files[BOOK + "/index.html"] = page(TITLE + " help", ["<h1>%s</h1>" % html.escape(TITLE),
                                                        "<p>How to use the program, one page per topic.</p>",
                                                        "<ul>"] + contents_links + ["</ul>"])
    for title, slug, body in taken:
        files["%s/%s.html" % (BOOK, slug)] = page(title, ["<h1>%s</h1>" % html.escape(title)] + blocks(body, anchors))
    tree = ["<html><body>", "<ul>", sitemap_entry("Contents", BOOK + "/index.html", ""), "<ul>"]
    tree += [sitemap_entry(title, "%s/%s.html" % (BOOK, slug), "  ") for title, slug, _ in taken]
    tree += ["</ul>", "</ul>", "</body></html>", ""]
    files[BOOK + ".hhc"] = "\n".join(tree)
    index = ["<html><body>", "<ul>"]
    index += [sitemap_entry(title, "%s/%s.html" % (BOOK, slug), "")
              for title, slug, _ in sorted(taken, key=lambda t: t[0].lower())]
    index += ["</ul>", "</body></html>", ""]
    files[BOOK + ".hhk"] = "\n".join(index)
    project = ["[OPTIONS]", "Title=%s" % TITLE, "Default topic=%s/index.html" % BOOK,
               "Contents file=%s.hhc" % BOOK, "Index file=%s.hhk" % BOOK, "Charset=UTF-8", "", "[FILES]",
               BOOK + "/index.html"]
    project += ["%s/%s.html" % (BOOK, slug) for _, slug, _ in taken]
    files[BOOK + ".hhp"] = "\n".join(project) + "\n"
    return files


def problems(root):
    """What is missing from the installed book for the README as it stands."""
    folder = os.path.join(root, BOOK_FOLDER)
    readme = open(os.path.join(root, "README.md"), encoding="utf-8").read()
    taken = sections(readme)
    found = []
    if not taken:
        found.append("README.md has no user sections")

    def text_of(name):
        path = os.path.join(folder, name)
        return open(path, encoding="utf-8").read() if os.path.isfile(path) else None

    project, contents = text_of(BOOK + ".hhp"), text_of(BOOK + ".hhc")
    if project is None or contents is None:
        return found + ["%s: the book's project or contents file is missing" % folder]
    for title, slug, _ in taken:
        local = "%s/%s.html" % (BOOK, slug)
        if not os.path.isfile(os.path.join(folder, local)):
            found.append('section "%s": no page %s' % (title, local))
        if local not in project.split("\n"):
            found.append('section "%s": %s is not in %s.hhp' % (title, local, BOOK))
        if 'value="%s"' % local not in contents:
            found.append('section "%s": %s is not in the contents %s.hhc' % (title, local, BOOK))
    return found


def write_book(root):
    folder = os.path.join(root, BOOK_FOLDER)
    pages_folder = os.path.join(folder, BOOK)
    os.makedirs(pages_folder, exist_ok=True)
    files = book_files(open(os.path.join(root, "README.md"), encoding="utf-8").read())
    # Pages of sections the README no longer has go with them.
    for name in os.listdir(pages_folder):
        if name.endswith(".html") and "%s/%s" % (BOOK, name) not in files:
            os.remove(os.path.join(pages_folder, name))
    for name, text in files.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
    return folder, len(files) - 4  # the section pages, without the contents page and the three project files


def self_test():
    readme = ("# Program\n\n## The two commands\n\nBuild it.\n\n## Drawing\n\nDraw **lines**; see "
              "[saving](#saving-and-opening) and [docs](docs/gui.md).\n\n### Details\n\n- one\n  more\n- two\n\n"
              "```sh\nrun <it>\n```\n\n## Saving and opening\n\nSave.\n\n## Licence\n\nFree.\n")
    failures = []
    with tempfile.TemporaryDirectory() as root:
        with open(os.path.join(root, "README.md"), "w", encoding="utf-8") as out:
            out.write(readme)
        folder, pages = write_book(root)
        if pages != 2 or problems(root):
            failures.append("a fresh book: %d pages, problems %s" % (pages, problems(root)))
        drawing = open(os.path.join(folder, BOOK, "drawing.html"), encoding="utf-8").read()
        for expected in ("<b>lines</b>", '<a href="saving-and-opening.html">saving</a>', "<h2>Details</h2>",
                         "<li>one more</li>", "<pre>run &lt;it&gt;</pre>", " docs"):
            if expected not in drawing:
                failures.append("the drawing page lacks %r" % expected)
        if "gui.md" in drawing or os.path.exists(os.path.join(folder, BOOK, "licence.html")):
            failures.append("a developer link or a section outside the user part reached the book")
        os.remove(os.path.join(folder, BOOK, "saving-and-opening.html"))
        if not any("no page" in p for p in problems(root)):
            failures.append("a missing page was not found")
        with open(os.path.join(root, "README.md"), "a", encoding="utf-8") as out:
            out.write("\n## Settings\n\nSet.\n")
        found = problems(root)
        if not any("Settings" in p and "hhp" in p for p in found) or not any("contents" in p for p in found):
            failures.append("a new README section missing from the book was not found: %s" % found)
        shutil.rmtree(os.path.join(folder))
        if not problems(root):
            failures.append("a missing book was not found")
    for failure in failures:
        print("self-test:", failure)
    return 1 if failures else 0


def main(argv):
    if "--self-test" in argv:
        return self_test()
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    root = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    if check:
        found = problems(root)
        for problem in found:
            print(problem)
        if found:
            print("Run tools/make_help_book.py to make the help book again from README.md.")
        return 1 if found else 0
    folder, pages = write_book(root)
    print("the contents and %d section pages written to %s" % (pages, folder))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
