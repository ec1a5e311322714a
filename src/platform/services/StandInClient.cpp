/*
 * Draws random bytes from the system generator and writes each as two hex digits: 16 bytes give 32
 * characters.
 */
#include "StandInClient.h"

#include <QByteArray>
#include <QRandomGenerator>

QString StandInClient::randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (int i = 0; i < bytes; ++i)
        raw[i] = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}
