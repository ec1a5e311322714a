/*
 * Reads numbers from texts by scanning the leading part by hand, and from QVariants by choosing a
 * conversion for the stored type. integerOf() and doubleOf() pass numbers on with range checks,
 * map booleans to 0 or 1 and send texts to intValue() or doubleValue(). Input that holds no number
 * gives 0 and no error is reported, so a caller cannot tell it from a real zero.
 */
#include "NumberText.h"

#include <cmath>
#include <limits>

namespace {

// Booleans and texts are left out because the callers handle them separately; another type not
// listed here ends as 0 there.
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
    // Casting a double outside the 64-bit range is undefined, so both ends are cut off a little
    // inside it (2^63 is about 9.22e18). Infinities land here too.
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
        // Tests before multiplying, since signed overflow is undefined. With 922337203685477580
        // read so far, a final 7 still fits and gives the maximum, while an 8 overflows; after a
        // minus sign that 8 gives the minimum, which is the exact value.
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
    // After leading white space, the longest number at the start: a sign, digits with an optional point
    // and digits (or a point and digits), an optional exponent. Read by hand: it is asked per cell.
    const qsizetype n = text.size();
    // Past the end this yields a null character, which matches none of the tests below, so the
    // scan needs no further bounds checks.
    const auto at = [&](qsizetype k) { return k < n ? text.at(k) : QChar(); };
    const auto isDigit = [&](qsizetype k) { return at(k) >= u'0' && at(k) <= u'9'; };
    qsizetype i = 0;
    while (i < n && (at(i) == u' ' || (at(i) >= u'\t' && at(i) <= u'\r')))
        ++i;
    const qsizetype start = i;
    if (at(i) == u'+' || at(i) == u'-')
        ++i;
    if (isDigit(i)) {
        while (isDigit(i))
            ++i;
        if (at(i) == u'.')
            ++i;
        while (isDigit(i))
            ++i;
    } else if (at(i) == u'.' && isDigit(i + 1)) {
        ++i;
        while (isDigit(i))
            ++i;
    } else {
        return 0;
    }
    if (at(i) == u'e' || at(i) == u'E') {
        // The exponent counts only when a digit follows. "2em" leaves i behind the 2 and reads 2;
        // "2e+3x" moves it behind the 3 and reads 2000.
        qsizetype e = i + 1;
        if (at(e) == u'+' || at(e) == u'-')
            ++e;
        if (isDigit(e)) {
            while (isDigit(e))
                ++e;
            i = e;
        }
    }
    const double v = QStringView(text).mid(start, i - start).toDouble();
    // A number too large for a double, such as "1e999", becomes 0, whereas intValue() clamps.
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
    // The text "1e3" gives 1 here because intValue() stops at the letter, but 1000 in doubleOf().
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return intValue(value.toString());
    return 0;
}

double NumberText::doubleOf(const QVariant &value)
{
    if (isNumeric(value)) {
        // Infinity becomes 0 here, while integerOf() turns it into the end of the 64-bit range.
        const double v = value.toDouble();
        return std::isfinite(v) ? v : 0;
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return doubleValue(value.toString());
    return 0;
}
