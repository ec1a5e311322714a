/*
 * Measures text in a font, on one line or wrapped within a limit, rounded up to whole points.
 */
#include "StringSize.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

QSizeF StringSize::textSizeWithFont(const QString &text, const QFont &font, const QSizeF &limit, int lineBreakMode)
{
    Q_UNUSED(lineBreakMode);
    const QFontMetricsF fm(font);
    if (limit.width() <= 0 && limit.height() <= 0)
        return QSizeF(std::ceil(fm.horizontalAdvance(text)), std::ceil(fm.height()));
    // A side of 0 or less is unlimited: (100, 0) wraps at 100 and leaves the height free.
    const qreal maxW = limit.width() > 0 ? limit.width() : 1e6;
    const qreal maxH = limit.height() > 0 ? limit.height() : 1e6;
    const QRectF r = fm.boundingRect(QRectF(0, 0, maxW, 1e6), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return QSizeF(std::ceil(std::min(r.width(), maxW)), std::ceil(std::min(r.height(), maxH)));
}
