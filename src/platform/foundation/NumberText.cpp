#include "NumberText.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

bool isNumeric(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

qint64 clampToInt64(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (v <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(v); // truncates toward zero, as an integer read of a decimal does
}

} // namespace

qint64 NumberText::intValue(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    bool overflow = false;
    for (; i < n && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        const int digit = text.at(i).unicode() - u'0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10) {
            overflow = true;
            break;
        }
        value = value * 10 + digit;
    }
    if (overflow)
        return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return negative ? -value : value;
}

double NumberText::doubleValue(const QString &text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch m = leading.match(text);
    if (!m.hasMatch())
        return 0;
    const double v = m.captured(1).toDouble();
    return std::isfinite(v) ? v : 0;
}

qint64 NumberText::integerOf(const QVariant &value)
{
    if (isNumeric(value))
        return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float
                   ? clampToInt64(value.toDouble())
                   : value.toLongLong();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return intValue(value.toString());
    return 0;
}

double NumberText::doubleOf(const QVariant &value)
{
    if (isNumeric(value)) {
        const double v = value.toDouble();
        return std::isfinite(v) ? v : 0;
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return doubleValue(value.toString());
    return 0;
}

bool NumberText::isWholeInteger(const QString &text)
{
    // An optional sign, then ASCII digits to the end.
    qsizetype i = !text.isEmpty() && (text.front() == u'+' || text.front() == u'-') ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return false;
    return true;
}
