/*
 * Picks the average that fits the student's track and writes a chosen school into the user
 * settings. store() takes the average from its caller and does not work it out, so a caller can
 * pass averageForTrack()'s result or a figure of its own.
 */
#include "DreamSchoolChoice.h"

#include "Model/SchoolInfo.h"
#include "Network/UserNetworkUtil.h"
#include "Util/ToolsUtil.h"

namespace DreamSchoolChoice {

qint64 averageForTrack(const SchoolInfo &school)
{
    const bool science = ToolsUtil::getUserConfig().value(QStringLiteral("user_wenli")).toString() == QLatin1String("li");
    return science ? school.avgScoreLi : school.avgScoreWen;
}

void store(const SchoolInfo &school, qint64 averageScore)
{
    QVariantMap user = ToolsUtil::getUserConfig();
    if (user.value(QStringLiteral("user_didLogin")).toBool()) {
        // The server's answer is not read: the choice stands on the device whatever it says.
        UserNetworkUtil().saveUserConfig({{QStringLiteral("token"), user.value(QStringLiteral("user_token")).toString()},
                                          {QStringLiteral("dream_sch_id"), school.schId.value_or(QString())}});
    }
    // The whole map is read, changed and saved, which keeps the other settings. A missing id or
    // name overwrites the previous school's with an empty text.
    user.insert(QStringLiteral("user_dream_sch_id"), school.schId.value_or(QString()));
    user.insert(QStringLiteral("user_dream_sch_name"), school.schName.value_or(QString()));
    user.insert(QStringLiteral("user_dream_sch_avg_score"), averageScore);
    ToolsUtil::saveUserConfigToNSUserDefaults(user);
}

} // namespace DreamSchoolChoice
