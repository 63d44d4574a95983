#pragma once

// One table for every stored format: a file as the system writes it must come
// back byte for byte from parse and serialise, and its parser must find the
// names and counts the row expects; a broken file must be refused with its
// typed error.
//
// A folder adds its formats with a function that returns its rows and one
// line in one of its test files:
//
//     std::vector<FormatCase> libraryFormats()
//     {
//         return {formatCase("TwoCategories", bytes, "categories=2 ...", parse, serialise, summary),
//                 formatRefusal("CutInTheMiddle", bytes.left(100), FormatError::Truncated, parse)};
//     }
//     VAZ8_FORMAT_ROUND_TRIP(LibraryFormatRoundTrip, libraryFormats);
//
// `ctest -R` / `--gtest_filter=*FormatRoundTrip*` then runs every row.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/FormatResult.h"

struct FormatCase {
    // The row's test name: letters, digits and '_' only.
    std::string name;
    QByteArray bytes;
    // What the parser must answer: None for a good file, else the error.
    FormatError error = FormatError::None;
    // For a good file: the summary of its records (names and counts).
    QString expected;
    // Parses `in`; on success serialises the records into `out` and
    // describes them in `summary`.
    std::function<FormatError(const QByteArray &in, QByteArray &out, QString &summary)> run;
};

inline void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.name << " (" << c.bytes.size() << " bytes)";
}

// A good file: parse gives Parsed<T>, serialise takes T, summary takes T.
template <class Parse, class Serialise, class Summary>
FormatCase formatCase(std::string name, QByteArray bytes, QString expected, Parse parse, Serialise serialise,
                      Summary summary)
{
    FormatCase c;
    c.name = std::move(name);
    c.bytes = std::move(bytes);
    c.expected = std::move(expected);
    c.run = [parse, serialise, summary](const QByteArray &in, QByteArray &out, QString &text) {
        const auto parsed = parse(in);
        if (!parsed)
            return parsed.error;
        out = serialise(*parsed.value);
        text = summary(*parsed.value);
        return FormatError::None;
    };
    return c;
}

// A file the parser must refuse with `error`.
template <class Parse>
FormatCase formatRefusal(std::string name, QByteArray bytes, FormatError error, Parse parse)
{
    FormatCase c;
    c.name = std::move(name);
    c.bytes = std::move(bytes);
    c.error = error;
    c.run = [parse](const QByteArray &in, QByteArray &, QString &) {
        const auto parsed = parse(in);
        return parsed ? FormatError::None : parsed.error;
    };
    return c;
}

inline void checkFormatRoundTrip(const FormatCase &c)
{
    QByteArray out;
    QString summary;
    const FormatError error = c.run(c.bytes, out, summary);
    ASSERT_EQ(formatErrorText(error).toStdString(), formatErrorText(c.error).toStdString());
    if (c.error != FormatError::None)
        return;
    EXPECT_EQ(summary.toStdString(), c.expected.toStdString());
    ASSERT_EQ(out.size(), c.bytes.size());
    for (qsizetype i = 0; i < out.size(); ++i)
        ASSERT_EQ(quint8(out[i]), quint8(c.bytes[i])) << "first difference at offset " << i;
}

// Defines the suite `Suite` over the rows that `casesFunction()` returns.
#define VAZ8_FORMAT_ROUND_TRIP(Suite, casesFunction)                                                         \
    class Suite : public ::testing::TestWithParam<FormatCase>                                                \
    {                                                                                                        \
    };                                                                                                       \
    TEST_P(Suite, ParseThenSerialiseGivesTheSameBytes)                                                       \
    {                                                                                                        \
        checkFormatRoundTrip(GetParam());                                                                    \
    }                                                                                                        \
    INSTANTIATE_TEST_SUITE_P(                                                                                \
        Formats, Suite, ::testing::ValuesIn(casesFunction()),                                                \
        [](const ::testing::TestParamInfo<FormatCase> &info) { return info.param.name; })
