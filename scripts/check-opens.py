#!/usr/bin/env python3
"""Every file the editor keeps or the user picks is opened for reading by
one owner (src/base/WholeFile.cpp), which opens only a regular file, never
by an open that can wait, and reads no more than its kind's bound.

    check-opens.py <src-dir>

A way of opening a file for reading anywhere else fails the check, naming
file and line: a read-only or read-write open of a Qt file, a system open
for reading, a C or C++ stream, Qt's lock file, an image reader or a
settings store of Qt's. The few files that open something for reading of
their own (ALLOWED, each with why) pass; an entry whose file no longer opens
anything fails too, so the list stays as short as it is true.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cpp_text import strip_text  # noqa: E402

OPENS = [
    ("opens a file for reading", re.compile(r"\b(?:QIODevice|QFile|QFileDevice)::Read(?:Only|Write)\b")),
    ("opens a path for reading", re.compile(r"\bO_(?:RDONLY|RDWR)\b")),
    ("reads through a C or C++ stream", re.compile(r"\b(?:fopen|std::i?fstream)\b")),
    ("hands a path to Qt's lock file", re.compile(r"\bQLockFile\b")),
    ("reads a file through an image reader", re.compile(r"\bQImageReader\b")),
    ("reads a file through Qt's settings", re.compile(r"\bQSettings\b")),
]

# <file under src>: why it opens something for reading itself.
ALLOWED = {
    "base/WholeFile.cpp": "the one owner of opening a file for reading",
    "base/AtomicFile.cpp": "opens the folder it saved into, to sync it",
    "app/StartUp.h": "holds the settings folder's lock for the run",
    "app/StartUp.cpp": "hands Qt's lock only a lock the owner looked at, a file within a lock's bound",
    "model/BundleData.cpp": "the factory data the editor ships beside its program",
    "base/ui/BundlePictures.cpp": "the pictures the editor ships beside its program",
}


def faults(src):
    found = []
    used = set()
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                text = strip_text(f.read())
            for what, pattern in OPENS:
                for m in pattern.finditer(text):
                    if rel in ALLOWED:
                        used.add(rel)
                        continue
                    line = text.count("\n", 0, m.start()) + 1
                    found.append(f"{rel}:{line}: {what} ({m.group(0)}) outside the one owner, WholeFile")
    for rel in sorted(set(ALLOWED) - used):
        found.append(f"{rel}: allowed to open files for reading, yet opens none: take it off the list")
    return found


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        print("usage: check-opens.py <src-dir>", file=sys.stderr)
        return 2
    found = faults(sys.argv[1])
    for fault in found:
        print(fault)
    if found:
        print(f"{len(found)} fault(s): read kept and picked files through WholeFile (src/base/WholeFile.h)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
