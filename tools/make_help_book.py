#!/usr/bin/env python3
"""Makes the program's help book from the user manual in docs/manual/.

The book is what Help > "Documentation..." shows: a contents page and one
page per page of the manual, in the order of the manual's contents
(docs/manual/README.md), each with its "##" sections as anchors. The help
window reads it as an HTML help project:
  resources/Doc/en_US/pallidor.hhp     the project (title, default page, files)
  resources/Doc/en_US/pallidor.hhc     the contents tree (pages and their sections)
  resources/Doc/en_US/pallidor.hhk     the index (one entry per page and section)
  resources/Doc/en_US/pallidor/*.html  the pages (first-wall.md becomes first-wall.html)
Run it again after editing the manual, and commit the book:

usage: make_help_book.py [repository root]           writes the book
       make_help_book.py --check [repository root]   exit 1 when a page of the
           manual is missing from its contents, has no page in the book, or a page
           or one of its sections is missing from the book's project or contents
       make_help_book.py --self-test   the check finds what is missing from a book made for it
"""
import html
import os
import re
import shutil
import sys
import tempfile

MANUAL_FOLDER = os.path.join("docs", "manual")
CONTENTS_PAGE = "README.md"
BOOK_FOLDER = os.path.join("resources", "Doc", "en_US")
BOOK = "pallidor"
TITLE = "Veltrin"

FENCE = re.compile(r"^\s*(```|~~~)")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")
ITEM = re.compile(r"^(\s*)([-*]|\d+\.)\s+(.*)$")
LINK = re.compile(r"(!?)\[([^\]]*)\]\(\s*<?([^)\s>]+)>?\s*\)")


def anchor_of(title):
    """A heading's GitHub anchor, which also names it in the book's links."""
    text = re.sub(r"`([^`]*)`", r"\1", title.strip()).lower()
    text = "".join(c for c in text if c.isalnum() or c in " -_")
    return text.replace(" ", "-")


def book_anchor(anchor):
    """An anchor as the book writes it: the help window finds only ASCII anchors, so any other
    character becomes its code point ("ψ" -> "u3c8")."""
    return "".join(c if c.isascii() else "u%x" % ord(c) for c in anchor)


class Page:
    """One page of the manual: its file stem, its title, its lines and its sections."""

    def __init__(self, stem, text):
        self.stem = stem
        self.html = stem + ".html"
        self.title, self.body, self.sections = stem, [], []
        fenced, counts = False, {}
        for line in text.split("\n"):
            if FENCE.match(line):
                fenced = not fenced
            m = None if fenced else HEADING.match(line)
            if m and len(m.group(1)) == 1 and not self.body and self.title == stem:
                self.title = m.group(2)
                continue
            if m:
                base = anchor_of(m.group(2))
                n = counts.get(base, 0)
                counts[base] = n + 1
                if len(m.group(1)) == 2:
                    self.sections.append((m.group(2), base if n == 0 else "%s-%d" % (base, n)))
            self.body.append(line)


def contents_order(manual_folder):
    """The pages the manual's contents page links to, in its order (file names)."""
    path = os.path.join(manual_folder, CONTENTS_PAGE)
    if not os.path.isfile(path):
        return []
    order = []
    for _, _, target in LINK.findall(open(path, encoding="utf-8").read()):
        name = target.partition("#")[0]
        if name.endswith(".md") and "/" not in name and name not in order:
            order.append(name)
    return order


def manual_pages(manual_folder):
    """The manual's pages in the order of its contents; pages the contents miss come last, by name."""
    present = sorted(n for n in os.listdir(manual_folder) if n.endswith(".md") and n != CONTENTS_PAGE) \
        if os.path.isdir(manual_folder) else []
    names = [n for n in contents_order(manual_folder) if n in present]
    names += [n for n in present if n not in names]
    return [Page(n[:-3], open(os.path.join(manual_folder, n), encoding="utf-8").read()) for n in names]


