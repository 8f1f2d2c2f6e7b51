"""The layer checker on small source trees: each case writes a few files and expects these faults."""

import pathlib
import tempfile
import unittest

import check_layers

LAYERS = ["base", "store/record", "store", "sound", "app"]
CLEAN = {
    "base/clock.h": "#pragma once\n",
    "store/record/prefs.h": '#include "base/clock.h"\n',
    "store/db.cpp": '#include "store/record/prefs.h"\n#include <vector>\n',
    "sound/mixer.cpp": '#include "store/db.h"\n#include "base/clock.h"\n',
    "app/main.cpp": '#include "sound/mixer.h"\n#include "tests/helper.h"\n',
}

CASES = [
    ("a tree whose includes point down", {}, []),
    ("an include from a later layer", {"sound/mixer.cpp": '#include "base/clock.h"\n\n#include "app/main.h"\n'},
     ["upward include: sound/mixer.cpp:3 (sound) includes app/main.h (app)",
      "include cycle: sound <-> app"]),
    ("two layers that include each other through a third",
     {"base/clock.cpp": '#include "store/db.h"\n'},
     ["upward include: base/clock.cpp:1 (base) includes store/db.h (store)",
      "include cycle: base <-> store/record <-> store"]),
    ("a nested layer's file counts for that layer, not its parent",
     {"store/record/prefs.cpp": '#include "store/db.h"\n'},
     ["upward include: store/record/prefs.cpp:1 (store/record) includes store/db.h (store)",
      "include cycle: store/record <-> store"]),
    ("an include written with spaces after the hash",
     {"base/clock.cpp": '#  include "sound/mixer.h"\n'},
     ["upward include: base/clock.cpp:1 (base) includes sound/mixer.h (sound)",
      "include cycle: base <-> store/record <-> store <-> sound"]),
]


def make_tree(root, files, layers=LAYERS):
    (root / "CMakeLists.txt").write_text("set(TAMSOLO_LAYERS\n    " + "\n    ".join(layers) + "\n)\n")
    for name, text in {**CLEAN, **files}.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for title, files, faults in CASES:
            with self.subTest(title), tempfile.TemporaryDirectory() as folder:
                root = pathlib.Path(folder)
                make_tree(root, files)
                self.assertEqual(check_layers.check(root), faults)

    def test_missing_layer_folder_is_a_fault(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            make_tree(root, {}, LAYERS + ["share"])
            self.assertEqual(check_layers.check(root), ["missing layer folder: share"])
            self.assertEqual(check_layers.main(["check_layers", folder]), 1)


if __name__ == "__main__":
    unittest.main()
