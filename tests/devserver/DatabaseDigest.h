#pragma once

#include <QByteArray>
#include <QString>

// A digest of every row of every table of an SQLite file, to see that nothing changed.
namespace DatabaseDigest {

QByteArray of(const QString &path);

} // namespace DatabaseDigest
