#!/usr/bin/env python3
"""The check of file opens on a tree of its own: it passes the tree as it
stands and fails, naming file and line, on each fault planted into a copy.

    check-opens-test.py <check-opens.py>
"""

import os
import runpy
import subprocess
import sys
import tempfile
import types

check = sys.argv[1]
# The script's functions and tables, loaded under a name of their own so
# that its command-line entry does not run.
module = types.SimpleNamespace(**runpy.run_path(check, run_name="check_opens"))


def make_tree(root):
    # Each file allowed to open something does; another file reads through the owner.
    for rel in module.ALLOWED:
        os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
        with open(os.path.join(root, rel), "w") as f:
            f.write("void f()\n{\n    QFile file;\n    file.open(QIODevice::ReadOnly);\n}\n")
    os.makedirs(os.path.join(root, "library"), exist_ok=True)
    with open(os.path.join(root, "library/Store.cpp"), "w") as f:
        f.write('// A QFile opened with QIODevice::ReadOnly here would wait on a pipe.\n'
                'const char *text = "QLockFile fopen O_RDONLY";\n'
                "auto bytes = WholeFile::read(path);\n")


# name | file planted | its text (None: removed) | what the report must say
cases = [
    ("a Qt file opened to read", "library/Lib.cpp", "x;\nfile.open(QIODevice::ReadOnly | QIODevice::Text);\n",
     "library/Lib.cpp:2: opens a file for reading (QIODevice::ReadOnly)"),
    ("a Qt file opened to read and write", "files/Io.cpp", "f.open(QFile::ReadWrite);\n",
     "files/Io.cpp:1: opens a file for reading (QFile::ReadWrite)"),
    ("a system open", "phantom/Map.cpp", "\n\nint fd = ::open(p, O_RDONLY);\n",
     "phantom/Map.cpp:3: opens a path for reading (O_RDONLY)"),
    ("a C++ stream", "tools/Read.cpp", "std::ifstream in(p);\n",
     "tools/Read.cpp:1: reads through a C or C++ stream (std::ifstream)"),
    ("a C stream", "tools/ReadC.cpp", "FILE *f = fopen(p, mode);\n",
     "tools/ReadC.cpp:1: reads through a C or C++ stream (fopen)"),
    ("Qt's lock", "setup/Lock.cpp", "QLockFile lock(p);\n", "setup/Lock.cpp:1: hands a path to Qt's lock file"),
    ("an image reader", "widgets/Pic.cpp", "QImageReader r(p);\n",
     "widgets/Pic.cpp:1: reads a file through an image reader"),
    ("Qt's settings", "setup/Ini.cpp", "QSettings s(p, QSettings::IniFormat);\n",
     "setup/Ini.cpp:1: reads a file through Qt's settings"),
    ("an allowed file that opens nothing", "model/BundleData.cpp", "int nothing;\n",
     "model/BundleData.cpp: allowed to open files for reading, yet opens none"),
]

failures = 0
with tempfile.TemporaryDirectory() as work:
    good = os.path.join(work, "good")
    make_tree(good)
    run = subprocess.run([sys.executable, check, good], capture_output=True, text=True)
    if run.returncode != 0:
        print("FAIL: the tree as it stands was refused:\n" + run.stdout + run.stderr)
        failures += 1
    for n, (name, rel, text, expected) in enumerate(cases):
        root = os.path.join(work, f"case{n}")
        make_tree(root)
        os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
        with open(os.path.join(root, rel), "w") as f:
            f.write(text)
        run = subprocess.run([sys.executable, check, root], capture_output=True, text=True)
        if run.returncode != 1 or expected not in run.stdout:
            print(f"FAIL: {name}: exit {run.returncode}, expected 1, and a report with\n  {expected}\n"
                  f"it said:\n{run.stdout}{run.stderr}")
            failures += 1
print(f"{len(cases) + 1 - failures} passed, {failures} failed")
sys.exit(1 if failures else 0)
