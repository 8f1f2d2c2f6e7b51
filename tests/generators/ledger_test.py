#!/usr/bin/env python3
"""Activity numbers never move: the generator's numbering keeps them through menu changes, and the
committed ledger agrees with every number an earlier committed ledger or catalogue gave."""

import json
import os
import subprocess
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))

from gen import catalogue  # noqa: E402

LEDGER = "assets/%s.json" % catalogue.LEDGER
CATALOGUE = "assets/Content/catalogue.json"


def ledger_of(*ids, removed=()):
    return {"format": catalogue.LEDGER_FORMAT, "numbers": {eid: n for n, eid in enumerate(ids)},
            "removed": list(removed)}


class Numbering(unittest.TestCase):
    def test_menu_changes_keep_every_number(self):
        shipped = ledger_of("a", "b", "c")
        cases = [
            # (menu after the change, expected numbers, expected removed)
            (["new", "a", "b", "c"], {"new": 3, "a": 0, "b": 1, "c": 2}, []),
            (["c", "a", "b"], {"c": 2, "a": 0, "b": 1}, []),
            (["a", "c"], {"a": 0, "c": 2}, ["b"]),
            (["a", "c", "d"], {"a": 0, "c": 2, "d": 3}, ["b"]),
            ([], {}, ["a", "b", "c"]),
        ]
        for menu, numbers, removed in cases:
            with self.subTest(menu=menu):
                got, ledger = catalogue.number_entries(menu, shipped)
                self.assertEqual(got, numbers)
                self.assertEqual(ledger["removed"], removed)
                self.assertEqual({eid: shipped["numbers"][eid] for eid in "abc"},
                                 {eid: ledger["numbers"][eid] for eid in "abc"})

    def test_a_removed_number_is_never_given_again_and_comes_back_with_its_entry(self):
        _got, after_removal = catalogue.number_entries(["a", "c"], ledger_of("a", "b", "c"))
        got, _ledger = catalogue.number_entries(["a", "c", "d"], after_removal)
        self.assertEqual(got["d"], 3)
        got, ledger = catalogue.number_entries(["b", "a", "c"], after_removal)
        self.assertEqual(got["b"], 1)
        self.assertEqual(ledger["removed"], [])

    def test_faults_stop_the_generator(self):
        with self.assertRaisesRegex(ValueError, "repeat"):
            catalogue.number_entries(["a", "a"], ledger_of())
        broken = ledger_of("a", "b")
        broken["numbers"]["b"] = 0
        with self.assertRaisesRegex(ValueError, "each once"):
            catalogue.number_entries(["a", "b"], broken)


def git(*args):
    return subprocess.run(["git", "-C", ROOT] + list(args), capture_output=True, text=True, check=True).stdout


def committed_versions(path):
    """Every text of path the main line committed, newest first; none outside a git checkout. A branch's
    own commits are left out: numbers it gave before it was merged never reached a child, and two branches
    may have given the same one."""
    try:
        commits = git("log", "--first-parent", "--format=%H", "--", path).split()
    except (OSError, subprocess.CalledProcessError):
        return []
    return [git("show", "%s:%s" % (c, path)) for c in commits]


class CommittedLedger(unittest.TestCase):
    def setUp(self):
        with open(os.path.join(ROOT, LEDGER), encoding="utf-8") as f:
            self.numbers = json.load(f)["numbers"]

    def assert_kept(self, earlier, where):
        for eid, number in earlier.items():
            self.assertEqual(self.numbers.get(eid), number,
                             "%s gave %s the activity number %d; the ledger must keep it" % (where, eid, number))

    def test_every_number_an_earlier_ledger_gave_is_kept(self):
        for text in committed_versions(LEDGER):
            self.assert_kept(json.loads(text)["numbers"], "an earlier ledger")

    def test_every_number_an_earlier_catalogue_gave_is_kept(self):
        versions = committed_versions(CATALOGUE)
        with open(os.path.join(ROOT, CATALOGUE), encoding="utf-8") as f:
            versions.append(f.read())
        for text in versions:
            rows = json.loads(text)["mainMenu"]["rows"]
            self.assert_kept({e["id"]: e["activityNumber"] for row in rows for e in row}, "a catalogue")


if __name__ == "__main__":
    unittest.main()
