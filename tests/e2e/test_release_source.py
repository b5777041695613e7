# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The program's source archive as the release scripts make it (release_source_archive in
scripts/release-common.sh), from each kind of folder a release may be built in: a git
checkout, reached directly or through a symlink, gives the archive of what git tracks at
its commit, the same bytes either way; a folder unpacked from such an archive, even one
inside another checkout, gives its files, dated by the newest of them; a folder holding a
.git that git does not take for its checkout is refused. No archive ever holds .git (the
history, the remote's address), and none from a checkout holds an untracked file."""

import gzip
import io
import os
import shutil
import subprocess
import tarfile
import tempfile
import unittest

from harness import SOURCE_DIR, require

NAME = "skyvane-9.99"
TRACKED = {"README.txt": "tracked\n", "app/main.txt": "the program\n"}
FILE_TIME = 1_000_000_000   # the unpacked folder's files
LATER = 2_000_000_000       # a nested .git's file, newer than every file archived
COMMIT_TIME = "1500000000 +0000"


def git(folder, *args):
    env = dict(os.environ, GIT_AUTHOR_NAME="A", GIT_AUTHOR_EMAIL="a@example.org",
               GIT_COMMITTER_NAME="A", GIT_COMMITTER_EMAIL="a@example.org",
               GIT_AUTHOR_DATE=COMMIT_TIME, GIT_COMMITTER_DATE=COMMIT_TIME)
    return subprocess.run(["git", "-C", folder, *args], env=env, check=True,
                          capture_output=True, text=True).stdout.strip()


def write_files(folder, files, mtime=None):
    for name, text in files.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        if mtime is not None:
            os.utime(path, (mtime, mtime))


class ReleaseSourceArchiveTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not SOURCE_DIR:
            raise unittest.SkipTest("SKYVANE_SOURCE_DIR is not set")
        require({"git": "git", "tar": "tar", "gzip": "gzip"})
        cls.tmp = tempfile.TemporaryDirectory()
        top = os.path.realpath(cls.tmp.name)
        # A checkout with a remote, a second branch and an untracked file: none of them may
        # reach the archive.
        cls.checkout = os.path.join(top, "real", "checkout")
        os.makedirs(cls.checkout)
        git(cls.checkout, "init", "-q", "-b", "main")
        write_files(cls.checkout, TRACKED)
        git(cls.checkout, "add", ".")
        git(cls.checkout, "commit", "-q", "-m", "first")
        git(cls.checkout, "branch", "private-work")
        git(cls.checkout, "remote", "add", "origin", "https://private.example/secret.git")
        cls.commit = git(cls.checkout, "rev-parse", "HEAD")
        write_files(cls.checkout, {"untracked-notes.txt": "not for release\n"})
        # The checkout through a symlink to it, and through a symlink to a folder above it
        # (a home folder on another disk, say).
        os.symlink(cls.checkout, os.path.join(top, "linked-checkout"))
        os.symlink(os.path.join(top, "real"), os.path.join(top, "linked-parent"))
        cls.top = top

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def archive(self, folder):
        """Runs release_source_archive on `folder` as the release scripts do; returns the
        process, and the archive's bytes (None where none was written)."""
        out = os.path.join(tempfile.mkdtemp(dir=self.top), NAME + "-source.tar.gz")
        env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
        script = ('set -euo pipefail; . "$0/scripts/release-common.sh"; '
                  'release_source_archive "$1" "$2" "$3"; '
                  'echo "from=$release_from"; echo "date=$SOURCE_DATE_EPOCH"')
        done = subprocess.run(["bash", "-c", script, SOURCE_DIR, folder, NAME, out],
                              env=env, cwd=folder, capture_output=True, text=True)
        data = None
        if os.path.exists(out):
            with open(out, "rb") as f:
                data = f.read()
        return done, data

    def members(self, data):
        with tarfile.open(fileobj=io.BytesIO(gzip.decompress(data))) as archive:
            return {m.name.rstrip("/"): m for m in archive.getmembers()}

    def assert_no_git(self, members):
        leaked = sorted(n for n in members if ".git" in n.split("/"))
        self.assertEqual(leaked, [], "the source archive holds .git")

    def test_a_checkout_reached_through_a_symlink_gives_the_same_archive(self):
        expected = {NAME, f"{NAME}/README.txt", f"{NAME}/app", f"{NAME}/app/main.txt"}
        archives = {}
        for via in (self.checkout, os.path.join(self.top, "linked-checkout"),
                    os.path.join(self.top, "linked-parent", "checkout")):
            with self.subTest(via=via):
                done, data = self.archive(via)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertIn(f"from=git commit {self.commit}", done.stdout)
                self.assertIn("date=1500000000", done.stdout)
                members = self.members(data)
                self.assert_no_git(members)
                self.assertEqual(set(members), expected,
                                 "not the archive of what git tracks at the commit")
                archives[via] = data
        self.assertEqual(len(set(archives.values())), 1,
                         "a checkout gives another archive through a symlink")

    def test_an_unpacked_archive_is_archived_as_it_is_without_any_git(self):
        # An unpacked source archive inside a home folder kept in git, with build/ and a
        # nested repository (a library someone cloned into it) that is newer than the rest.
        home = os.path.join(self.top, "home")
        unpacked = os.path.join(home, NAME)
        os.makedirs(unpacked)
        git(home, "init", "-q")
        write_files(unpacked, TRACKED, FILE_TIME)
        write_files(unpacked, {"build/linux/skyvane": "built\n",
                               "vendor/lib/.git/config": "[remote]\n",
                               "vendor/lib/lib.txt": "a library\n"}, FILE_TIME)
        os.utime(os.path.join(unpacked, "vendor/lib/.git/config"), (LATER, LATER))
        os.symlink(unpacked, os.path.join(self.top, "linked-unpacked"))
        expected = {NAME, f"{NAME}/README.txt", f"{NAME}/app", f"{NAME}/app/main.txt",
                    f"{NAME}/vendor", f"{NAME}/vendor/lib", f"{NAME}/vendor/lib/lib.txt"}
        archives = set()
        for via in (unpacked, os.path.join(self.top, "linked-unpacked")):
            with self.subTest(via=via):
                done, data = self.archive(via)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertIn("from=a source folder, not a git checkout", done.stdout)
                members = self.members(data)
                self.assert_no_git(members)
                self.assertEqual(set(members), expected)
                self.assertEqual({m.mtime for m in members.values()}, {FILE_TIME},
                                 "not dated by the newest file archived")
                archives.add(data)
        self.assertEqual(len(archives), 1, "an unpacked folder gives another archive "
                                           "through a symlink")

    def test_a_folder_whose_git_is_not_its_checkout_is_refused(self):
        cases = {
            # A worktree's .git file, its repository moved or gone.
            "a .git file naming a repository that is gone":
                lambda f: write_files(f, {".git": "gitdir: /nonexistent/worktrees/x\n"}),
            # An empty .git folder: git passes over it to the checkout around it.
            "an empty .git inside another checkout":
                lambda f: os.makedirs(os.path.join(f, ".git")),
        }
        outer = os.path.join(self.top, "outer")
        os.makedirs(outer)
        git(outer, "init", "-q")
        for what, make in cases.items():
            with self.subTest(what):
                folder = os.path.join(outer, what.replace(" ", "-"))
                write_files(folder, TRACKED)
                make(folder)
                done, data = self.archive(folder)
                self.assertNotEqual(done.returncode, 0, "archived: " + done.stdout)
                self.assertIsNone(data, "an archive was written")
                self.assertIn(f"{folder}: holds .git, but is not the top of a git checkout",
                              done.stderr)
                shutil.rmtree(folder)


if __name__ == "__main__":
    unittest.main()
