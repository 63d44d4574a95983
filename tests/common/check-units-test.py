#!/usr/bin/env python3
"""The unit check on a tiny tree of its own: two targets, one with a unit of
three files and a file compiled on its own, the other a unit of two. Each case
plants files over the tree and runs the check; it must pass or fail as the
case says, and a failure must name the file and line.

    check-units-test.py <check-units.py> <c++ compiler>
"""

import json
import os
import subprocess
import sys
import tempfile

check, compiler = sys.argv[1], sys.argv[2]

TREE = {
    "lib/a.cpp": '#include <string>\n#include "lib/shared.h"\n'
                 "namespace {\nint twice(int v) { return 2 * v; }\n}\n"
                 "std::string first() { return std::string(twice(1), 'a'); }\n",
    "lib/b.cpp": '#include "lib/shared.h"\nint second() { return shared() + 1; }\n',
    "lib/c.cpp": "namespace {\nint third() { return 3; }\n}\nint useThird() { return third(); }\n",
    "lib/alone.cpp": "int alone() { return 4; }\n",
    "lib/shared.h": "#pragma once\ninline int shared() { return 1; }\n",
    "other/d.cpp": "namespace {\nint twice(long v) { return int(2 * v); }\n}\nint fourth() { return twice(2L); }\n",
    "other/e.cpp": "int fifth() { return 5; }\n",
}
UNITS = {"lib": ["lib/a.cpp", "lib/b.cpp", "lib/c.cpp"], "other": ["other/d.cpp", "other/e.cpp"]}
ALONE = {"lib": ["lib/alone.cpp"]}

