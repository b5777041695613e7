#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""Packs a folder into a zip that holds nothing but the folder's names and contents, so
that the same files give the same bytes whoever packs them, wherever and whenever: the
entries in name order, every one dated SOURCE_DATE_EPOCH (1980-01-01, the earliest time a
zip can hold, when it is not set), rwxr-xr-x for folders and programs and rw-r--r-- for
the rest whatever the packer's umask, and no owner.

Usage: windows-zip.py ZIP PARENT NAME   (packs PARENT/NAME as NAME/ into ZIP)
"""

import os
import sys
import time
import zipfile

EARLIEST = (1980, 1, 1, 0, 0, 0)


def entry(name, date, mode):
    info = zipfile.ZipInfo(name, date)
    info.create_system = 3  # the modes below are Unix ones
    info.external_attr = mode << 16 | (0x10 if name.endswith("/") else 0)
    return info


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__.strip().splitlines()[-1])
    out, parent, name = sys.argv[1:]
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    date = max(time.gmtime(int(epoch))[:6], EARLIEST) if epoch else EARLIEST
    paths = []
    for folder, dirs, files in os.walk(os.path.join(parent, name)):
        rel = os.path.relpath(folder, parent)
        paths.append((rel.replace(os.sep, "/") + "/", None))
        paths += [(f"{rel}/{f}".replace(os.sep, "/"), os.path.join(folder, f)) for f in files]
    with zipfile.ZipFile(out + ".part", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for arcname, path in sorted(paths):
            if path is None:
                z.writestr(entry(arcname, date, 0o40755), b"")
                continue
            mode = 0o100755 if os.access(path, os.X_OK) else 0o100644
            with open(path, "rb") as f:
                z.writestr(entry(arcname, date, mode), f.read(), zipfile.ZIP_DEFLATED, 9)
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main()
