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
  target_precompile_headers(${target} PRIVATE ${headers})
  # g++ 12 and 13, given the standard headers precompiled, report false out-of-bounds copies
  # inside libstdc++'s own small-string code (string + literal) at -O1 and above; the same code
  # compiled without the precompiled headers draws no report. The sanitizer build checks the
  # bounds at run time.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 14)
    target_compile_options(${target} PRIVATE -Wno-array-bounds)
  endif()
endfunction()
