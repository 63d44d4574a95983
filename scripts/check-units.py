#!/usr/bin/env python3
"""Checks that the files compiled together in one unit do not lean on each other.

    scripts/check-units.py <build-dir> <source-dir> [--jobs N] [--all] [--no-compile] [--targets RE]

The libraries and the suites compile several files in one unit (CMake's unity
build). A file's own helpers (functions in an anonymous namespace or declared
`static` at namespace scope) are then seen by every file after it in the
unit, so two files that each have a helper of one name overload each other
and a call can reach the other file's helper without a word; and a file that
forgot an include still compiles when a file before it in its unit made the
include. Two checks, over every unit compile_commands.json names:

  1. Names: a file-local helper name (within the same named namespace) is
     defined by at most one file of a target, whether the file is in a unit
     or compiled on its own (a file on its own can join a unit at any
     change of the list). The report names file and line of each.
  2. Alone: every file of a unit compiles on its own (syntax only, with the
     unit's own command), side by side in --jobs processes. The first file
     of a unit is left to the build, which compiles it as it would alone.
     Which files are compiled:
       - a file that passed before is compiled again only when its command,
         its text or a file it included (clang's dependency list) changed:
         the answers are kept in <build-dir>/check-units-cache.json;
       - a file with no answer kept (a fresh build folder) is compiled when
         it, or a project file its include lines reach, changed since the
         base: where the branch left main, or on main the commit before
         (VAZ8_UNITS_BASE names another). Whether a file compiles on its
         own depends only on its text and the files it includes, so a file
         that no change reached still compiles on its own as it did there.
         Without git or a base, or with --all, every such file is compiled.

How exact the names check is: it reads the sources, not the compiler's tree.
Comments, strings and preprocessor lines are left out; a definition is a
namespace-scope declaration with a parameter list and a body, and its name the
first word before a `(` that is not a keyword or a macro. A macro is told by
its #define (class Macros), not by its case: the code base names many
functions in capitals (F_LOAD, ZAP_STACK), and `TEST_F(Suite, Case) {` is
a macro's call, not a helper named TEST_F. Operators
and the other overloads found by their argument's type (BY_ARGUMENT_TYPE) are
left out: each takes a type of its own file, so two files' never meet in one
call. Types, aliases and variables of one name in two files of a unit do not
compile there, so the build itself tells of them.

Exit status: 0 when both checks pass, 1 when either fails, 2 on bad input.
"""

import argparse
import bisect
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor
from cpp_text import strip_text

# ---------------------------------------------------------------------------
# The units: which files each compiles, and with what command.


class Unit:
    def __init__(self, target, path, directory, entry, sources):
        self.target = target  # the CMake target, e.g. vaz8ui
        self.path = path  # the unity source, or the file itself when alone
        self.directory = directory
        self.entry = entry  # its entry of compile_commands.json
        self.sources = sources  # absolute paths, in the unit's order


def target_of(path):
    m = re.search(r"(?:^|/)CMakeFiles/([^/]+)\.dir/", path)
    return m.group(1) if m else None


def unity_sources(path):
    """The files a CMake unity source includes, in its order."""
    sources = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r'\s*#include\s+"([^"]+)"', line)
            if m:
                sources.append(m.group(1))
    return sources


