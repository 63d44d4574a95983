#!/usr/bin/env python3
"""The check of readers of outside input (marked-readers.py) on a small tree,
a coverage report and a list of not-readers of its own: it passes them as
they stand and fails, naming file, line and function, on each fault planted
into a copy. The cases run in this one process, the check imported.

    marked-readers-test.py <marked-readers.py>
"""

import os
import re
import runpy
import sys
import tempfile
import types

# The script's functions and tables, loaded under a name of their own so
# that its command-line entry does not run.
marked_readers = types.SimpleNamespace(**runpy.run_path(sys.argv[1], run_name="marked_readers"))

# Readers marked: a member, a function in a namespace of its own, one in an
# anonymous namespace, one of two overloads, a class's own member; a function
# the list names as reading no outside input; a data stream written, not
# read. The report names them as a build in another folder would.
TREE = {
    "src/midi/Port.cpp": """#include "midi/Port.h"

// Hands on what the system sent.
// Reader of outside input: a fuzz seed reaches it.
void Port::take(const unsigned char *bytes, size_t size)
{
    (void)bytes;
    (void)size;
}
""",
    "src/sysex/Groups.cpp": """namespace Groups
{
namespace
{
// Reader of outside input.
template <class Entry>
void forEach(const QByteArray &message, Entry entry) {
    entry(message);
}
} // namespace

// Reader of outside input.
[[gnu::noinline]] QString checkPlain(const QByteArray &message,
                                     int step)
{
    return {};
}

void checkFile(qint64 index)
{
    checkFile(current(), index);
}

// Reader of outside input: a file's message.
void checkFile(const Collection &collection, qint64 index)
{
    forEach(collection.at(index), [](const QByteArray &) {});
}
} // namespace Groups
""",
    "src/base/File.cpp": """class Source
{
  public:
    // Null when the file cannot be opened.
    // Reader of outside input: a file.
    static QByteArray ofFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

bool sameAs(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == data;
}
""",
    "src/editor/Look.cpp": """QByteArray look(const QList<QList<int>> &rows)
{
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream << rows;
    return out;
}
""",
    "not-readers.txt": """# file | function | why
base/File.cpp | sameAs | compares the file with bytes it has
""",
    "report": """\
COVERED_FUNC: hits: 12 edges: 3/4 Port::take(unsigned char const*, unsigned long) /build/x/src/midi/Port.cpp:6
COVERED_FUNC: hits: 2 edges: 2/2 Groups::(anonymous namespace)::forEach<Groups::checkPlain(QByteArray const&, int)::$_0>\
(QByteArray const&, Groups::checkPlain(QByteArray const&, int)::$_0) ../../src/sysex/Groups.cpp:7
COVERED_FUNC: hits: 1 edges: 1/1 Groups::checkPlain(QByteArray const&, int) ../../src/sysex/Groups.cpp:14
UNCOVERED_FUNC: hits: 0 edges: 0/3 Groups::checkPlus(QByteArray const&, int) ../../src/sysex/Groups.cpp:31
COVERED_FUNC: hits: 3 edges: 1/1 Groups::checkFile(long long) ../../src/sysex/Groups.cpp:20
COVERED_FUNC: hits: 3 edges: 2/2 Groups::checkFile(Collection const&, long long) ../../src/sysex/Groups.cpp:26
COVERED_FUNC: hits: 2 edges: 2/2 Source::ofFile(QString const&) ../../src/base/File.cpp:7
""",
}


def way(parameters, body, name):
    """A case: a function of its own that uses one way in, with no mark."""
    return (f"an unmarked use of {name}", {"src/app/Way.cpp": f"QByteArray way({parameters})\n{{\n    {body}\n}}\n"},
            None, f"src/app/Way.cpp:1: way uses {name} and carries no mark")


def report_sub(pattern, replacement):
    return lambda report: re.sub(pattern, replacement, report, flags=re.M)


