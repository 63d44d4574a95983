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
    # Not optimised: the build is two thirds of a clean run of `make test`,
    # and at -O1 the logic's units took three times as long to compile (170
    # against 55 processor-seconds), while the suites, which link the same
    # objects, run a twentieth faster and the fuzz targets about a third.
    # The hot spots of a start (the picture cache's digest) keep -O1
    # (src/CMakeLists.txt).
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link
      -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/cmake/fuzz-coverage-ignore.txt)
  endif()
endfunction()

# vaz8_precompile(<target> CORE|GUI|TEST_CORE|TEST_GUI)
# vaz8_precompile(<target> REUSE <other>)
# The Qt and standard headers that nearly every source of the kind includes,
# parsed once per target instead of once per source; with REUSE, the target
# takes the header another target of the same compile flags made.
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
  if(kind STREQUAL "REUSE")
    target_precompile_headers(${target} REUSE_FROM ${ARGV2})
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

# A target's moc step waits only for its own sources, not for the targets it
# links: every header moc reads is in the source tree, so a suite's moc and
# compiles need not wait for the libraries to be built.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# vaz8_moc_without_system_headers(<dir>)
# Gives every target of the folder and those below it the moc of cmake/moc.sh.in.
get_target_property(VAZ8_MOC Qt6::moc LOCATION)
string(JOIN " " VAZ8_MOC_SKIP ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc.sh.in ${CMAKE_BINARY_DIR}/moc.sh @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
function(vaz8_moc_without_system_headers dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc.sh)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    vaz8_moc_without_system_headers(${subdir})
  endforeach()
endfunction()