# name | planted files | the check must fail | what the report must say.
# A case whose report comes from the names alone runs without compiling.
CASES = [
    ("the tree as it stands", {}, False, ""),
    ("an anonymous-namespace helper defined in a second file of the target",
     {"lib/c.cpp": "namespace {\nint twice(long v) { return int(v); }\n}\nint useThird() { return twice(3L); }\n"},
     True, "lib/a.cpp:4: the file-local helper 'twice' is defined again at lib/c.cpp:2 (lib)"),
    ("a static helper and an anonymous-namespace one of one name",
     {"lib/b.cpp": '#include "lib/shared.h"\nstatic int twice(double v)\n{\n  return int(v);\n}\n'
                   "int second() { return twice(1.0); }\n"},
     True, "lib/a.cpp:4: the file-local helper 'twice' is defined again at lib/b.cpp:2 (lib)"),
    ("a helper of a file the target compiles on its own",
     {"lib/alone.cpp": "namespace {\nint third(int v) { return v; }\n}\nint alone() { return third(4); }\n"},
     True, "lib/alone.cpp:2: the file-local helper 'third' is defined again at lib/c.cpp:2 (lib)"),
    ("helpers of one name within one named namespace",
     {"lib/b.cpp": "namespace ns {\nnamespace {\nint helper() { return 1; }\n}\n}\nint second() { return 2; }\n",
      "lib/c.cpp": "namespace ns::inner {\n}\nnamespace ns {\nnamespace {\ntemplate <typename T>\n"
                   "T helper(T v) { return v; }\n}\n}\nint useThird() { return 3; }\n"},
     True, "lib/b.cpp:3: the file-local helper 'ns::helper' is defined again at lib/c.cpp:6 (lib)"),
    ("a file that uses what only an earlier file of its unit includes",
     {"lib/b.cpp": "int second() { return int(std::string(\"ab\").size()); }\n"},
     True, "lib/b.cpp:1: does not compile on its own, only beside the files before it in unity_0_cxx.cxx (lib)"),
    ("a file that calls a helper only an earlier file of its unit defines",
     {"lib/c.cpp": "int useThird() { return twice(3); }\n"},
     True, "lib/c.cpp:1: does not compile on its own"),
    ("one name in other named namespaces, other targets, classes, comments and strings",
     {"lib/b.cpp": '#include "lib/shared.h"\nnamespace one {\nnamespace {\nint twice(int v) { return v; }\n}\n}\n'
                   "struct Twice {\n  static int twice(int v) { return v; }\n};\n"
                   '// namespace { int twice(int v) { return v; } }\n'
                   'const char *text = "namespace { int twice(int v) { return v; } }";\n'
                   "int second() { return one::twice(1) + Twice::twice(1) + shared(); }\n",
      "lib/c.cpp": "namespace {\nstruct Third {\n  int twice(int v) const { return v; }\n};\n}\n"
                   "int useThird() { return Third().twice(3); }\n"},
     False, ""),
    # Many of the code base's functions are named in capitals (F_LOAD): a
    # name is a macro only where a #define of it is read, not by its case.
    ("file-local overloads named in capitals in two files of a unit, a macro of the name elsewhere",
     {"lib/b.cpp": '#include "lib/shared.h"\nnamespace {\nint PICK_ROW(int row) { return row; }\n}\n'
                   "int second() { return PICK_ROW(1) + shared(); }\n",
      "lib/c.cpp": "namespace {\nint PICK_ROW(double row)\n{\n  return int(row);\n}\n}\n"
                   "int useThird() { return PICK_ROW(3.0); }\n",
      "other/e.cpp": "#define PICK_ROW(row) (row)\nint fifth() { return PICK_ROW(5); }\n"},
     True, "lib/b.cpp:3: the file-local helper 'PICK_ROW' is defined again at lib/c.cpp:2 (lib)"),
    ("a macro with a body after it in two files, defined by a header that a header includes",
     {"lib/cases.h": "#pragma once\n#define case_of(name) int case_##name()\n",
      "lib/shared.h": '#pragma once\n#include "lib/cases.h"\ninline int shared() { return 1; }\n',
      "lib/b.cpp": '#include "lib/shared.h"\nnamespace {\ncase_of(one) { return 1; }\n}\n'
                   "int second() { return case_one() + shared(); }\n",
      "lib/c.cpp": '#include "lib/shared.h"\nnamespace {\ncase_of(two) { return 2; }\n}\n'
                   "int useThird() { return case_two() + shared(); }\n"},
     False, ""),
    ("overloads found by their argument's type",
     {"lib/b.cpp": "#include <ostream>\nnamespace {\nstruct B {};\nvoid PrintTo(const B &, std::ostream *) {}\n"
                   "bool operator==(const B &, const B &) { return true; }\n}\n"
                   "int second() { PrintTo(B(), nullptr); return B() == B(); }\n",
      "lib/c.cpp": "#include <ostream>\nnamespace {\nstruct C {};\nvoid PrintTo(const C &, std::ostream *) {}\n"
                   "bool operator==(const C &, const C &) { return true; }\n}\n"
                   "int useThird() { PrintTo(C(), nullptr); return C() == C(); }\n"},
     False, ""),
]


def make_tree(root, planted):
    files = dict(TREE)
    files.update(planted)
    for rel, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, "src", rel)), exist_ok=True)
        with open(os.path.join(root, "src", rel), "w") as f:
            f.write(text)
    build = os.path.join(root, "build")
    entries = []
    for target, sources in UNITS.items():
        unity = os.path.join(build, "CMakeFiles", f"{target}.dir", "Unity", "unity_0_cxx.cxx")
        os.makedirs(os.path.dirname(unity), exist_ok=True)
        with open(unity, "w") as f:
            f.write("/* generated by CMake */\n\n")
            for s in sources:
                f.write(f'#include "{os.path.join(root, "src", s)}"\n\n')
        entries.append({"directory": build, "file": unity,
                        "command": f"{compiler} -std=c++20 -Wall -Werror -I{root}/src "
                                   f"-o CMakeFiles/{target}.dir/Unity/unity_0_cxx.cxx.o -c {unity}"})
    for target, sources in ALONE.items():
        for s in sources:
            entries.append({"directory": build, "file": os.path.join(root, "src", s),
                            "command": f"{compiler} -std=c++20 -I{root}/src -o CMakeFiles/{target}.dir/{s}.o "
                                       f"-c {os.path.join(root, 'src', s)}"})
    with open(os.path.join(build, "compile_commands.json"), "w") as f:
        json.dump(entries, f)
    return build, os.path.join(root, "src")