def report_add(*lines):
    return lambda report: report + "".join(line + "\n" for line in lines)


# name | files planted (relative to the tree) | what is done to the report |
# what the check must say
CASES = [
    ("a reader whose seed is gone", {},
     report_sub(r"^COVERED_FUNC: hits: 1 edges: 1/1 (Groups::checkPlain)", r"UNCOVERED_FUNC: hits: 0 edges: 0/1 \1"),
     "src/sysex/Groups.cpp:12: checkPlain: no fuzz target reaches it from its seeds"),
    ("a new reader marked that no seed reaches",
     {"src/sysex/More.cpp": "// Reader of outside input.\nbool Groups::checkPlus(const QByteArray &m)\n{\n"
                            "    return m.isEmpty();\n}\n"},
     report_sub("Groups.cpp:31", "More.cpp:2"),
     "src/sysex/More.cpp:1: Groups::checkPlus: no fuzz target reaches it from its seeds"),
    ("a marked reader that no fuzz target links",
     {"src/app/Socket.cpp": "// Reader of outside input.\nvoid Answerer::answer()\n{\n}\n"}, None,
     "src/app/Socket.cpp:1: Answerer::answer: no fuzz target links a function of that name in that file"),
    ("only a lambda of the reader ran",
     {"src/app/Socket.cpp": "// Reader of outside input.\nvoid Answerer::answer()\n{\n}\n"},
     report_add("COVERED_FUNC: hits: 3 edges: 2/2 Answerer::answer()::$_0::operator()() const src/app/Socket.cpp:4",
                "UNCOVERED_FUNC: hits: 0 edges: 0/2 Answerer::answer() src/app/Socket.cpp:2"),
     "src/app/Socket.cpp:1: Answerer::answer: no fuzz target reaches it from its seeds"),
    ("a function of the same name ran in another file",
     {"src/app/Other.cpp": "// Reader of outside input.\nvoid Port::take(int)\n{\n}\n"}, None,
     "src/app/Other.cpp:1: Port::take: no fuzz target links a function of that name in that file"),
    ("a function whose name only ends like the reader's ran",
     {"src/midi/Keys.cpp": "// Reader of outside input.\nvoid take(int)\n{\n}\n"},
     report_add("COVERED_FUNC: hits: 3 edges: 2/2 Keys::retake(int) src/midi/Keys.cpp:2"),
     "src/midi/Keys.cpp:1: take: no fuzz target links a function of that name in that file"),
    # The mark on one of two overloads of one name in one file, which no seed
    # reaches while the other is reached.
    ("of two overloads in one file, only the one without the mark ran", {},
     report_sub(r"^COVERED_FUNC: hits: 3 edges: 2/2 (Groups::checkFile\(Collection)",
                r"UNCOVERED_FUNC: hits: 0 edges: 0/2 \1"),
     "src/sysex/Groups.cpp:24: checkFile: no fuzz target reaches it from its seeds"),
    ("a mark over a declaration",
     {"src/midi/Port.h": "#pragma once\n// Reader of outside input.\n"
                         "void take(const unsigned char *bytes, size_t size);\n"},
     None, "src/midi/Port.h:2: the mark stands over no function definition"),
    ("a mark left behind over nothing", {"src/midi/Gone.cpp": "// Reader of outside input.\n\nint kept = 0;\n"}, None,
     "src/midi/Gone.cpp:1: the mark stands over no function definition"),
    ("a new reader of a file with no mark and no seed",
     {"src/files/Plant.cpp": "QByteArray plantedRead(const QString &path)\n{\n    QFile file(path);\n"
                             "    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();\n}\n"},
     None, "src/files/Plant.cpp:1: plantedRead uses a device's read and carries no mark"),
    ("a reader whose mark was taken off",
     {"src/base/File.cpp": re.sub(r"\n *// Reader of outside input: a file.", "", TREE["src/base/File.cpp"])}, None,
     "src/base/File.cpp:5: ofFile uses a device's read and carries no mark"),
    way("const QString &path", "return WholeFile::readOrTell(path).value_or(QByteArray());", "a whole-file read"),
    way("Keeper &kept", "return kept.read().value_or(QByteArray());", "a keeper's or a device's read"),
    way("QLocalSocket *socket", "return socket->readAll();", "a device's read"),
    way("const QByteArray &bytes", "QDataStream in(bytes);\n    int value = 0;\n    in >> value;\n"
        "    return QByteArray::number(value);", "a data or text stream"),
    way("QLocalServer &server", "return server.nextPendingConnection() ? QByteArray(1, 1) : QByteArray();",
        "the local server's connections"),
    way("double, std::vector<unsigned char> *message, void *",
        "return QByteArray(reinterpret_cast<const char *>(message->data()), message->size());",
        "the port layer's input"),
    way("MidiPortLayer &layer, const unsigned char *bytes, size_t size",
        "layer.deliverQueued(MidiInputRole::In, bytes, size);\n    return {};", "the port layer's input"),
    way("const QByteArray &bytes",
        "return SettingsText::parseWith<Lines>(bytes, 4, [](const QStringList &l) { return Lines{l}; }) ? bytes : "
        "QByteArray();", "the settings text"),
    way("const QString &path", "QImageReader reader(path);\n    return reader.format();", "an image reader"),
    way("const std::string &path", "std::ifstream in(path);\n    return QByteArray(1, char(in.get()));",
        "a C or C++ stream"),
    ("a read in a lambda kept at namespace scope",
     {"src/app/Kept.cpp": "const auto readKept = [](QFile &file) {\n    return file.readAll();\n};\n"}, None,
     "src/app/Kept.cpp:1: a device's read outside any function the check can name"),
    ("a listed not-reader with no reason", {"not-readers.txt": "base/File.cpp | sameAs |\n"}, None,
     "not-readers.txt:1: base/File.cpp: sameAs: the entry gives no reason"),
    ("a listed not-reader that no file defines",
     {"not-readers.txt": "base/File.cpp | sameAs | compares\nbase/Gone.cpp | sameAs | compares\n"}, None,
     "not-readers.txt:2: base/Gone.cpp: sameAs: no function of that name is defined in that file"),
    ("a listed not-reader that uses no way in",
     {"not-readers.txt": "base/File.cpp | sameAs | compares\nmidi/Port.cpp | Port::take | hands on\n"}, None,
     "not-readers.txt:2: midi/Port.cpp: Port::take: it uses no way in"),
    ("a listed not-reader that is marked",
     {"not-readers.txt": "base/File.cpp | sameAs | compares\nbase/File.cpp | ofFile | reads\n"}, None,
     "not-readers.txt:2: base/File.cpp: ofFile: it is marked as a reader"),
]


def make_tree(root, planted, edit):
    files = dict(TREE)
    files.update(planted)
    if edit:
        files["report"] = edit(files["report"])
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    return [os.path.join(root, "src"), os.path.join(root, "report"), os.path.join(root, "not-readers.txt")]


failures = 0
with tempfile.TemporaryDirectory() as work:
    said = marked_readers.check(*make_tree(os.path.join(work, "good"), {}, None))
    if said:
        print("FAIL: the tree and report as they stand were refused:\n" + "\n".join(said))
        failures += 1
    for n, (name, planted, edit, expected) in enumerate(CASES):
        said = marked_readers.check(*make_tree(os.path.join(work, f"case{n}"), planted, edit))
        if not any(expected in line for line in said):
            print(f"FAIL: {name}: the report lacks\n  {expected}\nit said:\n" + ("\n".join(said) or "(nothing)"))
            failures += 1

print(f"{failures} failure(s)" if failures else f"all {len(CASES)} planted faults refused, the sound tree passed")
sys.exit(1 if failures else 0)
