#pragma once

#include <QByteArray>
#include <QStringList>

#include "app/FormatResult.h"

// The settings text files keep one value a line. Their readers all split the
// bytes the same way and their writers all end every line with a line feed,
// so that what one writes the other reads.
namespace SettingsText
{

// The lines of a settings file, decoded as UTF-8; bytes that are not UTF-8
// (files that earlier versions wrote as Latin-1) are taken as Latin-1. An
// empty file is one empty line, a final line ending adds no line, CR LF
// counts as one line ending and CRs at a line's end are dropped. More lines than `capacity` is WrongSize:
// such a file is not applied at all.
Parsed<QStringList> parseLines(const QByteArray &bytes, int capacity);

// Every line in UTF-8 followed by a line feed.
QByteArray serialiseLines(const QStringList &lines);

// Line i, or the empty text for a line the file did not have.
QString lineAt(const QStringList &lines, int i);

} // namespace SettingsText
