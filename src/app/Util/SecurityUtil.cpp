/*
 * Cuts the UTF-8 bytes at the first NUL, so "ab\0c" hashes like "ab".
 */
#include "SecurityUtil.h"

#include "foundation/Digest.h"

QString SecurityUtil::md5(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return Digest::md5Hex(bytes);
}