def entry_args(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def object_of(args):
    for i, a in enumerate(args):
        if a == "-o" and i + 1 < len(args):
            return args[i + 1]
    return ""


def load_units(build_dir, source_dir):
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    source_dir = os.path.realpath(source_dir) + os.sep
    build_dir = os.path.realpath(build_dir) + os.sep
    units = []
    for entry in entries:
        directory = entry["directory"]
        path = os.path.normpath(os.path.join(directory, entry["file"]))
        if re.search(r"/Unity/unity_[^/]*\.(cxx|cpp)$", path):
            sources = [os.path.realpath(s) for s in unity_sources(path)]
            target = target_of(path)
        else:
            sources = [os.path.realpath(path)]
            output = re.search(r"\s-o\s+(\S+)", entry.get("command", ""))
            target = target_of(entry.get("output") or (output.group(1) if output else object_of(entry_args(entry))))
        # Only the project's own files: not the build's generated ones (moc).
        sources = [s for s in sources if s.startswith(source_dir) and not s.startswith(build_dir)]
        if target and sources:
            units.append(Unit(target, path, directory, entry, sources))
    return units


# ---------------------------------------------------------------------------
# Names: file-local helpers by the text of the sources.

TOKEN = re.compile(r"[A-Za-z_]\w*|\d[\w.']*|::|\S")
KEYWORDS = {
    "alignas", "alignof", "decltype", "noexcept", "requires", "sizeof", "static_assert", "throw",
    "typeid", "__attribute__", "__declspec", "return", "if", "while", "for", "switch",
    "void", "bool", "char", "int", "long", "short", "unsigned", "signed", "float", "double", "auto",
}


def declared_function(pending, is_macro):
    """(name, offset, is_static) when the tokens before a `{` at namespace scope
    open a function body whose name is unqualified; None otherwise. A name
    that is_macro says is a macro is a call of it (`TEST_F(Suite, Case) {`),
    not the function's name."""
    words = [t for t, _ in pending]
    if "operator" in words:
        return None
    parens = angles = 0
    for k, (tok, _) in enumerate(pending):
        if tok == "(":
            if parens == 0 and angles == 0 and k > 0:
                name, name_offset = pending[k - 1]
                if (re.match(r"[A-Za-z_]\w*$", name) and name not in KEYWORDS and not is_macro(name)
                        and not (k > 1 and pending[k - 2][0] in ("::", "~"))):
                    before = words[:k - 1]
                    if "=" in before or any(w in before for w in ("class", "struct", "union", "enum")):
                        return None
                    return name, name_offset, "static" in before
            parens += 1
        elif tok == ")":
            parens -= 1
        elif parens == 0 and tok == "<":
            angles += 1
        elif parens == 0 and tok == ">" and angles > 0:
            angles -= 1
        elif parens == 0 and angles == 0 and tok == "=":
            return None
    return None


BRACE = re.compile(r"[{}]")


def block_end(text, start):
    """The offset just past the `}` that closes the `{` at start."""
    depth = 0
    for m in BRACE.finditer(text, start):
        depth += 1 if m.group(0) == "{" else -1
        if depth == 0:
            return m.end()
    return len(text)


def file_local_helpers(text, is_macro=lambda name: False):
    """[(namespace path, name, line)] of the functions the text defines that
    only it can see: in an anonymous namespace, or `static` at namespace scope.
    is_macro(name) tells whether a name is a macro where the text is read."""
    found = []
    # The namespaces the text is in: (named path, inside an anonymous namespace).
    # Function and class bodies are stepped over whole.
    scopes = [((), False)]
    pending = []
    text = strip_text(text)
    line_starts = [0] + [m.end() for m in re.finditer("\n", text)]
    pos = 0
    while True:
        m = TOKEN.search(text, pos)
        if not m:
            break
        tok, pos = m.group(0), m.end()
        path, anonymous = scopes[-1]
        if tok == "{":
            words = [t for t, _ in pending]
            if "namespace" in words:
                name = words[len(words) - words[::-1].index("namespace"):]
                name = [w for w in name if w not in ("::", "inline")]
                scopes.append((path + tuple(name), anonymous) if name else (path, True))
            elif words[:1] == ["extern"] and len(words) <= 2:
                scopes.append((path, anonymous))  # extern "C" { ... }
            else:
                helper = declared_function(pending, is_macro)
                if helper and (anonymous or helper[2]):
                    found.append(("::".join(path), helper[0], bisect.bisect_right(line_starts, helper[1])))
                pos = block_end(text, m.start())
            pending = []
        elif tok == "}":
            if len(scopes) > 1:
                scopes.pop()
            pending = []
        elif tok == ";":
            pending = []
        else:
            pending.append((tok, m.start()))
    return found


# Macros: what a file's text calls at namespace scope with a body after it,
# `TEST_F(Suite, Case) { ... }`, is a macro when a #define names it, whatever
# its case: the code base names many functions in capitals (F_LOAD).

DIRECTIVE = re.compile(r'^[ \t]*#[ \t]*(?:define[ \t]+([A-Za-z_]\w*)|include[ \t]*([<"])([^>"\n]+)[>"])', re.M)


LAUNCHERS = {"ccache", "sccache", "distcc", "icecc"}


def compiler_include_dirs(compiler):
    """The folders the compiler looks in for <headers> by itself."""
    try:
        run = subprocess.run([compiler, "-E", "-x", "c++", "-v", "-"], input="", capture_output=True, text=True)
    except OSError:
        return []
    dirs, inside = [], False
    for line in run.stderr.splitlines():
        if line.startswith("#include <...> search starts here"):
            inside = True
        elif line.startswith("End of search list"):
            break
        elif inside:
            dirs.append(os.path.normpath(line.strip().removesuffix(" (framework directory)")))
    return dirs


class Macros:
    """The names a file can see defined as macros: by -D in a command, or by a
    #define in its own text, in a file a command includes first (-include,
    the precompiled header's header) or in a header that their include lines
    reach, the compiler's own headers too. Every line counts, whatever #if
    stands around it, and an include line reaches every file of its name in
    any folder a command of the build names: more than the compiler reads,
    never less."""

    def __init__(self, units):
        self.defines, self.forced, dirs = set(), set(), []
        builtin = {}
        for unit in units:
            args = entry_args(unit.entry)
            i = 0
            while i < len(args):
                a, following = args[i], args[i + 1] if i + 1 < len(args) else ""
                if a == "-Xclang" and following == "-include" and i + 3 < len(args):
                    self.forced.add(os.path.normpath(os.path.join(unit.directory, args[i + 3])))
                    i += 4
                    continue
                for flag in ("-D", "-include", "-iquote", "-I", "-isystem", "-idirafter"):
                    value = following if a == flag else a[len(flag):] if a.startswith(flag) else None
                    if value is None:
                        continue
                    if flag == "-D":
                        self.defines.add(value.split("=")[0])
                    elif flag == "-include":
                        self.forced.add(os.path.normpath(os.path.join(unit.directory, value)))
                    else:
                        dirs.append(os.path.normpath(os.path.join(unit.directory, value)))
                    i += 1 if a == flag else 0
                    break
                i += 1
            # The compiler itself, not a launcher before it (ccache).
            compiler = next((a for a in args if os.path.basename(a) not in LAUNCHERS), args[0])
            if compiler not in builtin:
                builtin[compiler] = compiler_include_dirs(compiler)
                dirs += builtin[compiler]
        self.dirs = list(dict.fromkeys(dirs))
        self.listed = {}  # folder -> the names in it, or an empty set
        self.found = {}  # (folder of a quoting includer or None, name) -> the files it may name
        self.edges = {}  # path -> the files its include lines may name
        self.defined_in = defaultdict(set)  # macro name -> the files that define it
        self.includers = None  # path -> the files whose include lines may name it
        self.reaching = {}  # macro name -> the files that may read its #define

    def resolve(self, folder, name):
        """Every file an include line of a file in folder names (folder is None
        for <name>)."""
        key = (folder, name)
        if key not in self.found:
            # A name's first folder ("QtCore" of "QtCore/qstring.h") is looked
            # up in each folder's listing, kept.
            first, _, rest = name.partition("/")
            found = []
            for d in ([folder] if folder else []) + self.dirs:
                if d not in self.listed:
                    try:
                        self.listed[d] = set(os.listdir(d))
                    except OSError:
                        self.listed[d] = set()
                if (first in self.listed[d] or first in (".", "..")) and os.path.isfile(f"{d}/{name}"):
                    found.append(os.path.normpath(f"{d}/{name}"))
            self.found[key] = list(dict.fromkeys(found))
        return self.found[key]

    def children(self, path):
        if path not in self.edges:
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
            except OSError:
                text = ""
            found = []
            for m in DIRECTIVE.finditer(text):
                if m.group(1):
                    self.defined_in[m.group(1)].add(path)
                else:
                    found += self.resolve(os.path.dirname(path) if m.group(2) == '"' else None, m.group(3).strip())
            self.edges[path] = found
        return self.edges[path]

    def follow(self, starts):
        seen = set(starts)
        todo = list(seen)
        while todo:
            for header in self.children(todo.pop()):
                if header not in seen:
                    seen.add(header)
                    todo.append(header)
        return seen

    def seen_by(self, sources, source):
        """is_macro for the text of source, one of sources (all the build's)."""

        def is_macro(name):
            if name in self.defines:
                return True
            if self.includers is None:
                # Everything the sources may read, read once, and who
                # includes whom.
                self.includers = defaultdict(set)
                for path in self.follow(self.forced | set(sources)):
                    for header in self.children(path):
                        self.includers[header].add(path)
            if name not in self.reaching:
                # The files that read a #define of the name, themselves or
                # through what they include.
                seen = set(self.defined_in.get(name, ()))
                todo = list(seen)
                while todo:
                    for path in self.includers[todo.pop()]:
                        if path not in seen:
                            seen.add(path)
                            todo.append(path)
                self.reaching[name] = seen
            reaching = self.reaching[name]
            return source in reaching or not reaching.isdisjoint(self.forced)

        return is_macro


# Overloads meant to be found by their argument's type, each for a type of its
# own file: two files' never meet in one call.
BY_ARGUMENT_TYPE = {"PrintTo", "qHash", "swap"}


def check_names(units, source_dir, out):
    by_target = defaultdict(set)
    for unit in units:
        by_target[unit.target].update(unit.sources)
    macros = Macros(units)
    every_source = sorted({s for unit in units for s in unit.sources})
    # Only targets that compile files together; a file compiled on its own
    # in such a target counts too, since it may join a unit at any time.
    united = {unit.target for unit in units if len(unit.sources) > 1 or "/Unity/" in unit.path}
    clashes = 0
    for target in sorted(united):
        where = defaultdict(list)  # (namespace, name) -> [(file, line)]
        for source in sorted(by_target[target]):
            with open(source, encoding="utf-8", errors="replace") as f:
                text = f.read()
            seen = set()
            for namespace, name, line in file_local_helpers(text, macros.seen_by(every_source, source)):
                if name not in BY_ARGUMENT_TYPE and (namespace, name) not in seen:
                    seen.add((namespace, name))
                    where[(namespace, name)].append((source, line))
        for (namespace, name), places in sorted(where.items(), key=lambda kv: kv[1]):
            if len(places) < 2:
                continue
            clashes += 1
            shown = (namespace + "::" if namespace else "") + name
            first = f"{os.path.relpath(places[0][0], source_dir)}:{places[0][1]}"
            others = ", ".join(f"{os.path.relpath(s, source_dir)}:{l}" for s, l in places[1:])
            out.append(f"{first}: the file-local helper '{shown}' is defined again at {others} "
                       f"({target}): give each file's helper a name of its own")
    return clashes


# ---------------------------------------------------------------------------
# Alone: each file of a unit compiled by itself, syntax only.


def alone_args(unit, source, depfile):
    args = []
    skip = False
    for a in entry_args(unit.entry):
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-c", "-MD", "-MMD") or a == unit.path or os.path.normpath(os.path.join(unit.directory, a)) == unit.path:
            continue
        args.append(a)
    return args + ["-fsyntax-only", "-MD", "-MF", depfile, source]


def read_depfile(path):
    with open(path, encoding="utf-8") as f:
        text = f.read().replace("\\\n", " ")
    _, _, deps = text.partition(": ")
    return [d.replace("\\ ", " ") for d in re.split(r"(?<!\\)\s+", deps.strip()) if d]


class Hashes:
    def __init__(self):
        self.known = {}

    def of(self, path):
        if path not in self.known:
            try:
                with open(path, "rb") as f:
                    self.known[path] = hashlib.sha1(f.read()).hexdigest()
            except OSError:
                self.known[path] = None
        return self.known[path]


def git(source_dir, *args):
    try:
        run = subprocess.run(["git", "-C", source_dir, *args], capture_output=True, text=True)
    except OSError:
        return None  # no git: every file is compiled
    return run.stdout.strip() if run.returncode == 0 else None


def changed_since_base(source_dir):
    """(the base, the files changed since it) or None when there is no base.

    The base is VAZ8_UNITS_BASE if set, else where the branch left main, and
    on main itself the commit before (a merge's first parent), so that every
    change is checked once on the branch that makes it and again where it
    joins main."""
    if git(source_dir, "rev-parse", "--verify", "-q", "HEAD") is None:
        return None
    base = os.environ.get("VAZ8_UNITS_BASE")
    if not base:
        base = git(source_dir, "merge-base", "HEAD", "main")
        branch = git(source_dir, "symbolic-ref", "-q", "--short", "HEAD")
        if base and base == git(source_dir, "rev-parse", "HEAD") and branch in (None, "main"):
            base = git(source_dir, "rev-parse", "--verify", "-q", "HEAD^1")
    if not base:
        return None
    top = git(source_dir, "rev-parse", "--show-toplevel")
    diff = git(source_dir, "diff", "--name-only", base)
    new = git(source_dir, "ls-files", "--others", "--exclude-standard")
    if top is None or diff is None or new is None:
        return None
    names = [n for n in (diff + "\n" + new).splitlines() if n]
    return base, {os.path.realpath(os.path.join(top, n)) for n in names}


INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*[<"]([^>"]+)[>"]', re.M)


class Closures:
    """The project files a source includes, by the text of its include lines
    (every line, whatever #if stands around it: more than the compiler
    reads, never less)."""

    def __init__(self, source_dir):
        self.source_dir = source_dir
        self.direct = {}

    def includes(self, path, dirs):
        if path not in self.direct:
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    names = INCLUDE.findall(f.read())
            except OSError:
                names = []
            found = []
            for name in names:
                for d in [os.path.dirname(path)] + dirs:
                    candidate = os.path.realpath(os.path.join(d, name))
                    if candidate.startswith(self.source_dir) and os.path.isfile(candidate):
                        found.append(candidate)
                        break
            self.direct[path] = found
        return self.direct[path]

    def of(self, source, dirs):
        seen, todo = set(), [source]
        while todo:
            for header in self.includes(todo.pop(), dirs):
                if header not in seen:
                    seen.add(header)
                    todo.append(header)
        return seen


def include_dirs(unit):
    args = entry_args(unit.entry)
    dirs = []
    for i, a in enumerate(args):
        if a == "-I" and i + 1 < len(args):
            dirs.append(args[i + 1])
        elif a.startswith("-I") and len(a) > 2:
            dirs.append(a[2:])
    return [os.path.normpath(os.path.join(unit.directory, d)) for d in dirs]


def check_alone(units, build_dir, source_dir, jobs, every, out):
    """Compiles on its own every file of a unit but the first, unless it passed
    before and neither its command nor its text nor any file it included has
    changed since (the answers kept in the build folder). A file with no
    answer kept is compiled when it, or a project file it includes, changed
    since the base (changed_since_base); with every, or without a base, it is
    compiled. Returns (files failed, files of units, files compiled, base)."""
    cache_path = os.path.join(build_dir, "check-units-cache.json")
    try:
        with open(cache_path, encoding="utf-8") as f:
            cache = json.load(f)
        paths, passed = cache["paths"], cache["passed"]
    except (OSError, ValueError, KeyError, TypeError):
        paths, passed = [], {}
    hashes = Hashes()
    work = []
    for unit in units:
        if "/Unity/" not in unit.path:
            continue  # compiled alone by the build itself
        # The first file of a unit has nothing before it: the build compiles
        # it as it would alone.
        for source in unit.sources[1:]:
            work.append((unit, source))

    def key(unit, source):
        return hashlib.sha1(json.dumps([unit.entry, source]).encode()).hexdigest()

    def still_good(unit, source):
        kept = passed.get(source)
        if not kept or kept["command"] != key(unit, source):
            return False
        return all(hashes.of(paths[i]) == digest for i, digest in kept["deps"])

    changed = None if every else changed_since_base(source_dir)
    closures = Closures(source_dir + os.sep)

    def needed(unit, source):
        if still_good(unit, source):
            return False
        if source in passed or changed is None:
            return True
        base, files = changed
        return source in files or not files.isdisjoint(closures.of(source, include_dirs(unit)))

    todo = [(u, s) for u, s in work if needed(u, s)]

    def compile_one(item):
        unit, source = item
        with tempfile.NamedTemporaryFile(suffix=".d", delete=False) as dep:
            depfile = dep.name
        try:
            run = subprocess.run(alone_args(unit, source, depfile), cwd=unit.directory, capture_output=True,
                                 text=True)
            deps = read_depfile(depfile) if run.returncode == 0 else []
        finally:
            os.unlink(depfile)
        return unit, source, run, deps

    index = {p: i for i, p in enumerate(paths)}

    def index_of(path):
        if path not in index:
            index[path] = len(paths)
            paths.append(path)
        return index[path]

    failed = 0
    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for unit, source, run, deps in pool.map(compile_one, todo):
            if run.returncode == 0:
                files = {os.path.normpath(os.path.join(unit.directory, d)) for d in deps}
                passed[source] = {"command": key(unit, source),
                                  "deps": [[index_of(p), hashes.of(p)] for p in sorted(files)]}
                continue
            failed += 1
            passed.pop(source, None)
            out.append(f"{os.path.relpath(source, source_dir)}:1: does not compile on its own, only beside "
                       f"the files before it in {os.path.basename(unit.path)} ({unit.target}):")
            out.append(run.stderr.rstrip())
    with open(cache_path + ".new", "w", encoding="utf-8") as f:
        json.dump({"paths": paths, "passed": passed}, f)
    os.replace(cache_path + ".new", cache_path)
    return failed, len(work), len(todo), changed[0][:12] if changed else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build_dir")
    parser.add_argument("source_dir")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("--no-compile", action="store_true", help="check the names only")
    parser.add_argument("--targets", help="a regular expression: check only the targets it matches")
    parser.add_argument("--all", action="store_true",
                        help="compile every file that has not passed in this build folder, changed or not")
    a = parser.parse_args()
    source_dir = os.path.realpath(a.source_dir)
    try:
        units = load_units(a.build_dir, source_dir)
    except (OSError, ValueError) as e:
        print(f"check-units: cannot read the build's compile commands: {e}", file=sys.stderr)
        return 2
    if a.targets:
        units = [u for u in units if re.fullmatch(a.targets, u.target)]
    if not units:
        print("check-units: compile_commands.json names no file of the source folder", file=sys.stderr)
        return 2
    out = []
    clashes = check_names(units, source_dir, out)
    failed = 0
    if not a.no_compile:
        started = time.monotonic()
        failed, files, compiled, base = check_alone(units, a.build_dir, source_dir, a.jobs, a.all, out)
        print(f"check-units: {files} files of units, {compiled} compiled on their own "
              f"in {time.monotonic() - started:.1f} s, {files - compiled} unchanged since they passed"
              + (f" or since {base}" if base else ""))
    for line in out:
        print(line)
    if clashes or failed:
        print(f"check-units: {clashes} helper names defined in more than one file, "
              f"{failed} files that do not compile on their own")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
