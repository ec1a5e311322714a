/*
 * Keeps two settings dictionaries and turns stored values, dates, counts and chances into the
 * texts the app shows. Reads and writes of the user dictionary split off the sign-in token, which
 * lives in the secret store. The version, activity and error marks share the app dictionary: each
 * change reads it whole, sets one key and writes it whole, so overlapping changes could lose a
 * key. Apart from a per-thread copy of the last user dictionary and fixed lookup tables, the
 * methods keep no state of their own.
 */
#include "ToolsUtil.h"

#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

#include "foundation/BundleInfo.h"
#include "foundation/Clock.h"
#include "foundation/DeviceInfo.h"
#include "foundation/Logger.h"
#include "foundation/Reachability.h"
#include "foundation/SecretStore.h"
#include "foundation/Strings.h"
#include "foundation/UserDefaults.h"
#include "ui/Fonts.h"

namespace {

// The token handling below is chosen by comparing the dictionary's name with kUserConfig; a
// dictionary under another name passes through untouched.
const QString kUserConfig = QStringLiteral("userConfig");
const QString kAppConfig = QStringLiteral("AppConfig");
const QString kUserToken = QStringLiteral("user_token");

// Each caller keeps its expression in a static: compiling a pattern costs far more than matching it.
QRegularExpression whole(const QString &pattern)
{
    // anchoredPattern() ties the match to the very start and very end of the text. A plain "$"
    // would also accept a newline after the last character.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

// Bool counts as a number here, so a stored true works as a flag. Text never does, even "1", and
// neither does an invalid QVariant.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Whether a stored number is the whole number n. Integers compare as 64-bit integers: beyond 2^53 a
// double cannot tell neighbours apart (9007199254740993 and 9007199254740992 are one double).
bool sameWholeNumber(const QVariant &v, qint64 n)
{
    if (!isNumber(v))
        return false;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        // The finite, whole and range tests must come before the cast: converting a double outside
        // the qint64 range is undefined. The bound 9.2e18 lies just under 2^63, about 9.223e18.
        return std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18 && qint64(d) == n;
    }
    // Unsigned values are compared as unsigned, since those above the qint64 maximum would not
    // survive toLongLong(). The n >= 0 test keeps -1 from equalling 18446744073709551615, which is
    // what quint64(-1) is.
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong)
        return n >= 0 && v.toULongLong() == quint64(n);
    return v.toLongLong() == n;
}

} // namespace

// ---------------------------------------------------------------- settings store

QVariantMap ToolsUtil::getUserDefaults(const QString &name)
{
    QVariantMap map = UserDefaults::standard().dictionary(name);
    if (name != kUserConfig)
        return map;
    // The token lives in the secret store; readers get it as if it were a plain key. Putting it in
    // copies the whole map, and screens read the config several times an open: the map made last is
    // handed out again while neither the stored map (the same data, compared by reference first)
    // nor the token has changed.
    const std::optional<QString> token = SecretStore::read(kUserToken);
    // One set of copies per thread, so no lock is needed. They cannot go stale when another thread
    // saves, because the stored map and the token are both read again on every call before being
    // compared. The returned map shares its data with the copy and detaches when a caller changes
    // it.
    thread_local QVariantMap lastStored;
    thread_local std::optional<QString> lastToken;
    thread_local QVariantMap lastMerged;
    // With nothing stored and no token, both comparisons already succeed against the fresh copies.
    // The emptiness test sends that case on to the rebuild, which costs next to nothing for an
    // empty map.
    if (map == lastStored && token == lastToken && !lastMerged.isEmpty())
        return lastMerged;
    // Must be kept before the token is edited below: the next call compares it with the raw stored
    // map, and a copy holding the inserted token would not match.
    lastStored = map;
    lastToken = token;
    // A token found in the settings dictionary itself is dropped, so the secret store alone
    // decides: when it has none, readers find no "user_token" key at all.
    if (map.contains(kUserToken))
        map.remove(kUserToken);
    if (token)
        map.insert(kUserToken, *token);
    lastMerged = map;
    return map;
}

