#include "MeasuredLabelText.h"

#include "Util/ToolsUtil.h"

#include <QFontMetrics>
#include <QHash>

namespace {
int g_measurements = 0;
} // namespace

namespace MeasuredLabelText {

QSize size(const QFont &font, const QString &text, int flags)
{
    // Kept for the program's life, never destroyed after the application's fonts are gone.
    static auto &sizes = *new QHash<QString, QSize>;
    const QString key = font.key() + QLatin1Char('\n') + QString::number(flags) + QLatin1Char('\n') + text;
    const auto found = sizes.constFind(key);
    if (found != sizes.constEnd())
        return *found;
    ++g_measurements;
    const QSize measured = QFontMetrics(font).boundingRect(0, 0, 2000, 2000, flags, text).size();
    sizes.insert(key, measured);
    return measured;
}

qreal textRectWidth(const QFont &font, const QString &text, qreal width)
{
    static auto &widths = *new QHash<QString, qreal>;
    const QString key = font.key() + QLatin1Char('\n') + QString::number(width) + QLatin1Char('\n') + text;
    const auto found = widths.constFind(key);
    if (found != widths.constEnd())
        return *found;
    ++g_measurements;
    const qreal measured = ToolsUtil::getTextRect(text, QSizeF(width, 1e6), font).width();
    widths.insert(key, measured);
    return measured;
}

int measurementsForTesting()
{
    return g_measurements;
}

} // namespace MeasuredLabelText
