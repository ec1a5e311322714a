// Feeds arbitrary bytes as the score home's answers, the way the sign-in sync takes them: "get_self_score"
// into the local score store (beside a score still waiting under its save key, which the list may name),
// read back as the graph and the select screen read it; and "get_user_cfg" into the user settings.
#include "FuzzHome.h"

#include "Controller/HomePage/ScoreHomeSync.h"
#include "Util/DBUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/Logger.h"
#include "foundation/ModelMapper.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHome::app();
    FuzzHome::path();
    static const bool quiet = [] {
        Logger::setLevel(Logger::Level::Error);
        return true;
    }();
    (void)quiet;

    const std::optional<QJsonObject> answer = ModelMapper::parseObject(FuzzHome::bytes(data, size));
    if (!answer)
        return 0;

    DBUtil &db = DBUtil::sharedInstance();
    if (const std::optional<QList<QVariantMap>> rows = ScoreHomeSync::serverScoreRows(answer)) {
        db.deleteUserScoreData();
        db.insertUserScoreData({{"score_id", ""}, {"score", "600"}, {"grade_rank", "12"}, {"grade_cnt", "300"},
                                {"time", "1700000000"}, {"save_id", "k-1"}});
        db.replaceAcknowledgedUserScoreData(*rows);
        qsizetype total = 0;
        for (const QVariantMap &row : db.selectUserScoreData())
            for (const QVariant &value : row)
                total += value.toString().size();
        (void)total;
        (void)db.selectUserScoreDataForGetBatch();
        for (const DBUtil::StoredRow &row : db.selectUnacknowledgedUserScoreData())
            (void)db.userScoreSaveId(row.rowId);
        db.updateUserScoreSchoolOptionNumbers(QStringLiteral("7"));
    }

    const ScoreHomeSync::ServerConfig config = ScoreHomeSync::serverConfigOf(answer);
    if (config.settings) {
        ScoreHomeSync::syncUserConfigToLocal(*config.settings);
        (void)ToolsUtil::getUserConfig().value(QStringLiteral("user_school_vip_bk_ratio")).toDouble();
    }
    return 0;
}
