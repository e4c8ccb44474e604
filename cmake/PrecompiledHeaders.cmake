# Precompiled headers. The windows and the test programs parse the same Qt, standard library and
# GoogleTest headers in every unit, and that parse is a third of a unit's compile time or more. They
# are parsed once per kind of target instead: the first target of a kind precompiles one header,
# and every other target of the kind reuses it. The kinds differ in what their targets may
# include, so that no precompiled header hands a unit what its floor does not link: the windows (Qt
# Widgets), the Qt Test programs (and Qt Test) and the GoogleTest programs (Qt Core and Gui, and
# GoogleTest). The engines' units parse little of Qt, and loading a precompiled header would cost
# them more than it saves.
#
# ccache cannot reuse a compile that reads a precompiled header, so with ccache as the compiler
# launcher they are off unless asked for.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(horion_pch_default OFF)
else()
  set(horion_pch_default ON)
endif()
option(HORION_PCH "Precompile the common Qt, standard library and GoogleTest headers" ${horion_pch_default})

# The compiler refuses the header to a unit that lacks a macro that the first target of its kind
# defined (-Winvalid-pch says so): a definition that only some units read belongs on those units.
#
# Units that cannot take the Qt headers first, since they name a variable "slots", a Qt keyword.
set(horion_plain_header_units tests/display/test_SquareChart.cpp
# Units where GCC 12 sees a false out-of-bounds access inside the standard library's string code
# (-Warray-bounds) when the headers come precompiled, and not otherwise: the build stays free of
# warnings.
  tests/display/test_InterpretationTexts.cpp tests/reports/test_HtmlTemplate.cpp
  tests/reports/test_HtmlReportTags.cpp tests/shell/tst_ChartFileActions.cpp)

set(horion_pch_common
  <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <map> <memory> <optional> <set>
  <stdexcept> <string> <string_view> <utility> <vector>
  <QByteArray> <QDir> <QFile> <QFileInfo> <QFont> <QFontMetrics> <QImage> <QPainter> <QPoint>
  <QRect> <QString> <QStringList>)
set(horion_pch_windows ${horion_pch_common}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFormLayout> <QGridLayout>
  <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit> <QListView> <QListWidget> <QMainWindow> <QMenu>
  <QMenuBar> <QPlainTextEdit> <QPointer> <QPushButton> <QScreen> <QSpinBox> <QStatusBar>
  <QTabWidget> <QTextEdit> <QTimer> <QToolBar> <QToolButton> <QVBoxLayout> <QWidget>)
set(horion_pch_qttest ${horion_pch_windows} <QTemporaryDir> <QtTest>)
set(horion_pch_gtest ${horion_pch_common} <QTemporaryDir> <gtest/gtest.h> <gmock/gmock.h>)

# The names of every target that `target` links, directly or through others.
function(horion_linked_targets target out)
  set(seen)
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" t "${t}")
    if(t IN_LIST seen OR NOT TARGET "${t}")
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libs ${t} LINK_LIBRARIES)
      if(libs)
        list(APPEND todo ${libs})
      endif()
    endif()
    get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
    if(libs)
      list(APPEND todo ${libs})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Gives every target of the project's own code below `dir` the precompiled header of its kind. A
# target built with other code generation or without the project's
# libraries keeps to plain headers, since the shared header would not fit it.
function(horion_precompile_headers dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$"
       OR (NOT HORION_SANITIZE AND "${options}" MATCHES "-fsanitize"))
      continue()
    endif()
    horion_linked_targets(${target} linked)
    if(NOT "horion_platform" IN_LIST linked)
      continue()
    elseif("Qt6::Test" IN_LIST linked)
      set(kind qttest)
    elseif("GTest::gtest" IN_LIST linked)
      set(kind gtest)
    elseif("Qt6::Widgets" IN_LIST linked)
      set(kind windows)
    else()
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    foreach(unit IN LISTS horion_plain_header_units)
      if("${CMAKE_SOURCE_DIR}/${unit}" IN_LIST sources)
        set_source_files_properties(${CMAKE_SOURCE_DIR}/${unit} TARGET_DIRECTORY ${target}
          PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
    if(type STREQUAL "EXECUTABLE")
      # A program's own moc output is included by its units, which leaves the collected moc unit
      # empty: loading the header would be all of its compile time.
      get_target_property(bin ${target} BINARY_DIR)
      set_source_files_properties(${bin}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    get_property(owner GLOBAL PROPERTY horion_pch_owner_${kind})
    if(owner)
      target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
      target_precompile_headers(${target} PRIVATE ${horion_pch_${kind}})
      set_property(GLOBAL PROPERTY horion_pch_owner_${kind} ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    horion_precompile_headers(${subdir})
  endforeach()
endfunction()
