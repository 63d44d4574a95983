#!/usr/bin/env python3
"""Counts the editor's global state, so a change to it can be measured.

    scripts/count-state.py [--list] [src-dir]

Prints:
  - mutable namespace-scope variables (namespace, anonymous-namespace and file
    scope, and static data members of classes), and how many of them are
    declared `extern` in a header;
  - functions named reset (free functions and members), and the calls that
    src/app/ResetAll.cpp makes;
  - the files of src/ and tests/ that include model/Declaration_Module.h;
  - hook bindings that reach a global of another folder: an assignment to a
    Hook<> member whose right-hand side names a namespace-scope variable
    declared in a folder other than the hook's own.
With --list, every variable, reset function and binding is listed as
file:line, so two runs can be compared.

How exact it is: the declarations are found by Universal Ctags (its C++
parser knows namespaces, classes and function bodies, so locals and members
are not counted), not by a compiler:
  - a variable counts as constant when `const` or `constexpr` stands before
    its name in its declaration; `const char *p` (a pointer that could be
    reassigned) counts as constant, and so does a `const` member of a struct
    declared in the same statement;
  - declarations that a macro makes (Q_LOGGING_CATEGORY, Q_GLOBAL_STATIC) are
    not seen; function-level statics are not counted;
  - a hook's folder is the folder of the header declaring a Hook<> member of
    that name; a member name declared in two folders is taken as the lower
    folder's; a binding is the statement `x.name = ...;` up to its `;` at
    bracket depth 0, and it names a global when it spells the global's
    qualified name (`Module::NAME`) or, in the global's own file, its bare name.
Compare figures only with figures of this same script.
"""

import os
import re
import subprocess
import sys
from collections import defaultdict

args = [a for a in sys.argv[1:] if not a.startswith("--")]
LIST = "--list" in sys.argv
root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
src = os.path.abspath(args[0]) if args else os.path.join(root, "src")
tests = os.path.join(os.path.dirname(src), "tests")


def rel(path):
    return os.path.relpath(path, os.path.dirname(src))


def floor_order():
    text = open(os.path.join(os.path.dirname(src), "CMakeLists.txt")).read()
    m = re.search(r"set\(VAZ8_FOLDERS([^)]*)\)", text)
    return m.group(1).split() if m else []


FLOORS = floor_order()


def folder_of(path):
    parts = os.path.relpath(path, src).split(os.sep)
    return parts[0] if len(parts) > 1 else ""


def rank(folder):
    return FLOORS.index(folder) if folder in FLOORS else len(FLOORS)


def ctags(kinds):
    out = subprocess.run(
        [
            "ctags", "-R", "--languages=C++", "--langmap=C++:+.h", "--kinds-C++=" + kinds,
            "--fields=+nKZ", "-x", "--_xformat=%K\t%{scope}\t%{scopeKind}\t%N\t%F\t%n",
            src,
        ],
        check=True, capture_output=True, text=True,
    ).stdout
    rows = []
    for line in out.splitlines():
        kind, scope, scope_kind, name, path, lineno = line.split("\t")
        rows.append((kind, scope if scope != "-" else "", scope_kind, name, path, int(lineno)))
    return rows


_lines = {}


def lines_of(path):
    if path not in _lines:
        with open(path, encoding="utf-8", errors="replace") as f:
            _lines[path] = f.read().split("\n")
    return _lines[path]


def declaration_prefix(path, lineno, name):
    """The text of the declaration before the name: back to the statement's start."""
    lines = lines_of(path)
    line = lines[lineno - 1]
    m = re.search(r"\b%s\b" % re.escape(name), line)
    text = line[: m.start()] if m else line
    i = lineno - 2
    while i >= 0:
        prev = lines[i].strip()
        if not prev or prev.startswith("#") or prev.startswith("//") or prev[-1] in ";{}:":
            break
        text = prev + " " + text
        i -= 1
    # A declaration after a closing brace on the same line: `} x;` or `}; int x;`
    return re.split(r"[;{}]", text)[-1]


def is_constant(path, lineno, name):
    prefix = declaration_prefix(path, lineno, name)
    prefix = re.sub(r"<[^<>]*>", "<>", prefix)  # const inside template arguments is the element's
    prefix = re.sub(r"<[^<>]*>", "<>", prefix)
    return re.search(r"\b(const|constexpr|constinit)\b", prefix) is not None and \
        not re.search(r"\bconstinit\b", prefix)


def is_function_scope(scope_kind):
    return scope_kind in ("function", "prototype")


# --- mutable namespace-scope variables --------------------------------------
variables = []  # (qualified, path, lineno)
for kind, scope, scope_kind, name, path, lineno in ctags("v"):
    if is_function_scope(scope_kind):
        continue
    if is_constant(path, lineno, name):
        continue
    # `Class::member = ...` outside its class is a static member's definition.
    variables.append((scope, name, scope_kind, path, lineno))

externs = []
for kind, scope, scope_kind, name, path, lineno in ctags("x"):
    if not path.endswith(".h") or is_function_scope(scope_kind):
        continue
    if not re.search(r"\bextern\b", declaration_prefix(path, lineno, name)):
        continue
    if is_constant(path, lineno, name):
        continue
    externs.append((scope, name, scope_kind, path, lineno))


def public_scope(scope):
    return "::".join(p for p in scope.split("::") if not p.startswith("__anon"))


