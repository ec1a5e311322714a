#pragma once

#include <QString>

// The app's own folders on the device. Everything lives under one home: the folder named by
// BRIGHTPATH_HOME when it is set (tests, the demo), else the user's XDG data and cache folders.
namespace AppFolders {

QString home();            // settings dictionaries live here
QString inHome(const QString &name); // the path of a file or folder directly in the home
QString cachesDirectory(); // caches ("BrightpathCache" sits inside)
QString documentsDirectory();
QString temporaryDirectory(); // private to this app; safe to empty

// Creates the folder when missing; false when it cannot be made.
bool ensure(const QString &path);

} // namespace AppFolders