QVariantMap ToolsUtil::getUserConfig()
{
    return getUserDefaults(kUserConfig);
}

QVariantMap ToolsUtil::getAppConfig()
{
    return getUserDefaults(kAppConfig);
}

void ToolsUtil::saveToUserDefaults(const QVariantMap &dictionary, const QString &name)
{
    QVariantMap copy = dictionary;
    if (name == kUserConfig) {
        // take() both reads the token and removes it from the copy, so it cannot reach setValue()
        // below. Because a missing token deletes the kept one, a caller changing a single user
        // setting must start from getUserConfig(); saving a map built from scratch signs the user
        // out.
        const QVariant token = copy.take(kUserToken);
        const QString text = token.isValid() && token.typeId() != QMetaType::Nullptr ? token.toString() : QString();
        if (text.isEmpty())
            SecretStore::remove(kUserToken);
        else if (!SecretStore::write(kUserToken, text))
            LOG_ERROR(QStringLiteral("the sign-in token could not be kept"));
    }
    UserDefaults::standard().setValue(name, copy);
}

void ToolsUtil::saveUserConfigToNSUserDefaults(const QVariantMap &dictionary)
{
    saveToUserDefaults(dictionary, kUserConfig);
}

void ToolsUtil::saveAppConfigToNSUserDefaults(const QVariantMap &dictionary)
{
    saveToUserDefaults(dictionary, kAppConfig);
}

// ---------------------------------------------------------------- version marks

QString ToolsUtil::getAppFullVerion()
{
    return Strings::format(QStringLiteral("%@.%@"), {BundleInfo::shortVersion(), BundleInfo::buildVersion()});
}

// Tests for a difference, not for a higher version, so a downgrade also counts. With no mark
// stored, as on a first launch, the answer is true, and it stays true until setAppVersion()
// records the running version.
bool ToolsUtil::isAppUpdated()
{
    const QVariant stored = getAppConfig().value(QStringLiteral("app_last_version"));
    return !(stored.typeId() == QMetaType::QString && stored.toString() == BundleInfo::shortVersion());
}

void ToolsUtil::setAppVersion()
{
    QVariantMap config = getAppConfig();
    config.insert(QStringLiteral("app_last_version"), BundleInfo::shortVersion());
    saveAppConfigToNSUserDefaults(config);
}

void ToolsUtil::setIsNotFirstOpenApp(bool flag)
{
    QVariantMap config = getAppConfig();
    config.insert(QStringLiteral("is_not_first_open_app"), flag ? 1 : 0);
    saveAppConfigToNSUserDefaults(config);
}

bool ToolsUtil::isNotFirstOpenApp()
{
    const QVariant v = getAppConfig().value(QStringLiteral("is_not_first_open_app"));
    // Any numeric type is accepted, not just the int that the setter stores. A missing key or a
    // text gives false, which means the app is being opened for the first time.
    return isNumber(v) && v.toDouble() != 0.0;
}

// Asks and records in one call: the first call for an ID returns false and stores it, the next
// returns true. Only the latest ID is kept, so the sequence 7, 8, 7 returns false three times.
bool ToolsUtil::isHadFirstShowActivityWithID(qint64 activityId)
{
    QVariantMap config = getAppConfig();
    const QVariant former = config.value(QStringLiteral("former_activity_id"));
    if (sameWholeNumber(former, activityId))
        return true;
    config.insert(QStringLiteral("former_activity_id"), activityId);
    saveAppConfigToNSUserDefaults(config);
    return false;
}

// ---------------------------------------------------------------- empty-text rule

