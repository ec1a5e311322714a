#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The static operations every part of the app shares: the settings store and version marks, the
// empty-text rule, validators, text measure, JSON text, dates, number formats, batch names,
// admission-chance tiers, credibility texts, device facts and the error titles.
class ToolsUtil
{
public:
    ToolsUtil() = delete;

    // --- settings store: the dictionaries "userConfig" and "AppConfig" ---
    // A copy of the stored dictionary (empty when nothing is stored). "userConfig" carries
    // "user_token" from the secret store.
    static QVariantMap getUserDefaults(const QString &name);
    static QVariantMap getUserConfig();
    static QVariantMap getAppConfig();
    // Stores the whole dictionary under the name and writes at once. "user_token" of "userConfig"
    // goes to the secret store (absent or empty: removed there), never into the settings file.
    static void saveToUserDefaults(const QVariantMap &dictionary, const QString &name);
    static void saveUserConfigToNSUserDefaults(const QVariantMap &dictionary);
    static void saveAppConfigToNSUserDefaults(const QVariantMap &dictionary);

    // --- version marks ---
    static QString getAppFullVerion(); // "<short>.<build>"
    static bool isAppUpdated();
    static void setAppVersion();
    static void setIsNotFirstOpenApp(bool flag);
    static bool isNotFirstOpenApp();
    static bool isHadFirstShowActivityWithID(qint64 activityId);

    // --- empty-text rule: absent, JSON null, zero length, or exactly "null", "(null)" or "<null>" ---
    static bool checkIsNull(const QString &text); // a null QString is absent
    static bool checkIsNull(const char *text);
    static bool checkIsNull(const std::optional<QString> &text);
    static bool checkIsNull(const QVariant &value); // invalid or JSON null is absent; else its text

    // --- validators (whole-text matches) ---
    static bool checkIsNumber(const QString &text);
    static bool isValidatePassword(const QString &text); // 6 to 18 UTF-16 units
    static bool isValidateMobile(const QString &text);   // 1[3578] and 9 more digits
    static bool isValidateQQ(const QString &text);
    static bool isValidateEmail(const QString &text);

    // --- text measure: bounding rectangle in the font (system font 14 when none), each side +1 ---
    static QRectF getTextRect(const QString &text, const QSizeF &constraint,
                              const std::optional<QFont> &font = std::nullopt);

    // --- JSON text ---
    // QVariantMap or QVariantList of the text; a null QVariant on any error or another top level.
    static QVariant JSONValue(const QString &text);
    // Compact UTF-8 JSON of a map or list (a JSON value); nothing when it cannot be encoded.
    static std::optional<QByteArray> JSONString(const QVariant &value);

    // --- dates (local time zone, "now" from Clock) ---
    struct DateComponents
    {
        int year = 0;
        int month = 0;
        int day = 0;
    };
    static DateComponents getNSDateComponents();
    static DateComponents getNSDateComponentsByDate(const QDateTime &date);
    static int getCurrentYear();
    static int getCurrentMonth();
    static int getCurrentMonth(const QDateTime &date);
    static int getCurrentDay();
    static int getCurrentDay(const QDateTime &date);
    static int getCurrentYearByDate(const QDateTime &date);
    // Whole days to the midnight starting "yyyy-MM-dd" as text; "0" within the last two days, after it,
    // or for a text that is not such a date.
    static QString getCountdownDay(const QString &dateText);
    // "刚刚" / "5分钟前" ... for an instant in seconds since 1970.
    static QString compareCurrentTime(qint64 secondsSince1970);

    // --- numbers ---
    static QString decimalwithFormat(const QString &pattern, float value);
    static QString getDecimalStyleNumberString(qint64 value);
    static double getFormatPercentValue(double value);

    // --- batches, tiers, credibility ---
    static std::optional<QString> getBatchName(const QString &code);
    static std::optional<QString> getBatchSimpleName(const QString &code);
    static std::optional<QString> getEnrollType(double probability); // nothing for NaN
    static QString getMajorCredibilityParam(qint64 sampleSize);
    static QString getDataCredibilityParam(qint64 sampleSize);
    static QString getCommonDataCredibilityParam(qint64 sampleSize, qint64 t0, qint64 t1, qint64 t2);

    // --- device and network ---
    static bool IsEnableInternet();                 // a hint (see Reachability)
    static QString networkingStatesFromStatebar(); // "notReachable", "2G", "3G", "4G", "LTE", "wifi"
    static QString deviceVersion();                 // device name of this machine
    static QString deviceVersion(const QString &machine); // the name table for one identifier

    // --- error titles ---
    static void setErrorTitleWith(qint64 errorCode);
    static std::optional<QString> getReloadDataErrorTitle();
};
