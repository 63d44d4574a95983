# How every target is compiled: warnings, sanitizers, the fuzzing build and
# precompiled headers. The test build (`make test`) is one clang build with
# ASan and UBSan that serves the test suites and the libFuzzer targets alike,
# so the sources are compiled once.

add_compile_options(-Wall -Wextra)
if(VAZ8_WERROR)
  add_compile_options(-Werror)
endif()

if(VAZ8_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VAZ8_FUZZ needs clang (CXX=clang++)")
  endif()
  set(VAZ8_SANITIZE ON)
endif()
if(VAZ8_SANITIZE)
  # Undefined behaviour stops the test or the fuzz run at once, so that it
  # fails the suite or leaves a crash input behind.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# lld links the large sanitizer executables in a fraction of the time of the
# default linker.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  find_program(VAZ8_LLD ld.lld)
  if(VAZ8_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# vaz8_fuzz_coverage(<target>)
# Compiles a library with libFuzzer's coverage counters in the fuzzing build;
# the test executables link the same objects (the sanitizer runtime carries
# the counters' hooks), and only the fuzz targets link libFuzzer itself.
function(vaz8_fuzz_coverage target)
  if(VAZ8_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link
      -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/cmake/fuzz-coverage-ignore.txt)
  endif()
endfunction()

# vaz8_precompile(<target> CORE|GUI|TEST_CORE|TEST_GUI)
# The Qt and standard headers that nearly every source of the kind includes,
# parsed once per target instead of once per source.
set(VAZ8_PCH_CORE
  <algorithm> <array> <cmath> <functional> <memory> <optional> <utility> <vector>
  <QByteArray> <QCoreApplication> <QFile> <QHash> <QList> <QLoggingCategory>
  <QObject> <QPointer> <QString> <QStringList> <QTimer> <QVector> <QtGlobal>)
set(VAZ8_PCH_GUI
  <QAction> <QColor> <QDialog> <QFont> <QFontMetricsF> <QGuiApplication> <QImage>
  <QKeyEvent> <QLabel> <QMenu> <QMouseEvent> <QPainter> <QPushButton> <QWidget>)
set(VAZ8_PCH_TEST <gtest/gtest.h> <QDir> <QSignalSpy> <QTemporaryDir> <QTest>)
function(vaz8_precompile target kind)
  if(NOT VAZ8_PCH)
    return()
  endif()
  set(headers ${VAZ8_PCH_CORE})
  if(kind MATCHES "GUI")
    list(APPEND headers ${VAZ8_PCH_GUI})
  endif()
  if(kind MATCHES "TEST")
    list(APPEND headers ${VAZ8_PCH_TEST})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