bool ToolsUtil::checkIsNull(const QString &text)
{
    if (text.isEmpty()) // also a null QString: absent
        return true;
    // The match is exact: "NULL", "Null" and " null " are ordinary text. The other overloads end
    // here, so this line sets the rule for them too.
    return text == QLatin1String("null") || text == QLatin1String("(null)") || text == QLatin1String("<null>");
}

bool ToolsUtil::checkIsNull(const char *text)
{
    return text == nullptr || checkIsNull(QString::fromUtf8(text));
}

bool ToolsUtil::checkIsNull(const std::optional<QString> &text)
{
    return !text.has_value() || checkIsNull(*text);
}

bool ToolsUtil::checkIsNull(const QVariant &value)
{
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr)
        return true;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return checkIsNull(value.toString());
    // A number is present whatever its value, so 0 and false are not treated as empty.
    if (isNumber(value))
        return false;
    if (value.canConvert<QString>())
        return checkIsNull(value.toString());
    // Reached by values without a text form. A map is one, so even an empty map counts as present.
    return false;
}

// ---------------------------------------------------------------- validators

bool ToolsUtil::checkIsNumber(const QString &text)
{
    // At least one digit, with no sign, point or space. The length has no limit, so text that
    // passes may still be too large for an integer type.
    static const QRegularExpression re = whole(QStringLiteral("[0-9]+"));
    return re.match(text).hasMatch();
}

bool ToolsUtil::isValidatePassword(const QString &text)
{
    // Length is the only test. A character outside the basic plane, such as an emoji, takes two
    // units, so three of them already reach six.
    return text.size() >= 6 && text.size() <= 18;
}

bool ToolsUtil::isValidateMobile(const QString &text)
{
    // Eleven digits in all, without country code, spaces or dashes. A second digit other than 3,
    // 5, 7 or 8 is refused.
    static const QRegularExpression re = whole(QStringLiteral("1[3578][0-9]{9}"));
    return re.match(text).hasMatch();
}

bool ToolsUtil::isValidateQQ(const QString &text)
{
    // Five to fifteen digits, the first not zero.
    static const QRegularExpression re = whole(QStringLiteral("[1-9][0-9]{4,14}"));
    return re.match(text).hasMatch();
}

bool ToolsUtil::isValidateEmail(const QString &text)
{
    // The part after the last dot must be two to four letters: ".info" passes, ".museum" does not.
    // Letters outside ASCII are refused on both sides of the "@".
    static const QRegularExpression re = whole(QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}"));
    return re.match(text).hasMatch();
}

// ---------------------------------------------------------------- text measure

QRectF ToolsUtil::getTextRect(const QString &text, const QSizeF &constraint, const std::optional<QFont> &font)
{
    // Without a font, measure in the system font the screens draw with.
    const QFont f = font ? *font : Fonts::systemFont(14);
    const QFontMetricsF metrics(f);
    // A width or height of zero or less means no limit. A very large finite number stands in for
    // it, because the measuring call needs a real rectangle.
    const qreal maxWidth = constraint.width() > 0 ? constraint.width() : std::numeric_limits<int>::max() / 4.0;
    const qreal maxHeight = constraint.height() > 0 ? constraint.height() : std::numeric_limits<int>::max() / 4.0;
    // The rectangle sets where lines wrap but does not cut the text: text taller than maxHeight
    // still reports its full height. Callers that must stay inside the constraint have to clamp
    // the result themselves.
    QRectF rect = metrics.boundingRect(QRectF(0, 0, maxWidth, maxHeight), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    rect.setWidth(rect.width() + 1);
    rect.setHeight(rect.height() + 1);
    return rect;
}

// ---------------------------------------------------------------- JSON text

QVariant ToolsUtil::JSONValue(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Failure is an invalid QVariant, whereas "{}" and "[]" give a valid but empty map or list.
    // Callers should therefore test isValid() to tell bad text from empty data.
    if (error.error != QJsonParseError::NoError)
        return QVariant();
    if (doc.isObject())
        return doc.object().toVariantMap();
    if (doc.isArray())
        return doc.array().toVariantList();
    return QVariant();
}

std::optional<QByteArray> ToolsUtil::JSONString(const QVariant &value)
{
    // The conversion decides what can be encoded: a QStringList becomes an array too, while a lone
    // text, number or null is neither object nor array and yields nothing.
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isObject())
        return QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact);
    if (json.isArray())
        return QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact);
    return std::nullopt;
}

