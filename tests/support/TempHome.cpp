/*
 * Points an environment variable at a temporary folder, then restores it on destruction, so nested
 * instances must end in reverse order.
 */
#include "TempHome.h"

#include <QDir>

TempHome::TempHome()
    : m_previous(qgetenv("BRIGHTPATH_HOME"))
    , m_hadPrevious(qEnvironmentVariableIsSet("BRIGHTPATH_HOME"))
{
    if (!m_dir.isValid())
        qFatal("TempHome: cannot create a temporary folder");
    qputenv("BRIGHTPATH_HOME", m_dir.path().toLocal8Bit());
}

TempHome::~TempHome()
{
    // Unset and empty both read as empty bytes; only the flag tells them apart.
    if (m_hadPrevious)
        qputenv("BRIGHTPATH_HOME", m_previous);
    else
        qunsetenv("BRIGHTPATH_HOME");
}

QString TempHome::path() const
{
    return m_dir.path();
}

QString TempHome::filePath(const QString &relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}
