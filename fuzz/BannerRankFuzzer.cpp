// Feeds arbitrary bytes as the banner and ranking answers of the earliest home and the rankings list,
// the way they take them: judged (BannerPageLinks::checkAnswer), kept as the offline copy and read back
// from it, mapped into BannerBaseInfo / RankBaseInfo, and every entry's texts and address read as the
// carousel and the ranking rows read them.
#include "FuzzHome.h"

#include "Controller/HomePage/BannerPageLinks.h"
#include "Model/BannerBaseInfo.h"
#include "Model/BannerInfo.h"
#include "Model/RankBaseInfo.h"
#include "Model/RankInfo.h"
#include "Network/WebHostPolicy.h"
#include "Service/HomeCacheUtil.h"
#include "foundation/ModelMapper.h"

#include <QUrl>

#include <cstddef>
#include <cstdint>

namespace {

qsizetype readEntry(const BannerInfo &entry)
{
    qsizetype n = entry.title.value_or(QString()).size() + entry.pic.value_or(QString()).size()
                  + entry.hPic.value_or(QString()).size() + entry.theId.value_or(QString()).size()
                  + entry.dataUrl.value_or(QString()).size() + entry.action.value_or(QString()).size()
                  + entry.source.value_or(QString()).size() + qsizetype(entry.mask & 1);
    const QUrl address(entry.webUrl.value_or(QString()), QUrl::StrictMode);
    if (address.isValid() && !address.isRelative())
        n += WebHostPolicy::isOnWebHost(address) ? 1 : 0;
    return n;
}

qsizetype readAnswer(const std::optional<QJsonObject> &answer)
{
    qsizetype n = 0;
    if (const auto banners = ModelMapper::map<BannerBaseInfo>(answer)->banners())
        for (const auto &banner : *banners)
            n += readEntry(*banner);
    if (const auto sections = ModelMapper::map<RankBaseInfo>(answer)->sections()) {
        for (const auto &section : *sections) {
            n += section->sectionTitle().size() + section->sectionWebUrl().size();
            for (const auto &rank : section->rankList())
                n += readEntry(*rank);
        }
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHome::app();
    FuzzHome::path();
    const std::optional<QJsonObject> answer = ModelMapper::parseObject(FuzzHome::bytes(data, size));
    if (!answer)
        return 0;
    const BaseNetworkUtil::ErrorCode judged = BannerPageLinks::checkAnswer(answer);
    if (judged.code != 0) {
        (void)judged.message.size();
        return 0;
    }
    qsizetype n = readAnswer(answer);
    HomeCacheUtil &cache = HomeCacheUtil::sharedInstance();
    const QString file = QString::fromLatin1(HomeCacheUtil::kBannerListCache);
    if (cache.storeAnswer(*answer, file))
        n += readAnswer(cache.cachedAnswer(file));
    (void)n;
    return 0;
}
