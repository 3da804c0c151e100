# Precompiled headers: the standard library, Qt and GoogleTest headers are parsed once per
# target instead of once per source file; most of a build's time went into parsing them.
option(TINCTOR_PCH "Precompile the standard, Qt and GoogleTest headers of every target" ON)

set(TINCTOR_STD_HEADERS <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring>
    <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string>
    <string_view> <utility> <vector>)
set(TINCTOR_QT_HEADERS <QApplication> <QColor> <QFont> <QFontMetrics> <QImage> <QKeyEvent>
    <QLabel> <QLineEdit> <QMouseEvent> <QPainter> <QPixmap> <QPushButton> <QString> <QTimer>
    <QWidget>)

# tinctor_precompile(<target> [QT] [GTEST]): the standard headers, plus Qt's and GoogleTest's
# where the target uses them.
function(tinctor_precompile target)
  if(NOT TINCTOR_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "QT;GTEST" "" "" ${ARGN})
  set(headers ${TINCTOR_STD_HEADERS})
  if(ARG_QT)
    list(APPEND headers ${TINCTOR_QT_HEADERS})
  endif()
  if(ARG_GTEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  # One precompiled header per kind (standard only, with Qt, with GoogleTest, with both), made
  # for the first target of that kind and taken by the others: every target of a kind is
  # compiled with the same options, and making the same header thirty times cost minutes.
  set(kind std)
  if(ARG_QT)
    string(APPEND kind _qt)
  endif()
  if(ARG_GTEST)
    string(APPEND kind _gtest)
  endif()
  get_property(donor GLOBAL PROPERTY TINCTOR_PCH_DONOR_${kind})
  if(donor)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  else()
    target_precompile_headers(${target} PRIVATE ${headers})
    set_property(GLOBAL PROPERTY TINCTOR_PCH_DONOR_${kind} ${target})
  endif()
  # g++ 12 and 13, given the standard headers precompiled, report false out-of-bounds copies
  # inside libstdc++'s own small-string code (string + literal) at -O1 and above, and at -O3
  # (Release) false over-long copies and over-reads in the same code when a literal is assigned
  # to, inserted into or pushed as a string ("exceeds maximum object size", "reading 43 bytes
  # from a region of size 16"). The same source with the same flags and the same headers
  # included as text draws none of them, so they say nothing about this code. Only precompiled
  # targets leave them out: a build with TINCTOR_PCH=OFF keeps all three, and the sanitizer
  # build checks the bounds at run time.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 14)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
                           -Wno-stringop-overread)
  endif()
endfunction()
