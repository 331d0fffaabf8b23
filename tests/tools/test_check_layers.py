"""The layer check: a tree whose includes all run downwards passes; each kind
of upward include planted in it fails, naming the file, the line and the two
layers; a folder missing from the order and a broken order are refused."""

import contextlib
import io
import os
import tempfile
import unittest

import check_layers as tool

LAYOUT = """# Folder layout

## Layers

1. `base`: the lowest.
2. `engine`: above base.
3. `engine/gui`: a sub-folder above its parent.
4. `app`: the top.

## Elsewhere

1. `not_a_layer`: a list of another section.
"""

# path -> text; base/include is an include folder, as engine/ and app/ are.
TREE = {
    "base/CMakeLists.txt": 'target_include_directories(base PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include")\n',
    "base/include/Base.h": "#pragma once\n#include <vector>\n",
    "base/Base.cpp": '#include "Base.h"\n#include "Generated.h"\n',
    "engine/CMakeLists.txt": 'target_include_directories(engine PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")\n',
    "engine/Engine.h": '#pragma once\n#include "Base.h"\n',
    "engine/Engine.cpp": '#include "Engine.h"\n#include "sub/Detail.h"\n',
    "engine/sub/Detail.h": '#pragma once\n#include "../Engine.h"\n',
    "engine/gui/Window.h": '#pragma once\n#include "Engine.h"\n#include <Base.h>\n',
    "app/CMakeLists.txt": 'target_include_directories(app PRIVATE\n  "${PROJECT_SOURCE_DIR}/app")\n',
    "app/Main.cpp": '#include "gui/Window.h"\n#include "Engine.h"\n',
    "build/Junk.cpp": '#include "Main.cpp"\n',
}


def run_main(root):
    """The checker's exit code on root, its messages kept off the test's output."""
    with contextlib.redirect_stderr(io.StringIO()):
        return tool.main(["check_layers.py", root])


class LayerCheckTest(unittest.TestCase):
    def make_tree(self, changes=None, layout=LAYOUT):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        files = dict(TREE)
        files.update(changes or {})
        files["docs/layout.md"] = layout
        for path, text in files.items():
            full = os.path.join(folder.name, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        return folder.name

    def test_a_tree_whose_includes_run_down_passes(self):
        root = self.make_tree()
        self.assertEqual(tool.read_layers(root), ["base", "engine", "engine/gui", "app"])
        self.assertEqual(tool.check(root), [])
        self.assertEqual(run_main(root), 0)

    def test_each_planted_upward_include_fails_with_its_file_line_and_layers(self):
        # (what is planted, file, text, expected words of the one message)
        cases = [
            ("a header of a higher folder by the include path", "engine/Engine.cpp",
             '#include "Engine.h"\n#include "Main.cpp"\n', ["engine/Engine.cpp:2", "app/Main.cpp (app)", "above engine"]),
            ("a relative path up and over", "base/Base.cpp",
             '#include "Base.h"\n\n#include "../engine/Engine.h"\n', ["base/Base.cpp:3", "(engine)", "above base"]),
            ("the parent reaching into its higher sub-folder", "engine/sub/Detail.h",
             '#pragma once\n#include "../gui/Window.h"\n', ["engine/sub/Detail.h:2", "(engine/gui)"]),
            ("an angle include of a project header", "base/include/Base.h",
             "#pragma once\n#include <Engine.h>\n", ["base/include/Base.h:2", "engine/Engine.h"]),
            ("an include behind blanks and a directive space", "base/Base.cpp",
             '  #  include   "gui/Window.h"\n', ["base/Base.cpp:1", "engine/gui/Window.h"]),
        ]
        for what, path, text, words in cases:
            with self.subTest(what):
                problems = tool.check(self.make_tree({path: text}))
                self.assertEqual(len(problems), 1, problems)
                for word in words:
                    self.assertIn(word, problems[0])
                self.assertEqual(run_main(self.make_tree({path: text})), 1)

    def test_a_name_that_a_lower_and_a_higher_folder_both_hold_is_refused(self):
        root = self.make_tree({"base/include/Twin.h": "#pragma once\n", "engine/Twin.h": "#pragma once\n",
                               "base/Base.cpp": '#include "Twin.h"\n'})
        problems = tool.check(root)
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("may reach engine/Twin.h (engine)", problems[0])

    def test_a_folder_with_sources_missing_from_the_order_fails(self):
        problems = tool.check(self.make_tree({"extra/Extra.cpp": '#include "Base.h"\n'}))
        self.assertEqual(problems, ['extra/ holds sources but is not listed under "## Layers" in docs/layout.md'])

    def test_a_broken_order_is_refused(self):
        cases = [
            ("no section", "# Folder layout\n\n1. `base`\n", "no numbered list"),
            ("a folder twice", LAYOUT.replace("4. `app`", "4. `base`"), "`base` is listed twice"),
            ("a folder that does not exist", LAYOUT.replace("4. `app`: the top.", "4. `app`\n5. `gone`"),
             "`gone` is not a folder"),
        ]
        for what, layout, words in cases:
            with self.subTest(what):
                root = self.make_tree(layout=layout)
                with self.assertRaises(tool.LayerError) as raised:
                    tool.check(root)
                self.assertIn(words, str(raised.exception))
                self.assertEqual(run_main(root), 1)


if __name__ == "__main__":
    unittest.main()
