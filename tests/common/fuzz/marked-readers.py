#!/usr/bin/env python3
"""Every reader of outside input in the sources is marked, and every marked
reader ran from the fuzz targets' seeds.

    marked-readers.py <src-dir> <coverage-report> <not-readers-list>

A reader is marked where it is written, by a comment line
    // Reader of outside input ...
directly above its definition (comment lines may stand between), so the list
of readers is the code's own and cannot go stale: a reader renamed or removed
takes its mark along.

1. Unmarked readers. The ways bytes come into the editor are few (WAYS_IN):
   the whole-file and keeper reads, a device's reads (a file, the local
   socket), a data or text stream, the local server's connections, the port
   layer's input, the settings text, an image reader and the C and C++
   streams. A function that uses one of them carries the mark, unless the
   list (<not-readers-list>) names it, with the reason, as reading no outside
   input. An entry of the list that names no such function, or one without
   a reason, fails too, so the list cannot go stale either.
2. Marked readers. Each ran at least once in the report. A mark over no
   function definition fails, and so does a marked function that no fuzz
   target links (the report does not know it) or that no seed ran. A
   function is known in the report by its file, its name and its line, which
   lies within the definition: two overloads of one name in one file are
   two readers. A reader counts as run when its own entry ran: one that the
   compiler inlines into every caller never does, and is kept whole with
   [[gnu::noinline]].

The report is libFuzzer's -print_coverage output of every target, lines
    COVERED_FUNC: hits: N edges: a/b name(args) file:line
    UNCOVERED_FUNC: hits: 0 edges: 0/b name(args) file:line
symbolized without inline frames, so that each line names the function whose
own entry ran, not one inlined at its start.

How exact the reading of the sources is: comments, strings and preprocessor
lines are left out, and a function is a parameter list and a body at
namespace or class scope; a use of a way in is looked for in the text from
its parameter list to the end of its body (its lambdas and local classes
belong to it).
"""

import bisect
import os
import re
import sys
from collections import defaultdict
# The text the compiler reads: shared with the units check.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "scripts"))
from cpp_text import strip_text  # noqa: E402

MARK = re.compile(r"^[ \t]*// Reader of outside input")
MARK_ANYWHERE = re.compile(r"^[ \t]*// Reader of outside input", re.M)

# The ways bytes come in, each by what its use looks like in the text. A way
# is used where its text appears in a function; the data and text streams
# where one is also read from (`stream >> value`).
WAYS_IN = [
    ("a whole-file read", re.compile(r"WholeFile::read\w*")),
    ("a keeper's or a device's read", re.compile(r"(?:\.|->)\s*read\s*\(")),
    ("a device's read",
     re.compile(r"(?:\.|->)\s*(?:readAll|readLine|readLineInto|peek|getChar|readRawData|readBytes)\s*\(")),
    ("a data or text stream", re.compile(r"(?s)Q(?:Data|Text)Stream\b(?=.*\s>>\s)")),
    ("the local server's connections", re.compile(r"nextPendingConnection\s*\(")),
    ("the port layer's input",
     re.compile(r"deliverQueued\s*\(|std::vector<unsigned char>\s*\*|getMessage\s*\(\s*&")),
    ("the settings text", re.compile(r"SettingsText::(?:read|parse)\w*")),
    ("an image reader", re.compile(r"QImageReader\b")),
    ("a C or C++ stream", re.compile(r"(?:std::i?fstream|std::cin|fopen|fread|fgets)\b")),
]


TOKEN = re.compile(r"[A-Za-z_~]\w*|\d[\w.']*|::|->|\.\.\.|\S")
# Words before a parenthesis that name no function.
NOT_NAMES = {
    "if", "while", "for", "switch", "catch", "return", "sizeof", "alignof", "alignas", "decltype",
    "noexcept", "requires", "static_assert", "throw", "typeid", "__attribute__", "__declspec",
    "co_await", "co_return", "co_yield", "new", "delete", "operator",
}
QUALIFIERS = {"const", "volatile", "override", "final", "mutable", "&", "&&", "noexcept", "throw", "try"}
ACCESS = {"public", "protected", "private", "slots", "signals", "Q_SLOTS", "Q_SIGNALS"}


