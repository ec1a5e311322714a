#pragma once

#include <QByteArray>
#include <QString>

namespace Digest {

// MD5 (RFC 1321) of the bytes as 32 lowercase hexadecimal digits.
QString md5Hex(const QByteArray &bytes);

} // namespace Digest