// ---------------------------------------------------------------- dates

ToolsUtil::DateComponents ToolsUtil::getNSDateComponents()
{
    return getNSDateComponentsByDate(Clock::now());
}

ToolsUtil::DateComponents ToolsUtil::getNSDateComponentsByDate(const QDateTime &date)
{
    // Converted to local time before the date is taken, so an instant late in the UTC day can
    // belong to the next local day. An invalid date gives 0 for all three parts.
    const QDate d = date.toLocalTime().date();
    return DateComponents{d.year(), d.month(), d.day()};
}

// Each of these getters without an argument reads the clock anew. Code that needs year, month and
// day to belong together should call getNSDateComponents() once, or midnight may fall between two
// calls.
int ToolsUtil::getCurrentYear() { return getNSDateComponents().year; }
int ToolsUtil::getCurrentMonth() { return getNSDateComponents().month; }
int ToolsUtil::getCurrentMonth(const QDateTime &date) { return getNSDateComponentsByDate(date).month; }
int ToolsUtil::getCurrentDay() { return getNSDateComponents().day; }
int ToolsUtil::getCurrentDay(const QDateTime &date) { return getNSDateComponentsByDate(date).day; }
int ToolsUtil::getCurrentYearByDate(const QDateTime &date) { return getNSDateComponentsByDate(date).year; }