class Function:
    def __init__(self, name, head_line, first_line, end_line, text):
        self.name = name  # as its definition writes it: "Port::take", "operator>>"
        self.head_line = head_line  # where its name is
        self.first_line = first_line  # where its definition begins (template head, attributes)
        self.end_line = end_line  # its closing brace
        self.text = text  # from its parameter list to the end of its body


class Parsed:
    def __init__(self):
        self.functions = []  # Function
        self.heads = {}  # a line of a function's head, to its parameter list -> the Function
        self.loose = []  # (line, way) of ways in used outside any function


def parse(raw, whole=False):
    """The functions of the text; none for a text that uses no way in,
    unless whole."""
    text = strip_text(raw)
    parsed = Parsed()
    if not whole and not any(pattern.search(text) for _, pattern in WAYS_IN):
        return parsed
    line_starts = [0] + [m.end() for m in re.finditer("\n", text)]

    def line_of(offset):
        return bisect.bisect_right(line_starts, offset)

    toks = [(m.group(0), m.start()) for m in TOKEN.finditer(text)]
    n = len(toks)
    match = {}
    stack = []
    for i, (t, _) in enumerate(toks):
        if t in ("(", "{", "["):
            stack.append(i)
        elif t in (")", "}", "]") and stack:
            match[stack.pop()] = i

    def end_of(i):
        return match.get(i, n - 1)

    def ident(t):
        return re.match(r"[A-Za-z_~]\w*$", t) is not None

    def tail(j, e):
        """What the tokens j..e after a parameter list make of the brace at
        e: the function's body, a brace of its constructor's initialiser
        list, or neither."""
        while j < e:
            t = toks[j][0]
            if t in QUALIFIERS:
                j += 1
                if t in ("noexcept", "throw") and j < e and toks[j][0] == "(":
                    j = end_of(j) + 1
            elif t == "[" and j + 1 < e and toks[j + 1][0] == "[":
                j = end_of(j) + 1
            elif t == "__attribute__" and j + 1 < e:
                j = end_of(j + 1) + 1
            elif t == "->":
                while j < e and toks[j][0] != "requires":
                    j = end_of(j) + 1 if toks[j][0] in ("(", "{", "[") else j + 1
            elif t == "requires":
                return "body"
            elif t == ":":
                return initialisers(j + 1, e)
            else:
                return None
        return "body"

    def past_angles(j, e):
        depth = 0
        while j < e:
            depth += {"<": 1, ">": -1}.get(toks[j][0], 0)
            j += 1
            if depth == 0:
                break
        return j

    def initialisers(j, e):
        while True:
            # A member or a base: a name, maybe qualified, with template
            # arguments, then its value in parentheses or braces.
            start = j
            while j < e:
                if ident(toks[j][0]) or toks[j][0] == "::":
                    j += 1
                elif toks[j][0] == "<" and j > start:
                    j = past_angles(j, e)
                else:
                    break
            if j == start:
                return None
            if j == e:
                return "init"  # the brace is this member's value
            if toks[j][0] not in ("(", "{"):
                return None
            j = end_of(j) + 1
            if j < e and toks[j][0] == "...":
                j += 1
            if j == e:
                return "body"
            if toks[j][0] != ",":
                return None
            j += 1

    def function_head(s, e):
        """(name, index of its first token, index of its parameter list's
        opening, kind) for the tokens s..e before a brace at e, or None."""
        j = s
        # A template head and attributes are no part of the name.
        while j < e:
            if toks[j][0] == "template" and j + 1 < e and toks[j + 1][0] == "<":
                j = past_angles(j + 1, e)
            elif toks[j][0] == "[" and j + 1 < e and toks[j + 1][0] == "[":
                j = end_of(j) + 1
            else:
                break

        def qualified(k):
            """Where the name ending before k begins, with its classes and
            namespaces."""
            while k - 2 >= j and toks[k - 1][0] == "::" and ident(toks[k - 2][0]):
                k -= 2
            return k

        angles = 0
        k = j
        while k < e:
            t = toks[k][0]
            if t == "operator":
                # operator>>, operator(), operator bool: the name runs to the
                # parameter list.
                p = k + 3 if k + 2 < e and toks[k + 1][0] == "(" and toks[k + 2][0] == ")" else k + 1
                while p < e and toks[p][0] != "(":
                    p += 1
                kind = tail(end_of(p) + 1, e) if p < e else None
                if not kind:
                    return None
                rest = [x for x, _ in toks[k + 1:p]]
                name = "".join(x for x, _ in toks[qualified(k):k]) + "operator" + (
                    " " + " ".join(rest) if rest and ident(rest[0]) else "".join(rest))
                return name, j, p, kind
            if t in ("{", "[") and k != j:
                k = end_of(k) + 1
                continue
            if t == "<" and k > j and (ident(toks[k - 1][0]) or toks[k - 1][0] == ">"):
                angles += 1
            elif t == ">" and angles > 0:
                angles -= 1
            elif t == "=" and angles == 0:
                return None
            elif t == "(":
                if angles == 0 and k > j and ident(toks[k - 1][0]) and toks[k - 1][0] not in NOT_NAMES:
                    kind = tail(end_of(k) + 1, e)
                    if kind:
                        return "".join(x for x, _ in toks[qualified(k - 1):k]), j, k, kind
                k = end_of(k) + 1
                continue
            k += 1
        return None

    def uses(offset_from, offset_to):
        part = text[offset_from:offset_to]
        return [way for way, pattern in WAYS_IN if pattern.search(part)]

    # Namespaces and classes are read into; a function's body is stepped
    # over whole, as is any other brace (an initialiser).
    s = 0  # where the declaration being read began
    i = 0
    while i < n:
        t = toks[i][0]
        if t == "{":
            words = [x for x, _ in toks[s:i]]
            lead = [w for w in words if w not in ("export", "inline")]
            if ("namespace" in words or (words[:1] == ["extern"] and len(words) == 1) or
                    lead[:1] in (["class"], ["struct"], ["union"]) or
                    (words[:1] == ["template"] and any(w in ("class", "struct", "union") for w in words)
                     and function_head(s, i) is None)):
                s = i + 1
            else:
                head = function_head(s, i)
                end = end_of(i)
                if head and head[3] == "body":
                    name, first, paren, _ = head
                    function = Function(name, line_of(toks[paren - 1][1]), line_of(toks[first][1]),
                                        line_of(toks[end][1]), text[toks[paren][1]:toks[end][1] + 1])
                    parsed.functions.append(function)
                    for k in range(s, paren + 1):
                        parsed.heads.setdefault(line_of(toks[k][1]), function)
                    s = end + 1
                elif not head and not lead[:1] == ["enum"]:
                    # A brace that opens no function at namespace or class
                    # scope: a variable's initialiser, a lambda kept in one.
                    for way in uses(toks[i][1], toks[end][1]):
                        parsed.loose.append((line_of(toks[i][1]), way))
                i = end + 1
                continue
        elif t in ("}", ";"):
            s = i + 1
        elif t == ":" and i > s and toks[i - 1][0] in ACCESS:
            s = i + 1
        i += 1
    for f in parsed.functions:
        f.ways = [way for way, pattern in WAYS_IN if pattern.search(f.text)]
    return parsed


