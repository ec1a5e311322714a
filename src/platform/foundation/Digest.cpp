/*
 * Hashes the bytes in one call; toHex() gives two digits per byte.
 */
#include "Digest.h"

#include <QCryptographicHash>

namespace Digest {

QString md5Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

} // namespace Digest