def run(build, src, compile=True):
    r = subprocess.run([sys.executable, check, build, src, "--jobs", "2"] + ([] if compile else ["--no-compile"]),
                       capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


failures = 0
with tempfile.TemporaryDirectory() as work:
    for n, (name, planted, fails, expected) in enumerate(CASES):
        build, src = make_tree(os.path.join(work, f"case{n}"), planted)
        rc, out = run(build, src, compile=not fails or "compile" in expected)
        if rc != (1 if fails else 0):
            print(f"FAIL: {name}: exit {rc}, expected {1 if fails else 0}\n{out}")
            failures += 1
        elif expected not in out:
            print(f"FAIL: {name}: the report lacks\n  {expected}\nit said:\n{out}")
            failures += 1

    # A file that passed is taken from the kept answers only while every file
    # it included is unchanged: a header that loses an include the file
    # needed fails it on the next run.
    root = os.path.join(work, "cache")
    build, src = make_tree(root, {"lib/shared.h": "#pragma once\n#include <string>\ninline int shared() { return 1; }\n",
                                  "lib/b.cpp": '#include "lib/shared.h"\n'
                                               'int second() { return int(std::string("ab").size()); }\n'})
    first = run(build, src)
    again = run(build, src)
    with open(os.path.join(src, "lib/shared.h"), "w") as f:
        f.write("#pragma once\ninline int shared() { return 1; }\n")
    changed = run(build, src)
    if first[0] != 0:
        print(f"FAIL: the first run of the kept-answers tree:\n{first[1]}")
        failures += 1
    if again[0] != 0 or "0 compiled on their own" not in again[1]:
        print(f"FAIL: an unchanged tree was compiled again:\n{again[1]}")
        failures += 1
    if changed[0] != 1 or "lib/b.cpp:1: does not compile on its own" not in changed[1]:
        print(f"FAIL: a changed header did not fail the file that needed it:\n{changed[1]}")
        failures += 1

    # In a fresh build folder, a file is compiled when it or a file it
    # includes changed since the branch left main; a change to a header
    # reaches the files that include it.
    root = os.path.join(work, "branch")
    build, src = make_tree(root, {"lib/shared.h": "#pragma once\n#include <string>\ninline int shared() { return 1; }\n",
                                  "lib/b.cpp": '#include "lib/shared.h"\n'
                                               'int second() { return int(std::string("ab").size()); }\n'})

    def git(*args):
        subprocess.run(["git", "-c", "user.name=t", "-c", "user.email=t@t", "-C", src, *args], check=True,
                       capture_output=True)

    git("init", "-q", "-b", "main")
    git("add", ".")
    git("commit", "-q", "-m", "base")
    git("checkout", "-q", "-b", "work")
    untouched = run(build, src)
    with open(os.path.join(src, "lib/shared.h"), "w") as f:
        f.write("#pragma once\ninline int shared() { return 1; }\n")
    os.remove(os.path.join(build, "check-units-cache.json"))
    reached = run(build, src)
    if untouched[0] != 0 or "0 compiled on their own" not in untouched[1]:
        print(f"FAIL: a branch that changed nothing compiled files:\n{untouched[1]}")
        failures += 1
    if reached[0] != 1 or "lib/b.cpp:1: does not compile on its own" not in reached[1] \
            or "1 compiled on their own" not in reached[1]:
        print(f"FAIL: a header changed on the branch did not fail the one file that needed it:\n{reached[1]}")
        failures += 1

print(f"{failures} failures" if failures else "all cases pass")
sys.exit(1 if failures else 0)