QString ToolsUtil::getCountdownDay(const QString &dateText)
{
    // The shape must be checked first, since the reads below take digits from fixed positions: 0
    // to 3, 5 to 6 and 8 to 9.
    static const QRegularExpression day = whole(QStringLiteral("[0-9]{4}-[0-9]{2}-[0-9]{2}"));
    if (!day.match(dateText).hasMatch())
        return QStringLiteral("0");
    // The pattern leaves only the three numbers to read: the format parser cost more than the rest
    // of the count at every open of the me tab. A day the calendar lacks is still invalid.
    const QStringView text(dateText);
    const QDate date(text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    // Catches dates of the right shape that do not exist, such as "2023-02-30".
    if (!date.isValid())
        return QStringLiteral("0");
    const qint64 target = date.startOfDay().toSecsSinceEpoch();
    const qint64 s = target - Clock::secondsSince1970();
    // The last two days before the exam count as "0", on purpose.
    if (s < 172800)
        return QStringLiteral("0");
    // Division drops the part day: 302400 seconds, three and a half days, gives "3". Exactly
    // 172800 gives "2" and one second less gives "0", so "1" is never returned.
    return QString::number(s / 86400);
}

QString ToolsUtil::compareCurrentTime(qint64 secondsSince1970)
{
    const qint64 d = secondsSince1970 - Clock::secondsSince1970();
    // The difference is negative for the past. Everything less than a minute old lands here, and
    // so does any instant in the future, which keeps m at 1 or more below.
    if (d > -60)
        return Strings::format(QStringLiteral("%@"), {Strings::localized(QStringLiteral("time_just"))});
    const qint64 m = d / -60;
    // One range of ages, all in minutes: m is divided by unit for the number shown, and
    // singularBelow is two units, the point where the plural text begins.
    struct Band
    {
        qint64 upTo; // exclusive bound of m
        qint64 unit;
        const char *singular;
        const char *plural;
        qint64 singularBelow;
    };
    // Must stay in ascending order, since the first band with m below its bound wins. A month is
    // 30 days (43200 minutes) and a year twelve of those, 360 days (518400 minutes).
    static const Band bands[] = {
        {60, 1, "time_minute_ago", "time_minutes_ago", 2},
        {1440, 60, "time_hour_ago", "time_hours_ago", 120},
        {43200, 1440, "time_day_ago", "time_days_ago", 2880},
        {518400, 43200, "time_month_ago", "time_months_ago", 86400},
        {std::numeric_limits<qint64>::max(), 518400, "time_year_ago", "time_years_ago", 1036800},
    };
    for (const Band &b : bands) {
        if (m < b.upTo) {
            // The choice is made on minutes, before dividing. For m = 90 the hour band gives 90 /
            // 60 = 1 with the singular text, as 90 < 120; for m = 150 it gives 2 with the plural.
            const QString key = QString::fromLatin1(m < b.singularBelow ? b.singular : b.plural);
            return Strings::format(QStringLiteral("%ld%@"), {m / b.unit, Strings::localized(key)});
        }
    }
    // Not reached in practice, as the bound of the last band is above any possible m.
    return QString();
}

// ---------------------------------------------------------------- numbers

QString ToolsUtil::decimalwithFormat(const QString &pattern, float value)
{
    // A small subset of number patterns: literal prefix/suffix, grouping ",", integer "0"s, decimals.
    static const QRegularExpression re(QStringLiteral("^([^#0,.]*)([#0,]*)(?:\\.([0#]*))?([^#0,.]*)$"));
    const auto m = re.match(pattern);
    // A pattern outside the subset, for example one with two points, falls back to the plain
    // number with up to six significant digits, without prefix or suffix.
    if (!m.hasMatch())
        return QString::number(double(value));
    const QString intPart = m.captured(2);
    const QString fracPart = m.captured(3);
    // Each "0" after the point is a decimal that is kept, each "#" one that is dropped when it is
    // a trailing zero. "0.0#" gives a minimum of 1 and a maximum of 2.
    const int minFrac = int(fracPart.count(QLatin1Char('0')));
    const int maxFrac = int(fracPart.size());
    const int minInt = int(intPart.count(QLatin1Char('0')));
    QLocale locale = QLocale::c();
    // The C locale fixes the point and comma whatever the user's language. Any "," in the integer
    // part turns on grouping by three; where it stands in the pattern makes no difference.
    locale.setNumberOptions(intPart.contains(QLatin1Char(',')) ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString text = locale.toString(double(value), 'f', maxFrac);
    // The number was written with the maximum of decimals, so surplus zeros are cut back to the
    // minimum. With "0.0#", 2.5 is first "2.50", then "2.5". With "0.##", 3 is first "3.00", then
    // "3.", and the bare point goes as well, leaving "3".
    if (maxFrac > minFrac && text.contains(QLatin1Char('.'))) {
        int keep = text.size();
        const int dot = int(text.indexOf(QLatin1Char('.')));
        while (keep > dot + 1 + minFrac && text.at(keep - 1) == QLatin1Char('0'))
            --keep;
        if (keep == dot + 1)
            keep = dot;
        text.truncate(keep);
    }
    // Without a "0" in the integer part the leading zero is dropped: "#.##" turns 0.5 into ".5".
    // Zero itself was already trimmed to "0" above, so it does not match "0." and remains visible.
    if (minInt == 0 && text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return m.captured(1) + text + m.captured(4);
}

QString ToolsUtil::getDecimalStyleNumberString(qint64 value)
{
    QLocale locale;
    // A default locale of C is replaced by US English, so 1234567 reads "1,234,567". Other locales
    // keep their own separator.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    // Clears only the flag that suppresses grouping and leaves the locale's other number options
    // as they were.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(value);
}

double ToolsUtil::getFormatPercentValue(double value)
{
    const float p = static_cast<float>(value) * 100.0f;
    // Anything from 99 to 100 is shown as 99, so a chance of 1.0 never appears as 100 percent.
    // Values outside that range are passed on unchanged.
    if (p >= 99.0f && p <= 100.0f)
        return 99.0;
    return static_cast<double>(p);
}

// ---------------------------------------------------------------- batches, tiers, credibility

std::optional<QString> ToolsUtil::getBatchName(const QString &code)
{
    // Codes match exactly, including case, and an unknown one gives nothing instead of the code
    // itself. getBatchSimpleName() has a table with the same keys, so a new code belongs in both.
    static const QHash<QString, QString> names = {
        {QStringLiteral("bk1"), QStringLiteral("本科第一批")},
        {QStringLiteral("bk2"), QStringLiteral("本科第二批")},
        {QStringLiteral("bk2a"), QStringLiteral("本科第二批A类")},
        {QStringLiteral("bk2b"), QStringLiteral("本科第二批B类")},
        {QStringLiteral("bk3"), QStringLiteral("本科第三批")},
        {QStringLiteral("bk3a"), QStringLiteral("本科第三批A类")},
        {QStringLiteral("bk3b"), QStringLiteral("本科第三批B类")},
        {QStringLiteral("zk1"), QStringLiteral("专科第一批")},
        {QStringLiteral("zk2"), QStringLiteral("专科第二批")},
    };
    const auto it = names.constFind(code);
    return it == names.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

std::optional<QString> ToolsUtil::getBatchSimpleName(const QString &code)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("bk1"), QStringLiteral("一本")},
        {QStringLiteral("bk2"), QStringLiteral("二本")},
        {QStringLiteral("bk2a"), QStringLiteral("二本A")},
        {QStringLiteral("bk2b"), QStringLiteral("二本B")},
        {QStringLiteral("bk3"), QStringLiteral("三本")},
        {QStringLiteral("bk3a"), QStringLiteral("三本A")},
        {QStringLiteral("bk3b"), QStringLiteral("三本B")},
        {QStringLiteral("zk1"), QStringLiteral("专科一")},
        {QStringLiteral("zk2"), QStringLiteral("专科二")},
    };
    const auto it = names.constFind(code);
    return it == names.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

std::optional<QString> ToolsUtil::getEnrollType(double probability)
{
    // Must come first: every comparison with NaN is false, so it would otherwise run through the
    // chain below and end in the highest tier, "bao".
    if (std::isnan(probability))
        return std::nullopt;
    // Each bound belongs to the tier above it: 0.5 is "chong", 0.8 is "wen" and 0.98 is "bao". The
    // key "nan" is the tier from 0 up to 0.5 and has nothing to do with the NaN test.
    const char *key = probability < 0 ? "no_data"
                      : probability < 0.5 ? "nan"
                      : probability < 0.8 ? "chong"
                      : probability < 0.98 ? "wen"
                                            : "bao";
    return Strings::localized(QString::fromLatin1(key));
}

QString ToolsUtil::getMajorCredibilityParam(qint64 sampleSize)
{
    return getCommonDataCredibilityParam(sampleSize, 100, 50, 30);
}

QString ToolsUtil::getDataCredibilityParam(qint64 sampleSize)
{
    return getCommonDataCredibilityParam(sampleSize, 5000, 1000, 300);
}

// The thresholds must be given in descending order, as the first one reached decides. With 100, 50
// and 30, a sample of 70 misses 100, reaches 50 and gets the second text.
QString ToolsUtil::getCommonDataCredibilityParam(qint64 n, qint64 t0, qint64 t1, qint64 t2)
{
    // Only the top tier shows the sample size, rounded down to a full hundred by the integer
    // division: 5678 becomes 5600. The two tiers below show their threshold instead, so 1500
    // against 1000 shows 1000.
    if (n >= t0)
        return Strings::localizedFormat(QStringLiteral("data_credibility_high"), {QString::number(n / 100 * 100)});
    if (n >= t1)
        return Strings::localizedFormat(QStringLiteral("data_credibility_relatively_high"), {t1});
    if (n >= t2)
        return Strings::localizedFormat(QStringLiteral("data_credibility_normal"), {t2});
    return Strings::localized(QStringLiteral("data_credibility_low"));
}

// ---------------------------------------------------------------- device and network

bool ToolsUtil::IsEnableInternet()
{
    const Reachability &r = Reachability::current();
    // Either kind of reachability is enough, so a device that sees only its local network also
    // counts as online.
    return r.isLocalNetworkReachable() || r.isReachable();
}

QString ToolsUtil::networkingStatesFromStatebar()
{
    const Reachability &r = Reachability::current();
    switch (r.connectionType()) {
    case Reachability::ConnectionType::None: return QStringLiteral("notReachable");
    case Reachability::ConnectionType::Cellular2G: return QStringLiteral("2G");
    case Reachability::ConnectionType::Cellular3G: return QStringLiteral("3G");
    case Reachability::ConnectionType::Cellular4G: return QStringLiteral("4G");
    case Reachability::ConnectionType::LTE: return QStringLiteral("LTE");
    case Reachability::ConnectionType::WiFi:
    // A wired connection is reported as "wifi", since the set of returned words has none for it.
    case Reachability::ConnectionType::Ethernet: return QStringLiteral("wifi");
    case Reachability::ConnectionType::Unknown: break;
    }
    // Only an unknown connection type gets this far; it is taken for "wifi" when the network is
    // reachable.
    return r.isReachable() ? QStringLiteral("wifi") : QStringLiteral("notReachable");
}

QString ToolsUtil::deviceVersion()
{
    return deviceVersion(DeviceInfo::machine());
}

QString ToolsUtil::deviceVersion(const QString &machine)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("iPhone1,1"), QStringLiteral("iPhone 1G")},
        {QStringLiteral("iPhone1,2"), QStringLiteral("iPhone 3G")},
        {QStringLiteral("iPhone2,1"), QStringLiteral("iPhone 3GS")},
        {QStringLiteral("iPhone3,1"), QStringLiteral("iPhone 4")},
        {QStringLiteral("iPhone3,2"), QStringLiteral("Verizon iPhone 4")},
        {QStringLiteral("iPhone4,1"), QStringLiteral("iPhone 4S")},
        {QStringLiteral("iPhone5,1"), QStringLiteral("iPhone 5")},
        {QStringLiteral("iPhone5,2"), QStringLiteral("iPhone 5")},
        {QStringLiteral("iPhone5,3"), QStringLiteral("iPhone 5C")},
        {QStringLiteral("iPhone5,4"), QStringLiteral("iPhone 5C")},
        {QStringLiteral("iPhone6,1"), QStringLiteral("iPhone 5S")},
        {QStringLiteral("iPhone6,2"), QStringLiteral("iPhone 5S")},
        {QStringLiteral("iPhone7,1"), QStringLiteral("iPhone 6 Plus")},
        {QStringLiteral("iPhone7,2"), QStringLiteral("iPhone 6")},
        {QStringLiteral("iPhone8,1"), QStringLiteral("iPhone 6s")},
        {QStringLiteral("iPhone8,2"), QStringLiteral("iPhone 6s Plus")},
        {QStringLiteral("iPod1,1"), QStringLiteral("iPod Touch 1G")},
        {QStringLiteral("iPod2,1"), QStringLiteral("iPod Touch 2G")},
        {QStringLiteral("iPod3,1"), QStringLiteral("iPod Touch 3G")},
        {QStringLiteral("iPod4,1"), QStringLiteral("iPod Touch 4G")},
        {QStringLiteral("iPod5,1"), QStringLiteral("iPod Touch 5G")},
        {QStringLiteral("iPad1,1"), QStringLiteral("iPad")},
        {QStringLiteral("iPad2,1"), QStringLiteral("iPad 2 (WiFi)")},
        {QStringLiteral("iPad2,2"), QStringLiteral("iPad 2 (GSM)")},
        {QStringLiteral("iPad2,3"), QStringLiteral("iPad 2 (CDMA)")},
        {QStringLiteral("iPad2,4"), QStringLiteral("iPad 2 (32nm)")},
        {QStringLiteral("iPad2,5"), QStringLiteral("iPad mini (WiFi)")},
        {QStringLiteral("iPad2,6"), QStringLiteral("iPad mini (GSM)")},
        {QStringLiteral("iPad2,7"), QStringLiteral("iPad mini (CDMA)")},
        {QStringLiteral("iPad3,1"), QStringLiteral("iPad 3(WiFi)")},
        {QStringLiteral("iPad3,2"), QStringLiteral("iPad 3(CDMA)")},
        {QStringLiteral("iPad3,3"), QStringLiteral("iPad 3(4G)")},
        {QStringLiteral("iPad3,4"), QStringLiteral("iPad 4 (WiFi)")},
        {QStringLiteral("iPad3,5"), QStringLiteral("iPad 4 (4G)")},
        {QStringLiteral("iPad3,6"), QStringLiteral("iPad 4 (CDMA)")},
        {QStringLiteral("iPad4,1"), QStringLiteral("iPad Air")},
        {QStringLiteral("iPad4,2"), QStringLiteral("iPad Air")},
        {QStringLiteral("iPad4,3"), QStringLiteral("iPad Air")},
        {QStringLiteral("iPad5,3"), QStringLiteral("iPad Air 2")},
        {QStringLiteral("iPad5,4"), QStringLiteral("iPad Air 2")},
        {QStringLiteral("iPad4,4"), QStringLiteral("iPad mini 2")},
        {QStringLiteral("iPad4,5"), QStringLiteral("iPad mini 2")},
        {QStringLiteral("iPad4,6"), QStringLiteral("iPad mini 2")},
        {QStringLiteral("iPad4,7"), QStringLiteral("iPad mini 3")},
        {QStringLiteral("iPad4,8"), QStringLiteral("iPad mini 3")},
        {QStringLiteral("iPad4,9"), QStringLiteral("iPad mini 3")},
        {QStringLiteral("i386"), QStringLiteral("Simulator")},
        {QStringLiteral("x86_64"), QStringLiteral("Simulator")},
    };
    // An identifier missing from the table is returned as it is, so "iPhone9,1" stays "iPhone9,1"
    // and the result is empty only for empty input.
    return names.value(machine, machine);
}

