#pragma once

#include <QByteArray>

#include <functional>

// The initial program every new edit buffer and INITIALIZE start from.
// It comes from the application's data file once that accessor is installed
// as the source; until then (and when the source gives nothing) a built-in
// image named "Basic Program" stands in.
namespace InitialProgram
{

// The kept bytes; read from the source on first use.
QByteArray Basic_Program_VAV();

// The built-in 512-byte image.
QByteArray builtIn();

// Where the bytes come from; the next Basic_Program_VAV reads it again.
void setSource(std::function<QByteArray()> source);

// Forgets the kept bytes and the source.
void reset();

} // namespace InitialProgram
