/*
 * Puts the wizard's reads and writes of the user configuration behind static helpers that hold no
 * state. Both maximum-score getters fall back to 750 when nothing is stored.
 */
#include "HomeMaskSettings.h"

#include "Util/ToolsUtil.h"
#include "foundation/NumberText.h"

QVariant HomeMaskSettings::userValue(const QString &key)
{
    return ToolsUtil::getUserConfig().value(key);
}

// The save takes a whole map, so the current one is loaded and the given keys replaced in it;
// saving the given values alone would lose the others.
void HomeMaskSettings::storeUserValues(const QVariantMap &values)
{
    QVariantMap config = ToolsUtil::getUserConfig();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        config.insert(it.key(), it.value());
    ToolsUtil::saveUserConfigToNSUserDefaults(config);
}

QString HomeMaskSettings::currentLocation()
{
    return ToolsUtil::getAppConfig().value(kLocationKey).toString();
}

bool HomeMaskSettings::isProvinceWithoutData(const QString &province)
{
    return province == QStringLiteral("西藏") || province == QStringLiteral("浙江");
}

// Only the exact value "wen" gives 文科; with no track stored the answer is 理科 too.
QString HomeMaskSettings::trackName()
{
    return userValue(kWenliKey).toString() == QStringLiteral("wen") ? QStringLiteral("文科") : QStringLiteral("理科");
}

int HomeMaskSettings::previousYear()
{
    return ToolsUtil::getCurrentYear() - 1;
}

qint64 HomeMaskSettings::storedMaxScore()
{
    const QVariant stored = userValue(kMaxScoreKey);
    return ToolsUtil::checkIsNull(stored) ? 750 : NumberText::integerOf(stored);
}

QString HomeMaskSettings::storedMaxScoreText()
{
    const QVariant stored = userValue(kMaxScoreKey);
    return ToolsUtil::checkIsNull(stored) ? QStringLiteral("750") : stored.toString();
}