// ---------------------------------------------------------------- error titles

void ToolsUtil::setErrorTitleWith(qint64 errorCode)
{
    // These two codes are put down to the connection without asking for the network state. For any
    // other code the server is blamed if the device is online, the connection if not.
    const bool transport = errorCode == -1009 || errorCode == -1001;
    const QString key = !transport && IsEnableInternet() ? QStringLiteral("alert_server_died")
                                                          : QStringLiteral("alert_cannot_connect_server");
    QVariantMap config = getAppConfig();
    // Stores the finished text, not its key, and it stays until the next error replaces it.
    // getReloadDataErrorTitle() recognises the connection case by comparing that text, so both
    // methods must use the same key.
    config.insert(QStringLiteral("error_title"), Strings::localized(key));
    saveAppConfigToNSUserDefaults(config);
}

std::optional<QString> ToolsUtil::getReloadDataErrorTitle()
{
    const QVariant stored = getAppConfig().value(QStringLiteral("error_title"));
    if (!stored.isValid() || stored.typeId() == QMetaType::Nullptr)
        return std::nullopt;
    const QString title = stored.toString();
    // On reload the connection title is exchanged for the network wording; any other stored title
    // is returned unchanged.
    if (title == Strings::localized(QStringLiteral("alert_cannot_connect_server")))
        return Strings::localized(QStringLiteral("alert_cannot_connect_network"));
    return title;
}
