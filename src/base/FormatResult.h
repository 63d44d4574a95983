#pragma once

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

template <class T> struct Parsed {
    std::optional<T> value;
    FormatError error = FormatError::None;

    static Parsed ok(T v) { return Parsed{std::move(v), FormatError::None}; }
    static Parsed fail(FormatError e) { return Parsed{std::nullopt, e}; }
    explicit operator bool() const { return value.has_value(); }
};
