#pragma once

#include <QString>

class SecurityUtil
{
public:
    SecurityUtil() = delete;
    // MD5 of the text's UTF-8 bytes up to the first zero byte, as 32 lowercase hexadecimal digits.
    static QString md5(const QString &text);
};
