/*
 * Reads facts about the machine from uname and Qt, asking anew on each call. Only the machine name
 * can be overridden, through a string guarded by a mutex.
 */
#include "DeviceInfo.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

#include <mutex>

#include <sys/utsname.h>

namespace {
std::mutex g_deviceInfoMutex;
QString g_machine;
} // namespace

namespace DeviceInfo {

QString machine()
{
    {
        std::lock_guard lock(g_deviceInfoMutex);
        // An empty override means none is set; the lock is dropped before the system is asked.
        if (!g_machine.isEmpty())
            return g_machine;
    }
    struct utsname info {};
    if (uname(&info) == 0)
        return QString::fromLocal8Bit(info.machine);
    return QSysInfo::currentCpuArchitecture();
}

QString systemName()
{
    return QSysInfo::prettyProductName();
}

QString systemVersion()
{
    return QSysInfo::productVersion();
}

QString brand()
{
    return QStringLiteral("PC");
}

double screenScale()
{
    // Screens exist only under a GUI application; a console program or one without an application
    // object gets 1.0.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 1.0;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

void setMachineForTesting(const QString &value)
{
    std::lock_guard lock(g_deviceInfoMutex);
    g_machine = value;
}

} // namespace DeviceInfo
