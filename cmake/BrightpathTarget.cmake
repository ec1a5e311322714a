# Shared target settings: warnings, the generated build header, and precompiled Qt headers.

set(BRIGHTPATH_PCH_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray> <QtCore/QVariant>
  <QtCore/QVariantMap> <QtCore/QJsonDocument> <QtCore/QJsonObject> <QtCore/QJsonArray> <QtCore/QJsonValue>
  <QtCore/QPointer> <QtCore/QDateTime> <QtCore/QTimer> <QtCore/QDir> <QtCore/QFile> <QtCore/QUrl>
  <QtCore/QDebug> <QtCore/QHash> <QtCore/QMap> <QtCore/QList>
  <functional> <memory> <optional> <string> <vector>)

set(BRIGHTPATH_PCH_GUI_HEADERS <QtGui/QColor> <QtGui/QFont> <QtGui/QPainter> <QtGui/QPixmap>
  <QtWidgets/QWidget> <QtWidgets/QLabel> <QtWidgets/QPushButton> <QtWidgets/QLayout>)

function(brightpath_target_defaults target)
  target_compile_options(${target} PRIVATE ${BRIGHTPATH_WARNINGS})
  target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/generated)
endfunction()

# Gives a target its own precompiled Qt headers (and any further ones named after the target).
function(brightpath_pch target)
  target_precompile_headers(${target} PRIVATE ${BRIGHTPATH_PCH_HEADERS} ${BRIGHTPATH_PCH_GUI_HEADERS} ${ARGN})
endfunction()

# Compiles a target's sources in batches of one translation unit each: most of a file's compile time
# is parsing the same Qt, test and app headers, which a batch parses once. A file that defines a
# file-local name which another file of the target also defines compiles on its own (scripts/unity-solos
# finds them when CMake runs). BRIGHTPATH_UNITY_BUILD=OFF compiles file by file.
find_package(Python3 COMPONENTS Interpreter)
function(brightpath_unity target batch)
  if(NOT BRIGHTPATH_UNITY_BUILD OR NOT Python3_Interpreter_FOUND)
    return()
  endif()
  get_target_property(_srcs ${target} SOURCES)
  set(_abs "")
  foreach(_s ${_srcs})
    get_filename_component(_a ${_s} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND _abs ${_a})
  endforeach()
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/unity-solos ${_abs}
                  OUTPUT_VARIABLE _solos RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(WARNING "unity-solos failed for ${target}: compiling it file by file")
    return()
  endif()
  string(REPLACE "\n" ";" _solos "${_solos}")
  list(FILTER _solos EXCLUDE REGEX "^$")
  if(_solos)
    set_source_files_properties(${_solos} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  # A class of one file whose members use that file's local types is no longer in a main file.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# Collects the sources of a folder tree; new files are picked up at the next build.
function(brightpath_sources out dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()