def inline(text, links):
    """Markdown inline markup as HTML: code, images, links, bold and italics."""
    out, pos = [], 0
    for m in re.finditer(r"(`+)(.+?)\1", text):
        out.append(spans(text[pos:m.start()], links))
        out.append("<code>" + html.escape(m.group(2)) + "</code>")
        pos = m.end()
    out.append(spans(text[pos:], links))
    return "".join(out)


def spans(text, links):
    def link(m):
        image, label, target = m.group(1), m.group(2), m.group(3)
        if image:
            # Pictures belong to the repository's pages; the help names what they show.
            return "<i>" + html.escape(label) + "</i>"
        if re.match(r"^https?://", target):
            return '<a href="%s">%s</a>' % (html.escape(target), html.escape(label))
        href = links(target)
        if href:
            return '<a href="%s">%s</a>' % (html.escape(href), html.escape(label))
        # Developer pages and repository files are not part of the help.
        return html.escape(label)

    parts, pos = [], 0
    for m in LINK.finditer(text):
        parts.append(emphasis(text[pos:m.start()]))
        parts.append(link(m))
        pos = m.end()
    parts.append(emphasis(text[pos:]))
    return "".join(parts)


def emphasis(text):
    text = html.escape(text, quote=False)
    text = re.sub(r"\*\*(.+?)\*\*", r"<b>\1</b>", text)
    return re.sub(r"(?<![\w*])\*(?!\s)(.+?)(?<!\s)\*(?![\w*])", r"<i>\1</i>", text)


def blocks(lines, links):
    """The body of a page as HTML: headings with their anchors, paragraphs, lists and code blocks."""
    out, paragraph, items, code = [], [], [], None
    list_kind = None
    counts = {}

    def flush_paragraph():
        if paragraph:
            out.append("<p>" + inline(" ".join(s.strip() for s in paragraph), links) + "</p>")
            paragraph.clear()

    def flush_list():
        nonlocal list_kind
        if items:
            out.append("<%s>" % list_kind)
            out.extend("<li>" + inline(" ".join(item), links) + "</li>" for item in items)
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
            base = anchor_of(heading.group(2))
            n = counts.get(base, 0)
            counts[base] = n + 1
            name = base if n == 0 else "%s-%d" % (base, n)
            # The page's own title is its h1: a "##" section is an h2.
            level = max(2, min(len(heading.group(1)), 4))
            out.append('<h%d><a name="%s"></a>%s</h%d>' % (level, html.escape(book_anchor(name)),
                                                          inline(heading.group(2), links),
                                                          level))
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


def page_html(title, body):
    return ("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
            "<title>%s</title>\n</head>\n<body>\n%s\n</body>\n</html>\n"
            % (html.escape(title), "\n".join(body)))


def attribute(text):
    """A value inside double quotes: the help's contents parser reads named entities, not numeric ones."""
    return html.escape(text, quote=False).replace('"', "&quot;")


def sitemap_entry(name, local, indent):
    return ('%s<li><object type="text/sitemap"><param name="Name" value="%s">'
            '<param name="Local" value="%s"></object>' % (indent, attribute(name), attribute(local)))


def link_resolver(page, stems):
    """Turns a link of the manual into a link of the book, or None for what the book does not hold."""
    def resolve(target):
        file_part, hash_mark, fragment = target.partition("#")
        if not file_part:
            return "#" + book_anchor(fragment) if fragment else None
        if "/" in file_part or not file_part.endswith(".md") or file_part[:-3] not in stems:
            return None
        return file_part[:-3] + ".html" + (hash_mark + book_anchor(fragment) if fragment else "")
    return resolve


