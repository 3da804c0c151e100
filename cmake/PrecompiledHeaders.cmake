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
endfunction()