def report_functions(report, names):
    """{name} -> [(file, line, hits)] of the report's functions whose last
    name is one of names, the name without its arguments and template
    arguments."""
    found = defaultdict(list)
    wanted = re.compile(r"(?:^|\s|::)(?:" + "|".join(re.escape(n) for n in sorted(names)) + r")[(<]")
    with open(report, encoding="utf-8", errors="replace") as f:
        for line in f:
            if not wanted.search(line):
                continue
            m = re.match(r"(?:UN)?COVERED_FUNC: hits: (\d+) edges: \S+ (.*) (\S+):(\d+)$", line.rstrip("\n"))
            if not m:
                continue
            hits, name, file, at = int(m.group(1)), m.group(2), m.group(3), int(m.group(4))
            name = name.replace("(anonymous namespace)", "{anonymous}")
            # A template's arguments, which may hold parentheses of their own.
            while True:
                shorter = re.sub(r"<[^<>]*>", "", name)
                if shorter == name:
                    break
                name = shorter
            # The name ends at its argument list; a name that goes on after it
            # ("f(int)::$_0::operator()") is of something local to the
            # function, a lambda or a class, and is kept whole so that it
            # names no reader.
            opening = name.find("(")
            if opening > 0:
                depth = 0
                for k in range(opening, len(name)):
                    depth += {"(": 1, ")": -1}.get(name[k], 0)
                    if depth == 0:
                        break
                if name[k + 1:k + 3] != "::":
                    name = name[:opening]
            found[name].append((os.path.normpath(file), at, hits))
    return found


