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

# Gives a target its own precompiled Qt headers.
function(brightpath_pch target)
  target_precompile_headers(${target} PRIVATE ${BRIGHTPATH_PCH_HEADERS} ${BRIGHTPATH_PCH_GUI_HEADERS})
endfunction()

# Collects the sources of a folder tree; new files are picked up at the next build.
function(brightpath_sources out dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()
