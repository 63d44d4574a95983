#pragma once

#include <QFileInfo>
#include <QString>

#include <optional>
#include <utility>

// Every stored format is a pair of pure functions over bytes: parse gives the
// records or a typed error, serialise gives the bytes back. No globals, no
// dialogs, no disk: the caller reads or writes the file (through the atomic
// writer) and assigns what it parsed.
enum class FormatError { None, WrongSize, WrongMarker, UnknownVersion, Truncated };

// A short text for logs and tests; the user sees the system's own message.
inline QString formatErrorText(FormatError e)
{
    switch (e) {
    case FormatError::None:
        return QStringLiteral("no error");
    case FormatError::WrongSize:
        return QStringLiteral("wrong size");
    case FormatError::WrongMarker:
        return QStringLiteral("wrong marker");
    case FormatError::UnknownVersion:
        return QStringLiteral("unknown version");
    case FormatError::Truncated:
        return QStringLiteral("truncated");
    }
    return {};
}

// Why a file the user chose was not loaded. Every such open tells the user,
// in these words, and changes nothing.
// A file that could not be read at all is told by the whole-file reader.
enum class FileRefusal { Empty, CutShort, NotOfItsType };

// A parser's error as the user is told it: a file cut short, or one that is
// no file of the type asked for.
inline FileRefusal refusalOf(FormatError e)
{
    return e == FormatError::Truncated ? FileRefusal::CutShort : FileRefusal::NotOfItsType;
}

// The message for a refused file, by its name; what names the content the
// file should have held ("program library", "split stack").
inline QString fileRefusedText(const QString &path, FileRefusal why, const QString &what)
{
    const QString file = QStringLiteral("The file \"") + QFileInfo(path).fileName() + QLatin1Char('"');
    switch (why) {
    case FileRefusal::Empty:
        return file + QStringLiteral(" is empty: nothing was loaded.");
    case FileRefusal::CutShort:
        return file + QStringLiteral(" is cut short: nothing was loaded.");
    case FileRefusal::NotOfItsType:
        break;
    }
    return file + QStringLiteral(" could not be read: it holds no ") + what + QLatin1Char('.');
}

template <class T> struct Parsed {
    std::optional<T> value;
    FormatError error = FormatError::None;

    static Parsed ok(T v) { return Parsed{std::move(v), FormatError::None}; }
    static Parsed fail(FormatError e) { return Parsed{std::nullopt, e}; }
    explicit operator bool() const { return value.has_value(); }
};