def book_files(pages):
    """The book as {path relative to the book folder: text}."""
    stems = {p.stem for p in pages}
    files = {}
    contents = ["<h1>%s</h1>" % html.escape(TITLE), "<p>How to use the program, one page per topic.</p>", "<ul>"]
    for p in pages:
        contents.append('<li><a href="%s">%s</a>' % (p.html, html.escape(p.title)))
        if p.sections:
            contents.append("<ul>")
            contents += ['<li><a href="%s#%s">%s</a></li>' % (p.html, html.escape(book_anchor(a)),
                                                               inline(t, lambda _: None))
                         for t, a in p.sections]
            contents.append("</ul>")
        contents.append("</li>")
    contents.append("</ul>")
    files[BOOK + "/index.html"] = page_html(TITLE + " help", contents)
    for p in pages:
        body = ["<h1>%s</h1>" % html.escape(p.title)] + blocks(p.body, link_resolver(p, stems))
        files["%s/%s" % (BOOK, p.html)] = page_html(p.title, body)
    tree = ["<html><body>", "<ul>", sitemap_entry("Contents", BOOK + "/index.html", ""), "<ul>"]
    for p in pages:
        tree.append(sitemap_entry(p.title, "%s/%s" % (BOOK, p.html), "  "))
        if p.sections:
            tree.append("  <ul>")
            tree += [sitemap_entry(plain(t), "%s/%s#%s" % (BOOK, p.html, book_anchor(a)), "    ")
                     for t, a in p.sections]
            tree.append("  </ul>")
    tree += ["</ul>", "</ul>", "</body></html>", ""]
    files[BOOK + ".hhc"] = "\n".join(tree)
    entries = [(p.title, "%s/%s" % (BOOK, p.html)) for p in pages]
    entries += [(plain(t), "%s/%s#%s" % (BOOK, p.html, book_anchor(a))) for p in pages for t, a in p.sections]
    index = ["<html><body>", "<ul>"]
    index += [sitemap_entry(name, local, "") for name, local in sorted(entries, key=lambda e: (e[0].lower(), e[1]))]
    index += ["</ul>", "</body></html>", ""]
    files[BOOK + ".hhk"] = "\n".join(index)
    project = ["[OPTIONS]", "Title=%s" % TITLE, "Default topic=%s/index.html" % BOOK,
               "Contents file=%s.hhc" % BOOK, "Index file=%s.hhk" % BOOK, "Charset=UTF-8", "", "[FILES]",
               BOOK + "/index.html"]
    project += ["%s/%s" % (BOOK, p.html) for p in pages]
    files[BOOK + ".hhp"] = "\n".join(project) + "\n"
    return files


def plain(title):
    """A heading as the contents tree shows it: without code marks."""
    return re.sub(r"`([^`]*)`", r"\1", title)


def problems(root):
    """What is missing from the installed book, or from the manual's contents, for the manual as it stands."""
    manual = os.path.join(root, MANUAL_FOLDER)
    folder = os.path.join(root, BOOK_FOLDER)
    pages = manual_pages(manual)
    found = []
    if not pages:
        found.append("%s has no pages" % manual)
    listed = contents_order(manual)
    for p in pages:
        if p.stem + ".md" not in listed:
            found.append("page %s.md: not linked from the manual's contents %s" % (p.stem, CONTENTS_PAGE))
    for name in listed:
        if not os.path.isfile(os.path.join(manual, name)):
            found.append("the manual's contents %s names %s, which does not exist" % (CONTENTS_PAGE, name))

    def text_of(name):
        path = os.path.join(folder, name)
        return open(path, encoding="utf-8").read() if os.path.isfile(path) else None

    project, contents = text_of(BOOK + ".hhp"), text_of(BOOK + ".hhc")
    if project is None or contents is None:
        return found + ["%s: the book's project or contents file is missing" % folder]
    for p in pages:
        local = "%s/%s" % (BOOK, p.html)
        if not os.path.isfile(os.path.join(folder, local)):
            found.append('page "%s": no page %s' % (p.title, local))
        if local not in project.split("\n"):
            found.append('page "%s": %s is not in %s.hhp' % (p.title, local, BOOK))
        if 'value="%s"' % attribute(local) not in contents:
            found.append('page "%s": %s is not in the contents %s.hhc' % (p.title, local, BOOK))
        for title, anchor in p.sections:
            entry = 'value="%s"' % attribute("%s#%s" % (local, book_anchor(anchor)))
            if entry not in contents:
                found.append('page "%s", section "%s": not in the contents %s.hhc' % (p.title, title, BOOK))
    return found