def read_not_readers(path):
    """[(file, name, reason, line of the list)]"""
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = [p.strip() for p in line.split("|")]
            entries.append((parts[0], parts[1] if len(parts) > 1 else "",
                            parts[2] if len(parts) > 2 else "", number))
    return entries


def check(src, report, not_readers):
    """What is wrong with the readers of src, one line each."""
    src = os.path.normpath(src)
    entries = read_not_readers(not_readers)
    listed_files = {file for file, _, _, _ in entries}
    shown = os.path.basename(src)  # files are named as from the folder above src, as the report names them
    problems = []
    marks = 0
    functions = {}  # file -> [Function]
    marked = []  # (file, line of the mark, Function)
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            with open(path, encoding="utf-8", errors="replace") as f:
                raw = f.read()
            parsed = parse(raw, whole=rel in listed_files or MARK_ANYWHERE.search(raw) is not None)
            functions[rel] = parsed.functions
            for line, way in parsed.loose:
                problems.append(f"{shown}/{rel}:{line}: {way} outside any function the check can name: "
                                f"give it a function of its own")
            lines = raw.split("\n")
            for number, text in enumerate(lines, 1):
                if not MARK.match(text):
                    continue
                marks += 1
                # The definition begins at the first line after the mark that
                # is no comment.
                at = number + 1
                while at <= len(lines) and lines[at - 1].lstrip().startswith("//"):
                    at += 1
                if at not in parsed.heads:
                    problems.append(f"{shown}/{rel}:{number}: the mark stands over no function definition")
                    continue
                marked.append((rel, number, parsed.heads[at]))

    is_marked = {id(f) for _, _, f in marked}
    listed = set()  # (file, name)
    for file, name, reason, number in entries:
        listed.add((file, name))
        candidates = [f for f in functions.get(file, []) if f.name == name]
        where = f"{os.path.basename(not_readers)}:{number}"
        if not reason:
            problems.append(f"{where}: {file}: {name}: the entry gives no reason why it reads no outside input")
        if not candidates:
            problems.append(f"{where}: {file}: {name}: no function of that name is defined in that file")
        elif not any(f.ways for f in candidates):
            problems.append(f"{where}: {file}: {name}: it uses no way in: take it off the list")
        elif any(id(f) in is_marked for f in candidates):
            problems.append(f"{where}: {file}: {name}: it is marked as a reader of outside input")
    for file in sorted(functions):
        for f in functions[file]:
            if f.ways and id(f) not in is_marked and (file, f.name) not in listed:
                problems.append(f"{shown}/{file}:{f.head_line}: {f.name} uses {', '.join(f.ways)} and carries no mark: "
                                f"mark it (// Reader of outside input: ...) and reach it from a fuzz seed, or name "
                                f"it in {os.path.basename(not_readers)} with why it reads no outside input")

    ran = report_functions(report, {f.name.split("::")[-1] for _, _, f in marked}) if marked else {}
    for file, number, f in marked:
        path = f"{shown}/{file}"
        lines = []
        for name, places in ran.items():
            if name == f.name or name.endswith("::" + f.name):
                lines += [hits for where, at, hits in places
                          if (where == path or where.endswith("/" + path)) and f.first_line <= at <= f.end_line]
        if not lines:
            problems.append(f"{path}:{number}: {f.name}: no fuzz target links a function of that name in that file")
        elif not any(lines):
            problems.append(f"{path}:{number}: {f.name}: no fuzz target reaches it from its seeds")

    if marks == 0:
        problems.append(f"no reader of outside input is marked in {src}")
    return problems


def main():
    if len(sys.argv) != 4:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    problems = check(*sys.argv[1:])
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
