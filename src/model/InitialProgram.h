#pragma once

#include <QByteArray>

#include <functional>

// The initial program every new edit buffer and INITIALIZE start from.
// It comes from the application's data file once that accessor is installed
// as the source of the current program session; until then (and when the
// source gives nothing) a built-in image named "Basic Program" stands in. A
// fresh session has no source.
namespace InitialProgram
{

// The bytes the current session keeps; read from its source on first use.
QByteArray Basic_Program_VAV();

// The built-in 512-byte image.
QByteArray builtIn();

// Where the bytes come from; the next Basic_Program_VAV reads it again.
void setSource(std::function<QByteArray()> source);

} // namespace InitialProgram