def write_book(root):
    folder = os.path.join(root, BOOK_FOLDER)
    pages_folder = os.path.join(folder, BOOK)
    os.makedirs(pages_folder, exist_ok=True)
    files = book_files(manual_pages(os.path.join(root, MANUAL_FOLDER)))
    # Pages of the manual that no longer exist go with it.
    for name in os.listdir(pages_folder):
        if name.endswith(".html") and "%s/%s" % (BOOK, name) not in files:
            os.remove(os.path.join(pages_folder, name))
    for name, text in files.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
    return folder, len(files) - 4  # the manual's pages, without the contents page and the three project files


def self_test():
    pages = {
        "README.md": "# Manual\n\n- [Drawing](drawing.md)\n- [Saving](saving.md)\n",
        "drawing.md": ("# Drawing\n\nDraw **lines**; see [saving](saving.md#saving-and-opening), "
                       "[below](#details) and [docs](../gui.md).\n\n## Details\n\n- one\n  more\n- two\n\n"
                       "```sh\nrun <it>\n## not a heading\n```\n\n## Tools and `code`\n\nTools.\n\n## ψ\n\nSee [ψ](#ψ).\n"),
        "saving.md": "# Saving and importing\n\n## Saving and opening\n\nSave.\n",
    }
    failures = []
    with tempfile.TemporaryDirectory() as root:
        manual = os.path.join(root, MANUAL_FOLDER)
        os.makedirs(manual)

        def write(name, text, mode="w"):
            with open(os.path.join(manual, name), mode, encoding="utf-8") as out:
                out.write(text)

        for name, text in pages.items():
            write(name, text)
        folder, count = write_book(root)
        if count != 2 or problems(root):
            failures.append("a fresh book: %d pages, problems %s" % (count, problems(root)))
        drawing = open(os.path.join(folder, BOOK, "drawing.html"), encoding="utf-8").read()
        for expected in ("<h1>Drawing</h1>", "<b>lines</b>",
                         '<a href="saving.html#saving-and-opening">saving</a>', '<a href="#details">below</a>',
                         '<h2><a name="details"></a>Details</h2>', "<li>one more</li>",
                         "<pre>run &lt;it&gt;\n## not a heading</pre>", " docs",
                         '<h2><a name="u3c8"></a>ψ</h2>', '<a href="#u3c8">ψ</a>'):
            if expected not in drawing:
                failures.append("the drawing page lacks %r" % expected)
        if "gui.md" in drawing or os.path.exists(os.path.join(folder, BOOK, "README.html")):
            failures.append("a developer link or the manual's contents page reached the book as a page")
        tree = open(os.path.join(folder, BOOK + ".hhc"), encoding="utf-8").read()
        if tree.find('"pallidor/drawing.html"') > tree.find('"pallidor/saving.html"') \
                or 'value="Tools and code"' not in tree or "not a heading" in tree \
                or 'value="pallidor/drawing.html#u3c8"' not in tree:
            failures.append("the contents tree does not follow the manual's contents: %s" % tree)
        os.remove(os.path.join(folder, BOOK, "saving.html"))
        if not any("no page" in p for p in problems(root)):
            failures.append("a missing page was not found")
        write_book(root)
        write("saving.md", "\n## Exporting\n\nExport.\n", "a")
        found = problems(root)
        if not any("Exporting" in p and "contents" in p for p in found):
            failures.append("a new section missing from the book was not found: %s" % found)
        write("settings.md", "# Settings\n\nSet.\n")
        found = problems(root)
        if not any("settings.md" in p and "not linked" in p for p in found) \
                or not any("Settings" in p and "hhp" in p for p in found):
            failures.append("a new page missing from the contents and the book was not found: %s" % found)
        write_book(root)
        os.remove(os.path.join(manual, "settings.md"))
        write_book(root)
        if os.path.exists(os.path.join(folder, BOOK, "settings.html")):
            failures.append("the page of a removed manual page stayed in the book")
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
            print("Link every page from docs/manual/README.md and run tools/make_help_book.py "
                  "to make the help book again from docs/manual/.")
        return 1 if found else 0
    folder, count = write_book(root)
    print("the contents and %d pages written to %s" % (count, folder))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
