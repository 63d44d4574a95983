#!/usr/bin/env bash
# moc-wrapper-test.sh <build>/moc.sh <Qt's moc> <compiler> <Qt include folder>...
# The build's moc wrapper leaves Qt's folders out only where that cannot
# change what moc writes: a signal behind a condition on a Qt macro is still
# there, and a plain class comes out byte for byte as Qt's moc writes it with
# every folder.
set -eu
wrapper=$1
qtmoc=$2
cxx=$3
shift 3
includes=()
for dir in "$@"; do
  includes+=("-I$dir")
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The compiler's own macros, as the build hands them to moc.
"$cxx" -std=c++20 -dM -E -x c++ /dev/null > "$work/predefs.h"

cat > "$work/Conditional.h" <<'H'
#pragma once
#include <QObject>
class Conditional : public QObject
{
    Q_OBJECT
  signals:
#ifdef Q_DECL_EXPORT
    void whenQtSaysSo();
#endif
    void always();
};
H
cat > "$work/Plain.h" <<'H'
#pragma once
#include <QObject>
class Plain : public QObject
{
    Q_OBJECT
  signals:
    void changed(int value);
  public slots:
    void apply();
};
H

status=0
"$wrapper" "${includes[@]}" --include "$work/predefs.h" -o "$work/conditional.cpp" "$work/Conditional.h"
if ! grep -q whenQtSaysSo "$work/conditional.cpp"; then
  echo "FAIL: a signal behind a condition on a Qt macro is missing from moc's output"
  status=1
fi
"$wrapper" "${includes[@]}" --include "$work/predefs.h" -o "$work/plain.cpp" "$work/Plain.h"
"$qtmoc" "${includes[@]}" --include "$work/predefs.h" -o "$work/plain-qt.cpp" "$work/Plain.h"
if ! cmp -s "$work/plain.cpp" "$work/plain-qt.cpp" || ! grep -q changed "$work/plain.cpp"; then
  echo "FAIL: a plain class is written differently from Qt's moc with every folder"
  status=1
fi
exit $status
