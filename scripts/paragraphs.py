# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The reader of the files written as paragraphs of "Field: value" lines, for the scripts
and tests in Python: the pictures' provenance (assets/pictures/sources/provenance.txt),
.reuse/dep5 and the Debian copyright file made from it. It reads them as picturegen's reader
does (tools/picturegen/paragraphs.cpp), and refuses what that one refuses:
tests/e2e/test_paragraphs.py holds it to the cases of the picture tests' own (tst_pictures).

Paragraphs are apart by blank lines; a line that starts with a space continues the field
before it, and goes into its value after a line break, without its leading and trailing
blanks; a line that starts with '#' is a comment."""


class ParagraphError(ValueError):
    """A file that is not paragraphs, reported as "file: line N: reason"."""


def read_paragraphs(text, name):
    """The paragraphs of text (the content of the file name), in order, each a dict of its
    fields. Raises ParagraphError for a line that is neither a field nor its continuation,
    a continuation with no field before it, and a field given twice in one paragraph."""
    paragraphs, paragraph, field = [], {}, None

    def fail(number, reason):
        raise ParagraphError(f"{name}: line {number}: {reason}")

    for number, line in enumerate(text.split("\n"), 1):
        if not line.strip():
            if paragraph:
                paragraphs.append(paragraph)
            paragraph, field = {}, None
        elif line.startswith("#"):
            continue
        elif line.startswith(" "):
            if field is None:
                fail(number, "a continuation line with no field before it")
            paragraph[field] += "\n" + line.strip()
        else:
            colon = line.find(":")
            if colon <= 0:
                fail(number, 'neither "Field: value" nor its continuation')
            field = line[:colon]
            if field in paragraph:
                fail(number, f"{field} given twice in one paragraph")
            paragraph[field] = line[colon + 1:].strip()
    if paragraph:
        paragraphs.append(paragraph)
    return paragraphs


def read_paragraph_file(path):
    """The paragraphs of the file at path (read_paragraphs)."""
    with open(path, encoding="utf-8") as f:
        return read_paragraphs(f.read(), path)