# --- reset functions ----------------------------------------------------------
resets = [
    (scope, name, path, lineno)
    for kind, scope, scope_kind, name, path, lineno in ctags("f")
    if name == "reset"
]
resets_named = [r for r in ctags("f") if r[3].startswith("reset")]
# The line count a plain grep gives (declarations and definitions alike).
reset_lines = 0
for dirpath, _, files in os.walk(src):
    for f in files:
        if f.endswith((".h", ".cpp")):
            reset_lines += len(re.findall(r"\bvoid reset\(\)", open(os.path.join(dirpath, f), errors="replace").read()))
reset_all = os.path.join(src, "app", "ResetAll.cpp")
reset_all_calls = []
if os.path.exists(reset_all):
    reset_all_calls = re.findall(r"^\s*([\w:]+::reset\w*)\(\);", open(reset_all).read(), re.M)

# --- includers of the declaration module --------------------------------------
def includers(top):
    found = []
    for dirpath, _, files in os.walk(top):
        for f in files:
            if f.endswith((".h", ".cpp")):
                p = os.path.join(dirpath, f)
                if re.search(r'#include\s+"model/Declaration_Module\.h"', open(p, errors="replace").read()):
                    found.append(rel(p))
    return sorted(found)


decl_src = includers(src)
decl_tests = includers(tests) if os.path.isdir(tests) else []
bench = os.path.join(os.path.dirname(src), "bench")
decl_bench = includers(bench) if os.path.isdir(bench) else []

# --- hook bindings that reach a global of another folder -------------------
hook_folders = defaultdict(set)
for dirpath, _, files in os.walk(src):
    for f in files:
        if f.endswith(".h"):
            p = os.path.join(dirpath, f)
            for m in re.finditer(r"\bHook<.*?>\s+(\w+)\s*[{;=]", open(p, errors="replace").read()):
                hook_folders[m.group(1)].add(folder_of(p))

globals_by_name = defaultdict(list)  # bare name -> [(qualified, folder, path)]
for scope, name, scope_kind, path, lineno in variables:
    q = public_scope(scope)
    globals_by_name[name].append((q + "::" + name if q else name, folder_of(path), path))
for scope, name, scope_kind, path, lineno in externs:
    q = public_scope(scope)
    globals_by_name[name].append((q + "::" + name if q else name, folder_of(path), path))


def statement_at(text, start):
    depth = 0
    i = start
    while i < len(text):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth < 0:
                return text[start:i]
        elif c == ";" and depth == 0:
            return text[start:i]
        i += 1
    return text[start:]


def same_file(a, b):
    return os.path.splitext(a)[0] == os.path.splitext(b)[0]


bindings = []  # (file:line, hook, hook folder, [globals])
for dirpath, _, files in os.walk(src):
    for f in files:
        if not f.endswith(".cpp"):
            continue
        p = os.path.join(dirpath, f)
        text = open(p, errors="replace").read()
        for m in re.finditer(r"\.\s*(\w+)\s*=(?!=)", text):
            hook = m.group(1)
            if hook not in hook_folders:
                continue
            hook_folder = min(hook_folders[hook], key=rank)
            body = statement_at(text, m.end())
            reached = set()
            for word in set(re.findall(r"[A-Za-z_][\w:]*", body)):
                bare = word.split("::")[-1]
                for qualified, folder, gpath in globals_by_name.get(bare, []):
                    if folder == hook_folder:
                        continue
                    if word == qualified or (word.endswith("::" + qualified)) or \
                            ("::" not in word and same_file(gpath, p) and "::" not in qualified):
                        reached.add(qualified + " (" + folder + ")")
            if reached:
                line = text.count("\n", 0, m.start()) + 1
                bindings.append((rel(p) + ":" + str(line), hook, hook_folder, sorted(reached)))

# --- report --------------------------------------------------------------------
per_folder = defaultdict(int)
for scope, name, scope_kind, path, lineno in variables:
    per_folder[folder_of(path)] += 1
static_members = [v for v in variables if v[2] in ("class", "struct")]

print("mutable namespace-scope variables: %d (static data members among them: %d)"
      % (len(variables), len(static_members)))
print("  by folder: " + ", ".join("%s %d" % (f, per_folder[f]) for f in sorted(per_folder, key=rank)))
print("  declared extern in headers: %d" % len(externs))
print("reset functions: %d named reset, %d named reset*; `void reset()` lines (grep): %d; calls in app/ResetAll.cpp: %d"
      % (len(resets), len(resets_named), reset_lines, len(reset_all_calls)))
print("includers of model/Declaration_Module.h: src %d, tests %d, bench %d"
      % (len(decl_src), len(decl_tests), len(decl_bench)))
print("hook bindings naming another folder's global: %d" % len(bindings))

if LIST:
    print("\n# variables")
    for scope, name, scope_kind, path, lineno in sorted(variables, key=lambda v: (v[3], v[4])):
        q = public_scope(scope)
        print("%s:%d %s" % (rel(path), lineno, (q + "::" if q else "") + name))
    print("\n# extern in headers")
    for scope, name, scope_kind, path, lineno in sorted(externs, key=lambda v: (v[3], v[4])):
        print("%s:%d %s::%s" % (rel(path), lineno, public_scope(scope), name))
    print("\n# reset functions")
    for scope, name, path, lineno in sorted(resets, key=lambda v: (v[2], v[3])):
        print("%s:%d %s::%s" % (rel(path), lineno, scope, name))
    print("\n# includers of model/Declaration_Module.h")
    for f in decl_src + decl_tests + decl_bench:
        print(f)
    print("\n# hook bindings naming another folder's global")
    for where, hook, folder, reached in bindings:
        print("%s %s (%s) -> %s" % (where, hook, folder, ", ".join(reached)))
