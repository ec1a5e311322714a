#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// What the wizard overlay reads from and writes to the settings store: the student's track,
// province, maximum score and the school-level shares. Read at the moment of use, never cached.
class HomeMaskSettings
{
public:
    HomeMaskSettings() = delete;

    static inline const QString kMaxScoreKey = QStringLiteral("gaokao_max_score");
    static inline const QString kWenliKey = QStringLiteral("user_wenli");
    static inline const QString kLocationKey = QStringLiteral("current_location");
    static inline const QString kNoBkRatioKey = QStringLiteral("user_school_no_bk_ratio");

    static QVariant userValue(const QString &key);
    // Writes the values into the user settings, keeping the others.
    static void storeUserValues(const QVariantMap &values);
    static QString currentLocation();
    // Provinces for which the server has no statistics.
    static bool isProvinceWithoutData(const QString &province);
    static QString trackName();
    static int previousYear();
    // The stored maximum score (750 when absent), as a number and as stored.
    static qint64 storedMaxScore();
    static QString storedMaxScoreText();
};
