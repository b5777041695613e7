# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The Python reader of paragraph files (scripts/paragraphs.py), which writes the Windows
build's picture notices and reads the package's copyright file in its test, reads as
picturegen's reader does (tools/picturegen/paragraphs.cpp, which tst_pictures tests): the
cases of tst_pictures' paragraphsRead, with the same texts and the same outcomes, and the
project's own files of paragraphs, the pictures' provenance and .reuse/dep5."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "scripts"))
from paragraphs import ParagraphError, read_paragraph_file, read_paragraphs  # noqa: E402

SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# As in tst_pictures: the paragraphs as "Field=value" apart by "|", fields by name, "||"
# between paragraphs; or the start of the error after the file's name.
CASES = [
    ("two paragraphs, a value over lines, comments",
     "# head\nA: one\n two\n# between\n  three \nB: x:y\n\n \t\nA: 2\n",
     "A=one\ntwo\nthree|B=x:y||A=2"),
    ("no colon", "A: 1\nB 2\n", "line 2: neither"),
    ("empty field name", ": 1\n", "line 1: neither"),
    ("continuation first", "A: 1\n\n more\n", "line 3: a continuation line with no field"),
    ("field twice", "A: 1\nA: 2\n", "line 2: A given twice"),
]


class ParagraphsTest(unittest.TestCase):
    def test_reads_as_picturegens_reader(self):
        for name, text, read in CASES:
            with self.subTest(name):
                try:
                    got = "||".join("|".join(f"{field}={p[field]}" for field in sorted(p))
                                    for p in read_paragraphs(text, "paragraphs"))
                except ParagraphError as e:
                    self.assertTrue(str(e).startswith("paragraphs: "), str(e))
                    got = str(e)[len("paragraphs: "):][:len(read)]
                self.assertEqual(got, read)

    def test_reads_the_projects_files(self):
        provenance = read_paragraph_file(
            os.path.join(SOURCE_DIR, "assets", "pictures", "sources", "provenance.txt"))
        sources = {p["Source"] for p in provenance if "Source" in p}
        pictures = [p for p in provenance if "Picture" in p]
        self.assertEqual(len(pictures), 10)
        for picture in pictures:
            self.assertLessEqual(set(picture["Sources"].split()), sources, picture["Picture"])
        dep5 = read_paragraph_file(os.path.join(SOURCE_DIR, ".reuse", "dep5"))
        self.assertEqual(dep5[0]["Upstream-Name"], "Velbrook Skyvane")
        self.assertTrue(all("License" in p for p in dep5[1:]))


if __name__ == "__main__":
    unittest.main()
