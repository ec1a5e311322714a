// Feeds arbitrary bytes as the earlier select screen's list answers (schools, majors, school-major
// wishes), the way it takes a page: the error table first, then each list mapped into its model and
// every row's texts and figures made into what its cell shows.
#include "FuzzHome.h"

#include "Model/MajorBaseInfo.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "Model/SchoolMajorBaseInfo.h"
#include "Model/SchoolMajorInfo.h"
#include "Network/BaseNetworkUtil.h"
#include "foundation/ModelMapper.h"
#include "foundation/Strings.h"

#include <cstddef>
#include <cstdint>

namespace {

// A negative salary means there is no figure to show: -1 gives the localized text, while 0 still
// counts as a figure and is formatted.
QString salaryOf(qint64 salary5)
{
    return salary5 < 0 ? Strings::localized("select_data_incompleted") : Strings::format(QStringLiteral("￥%ld"), {salary5});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHome::app();
    const std::optional<QJsonObject> answer = ModelMapper::parseObject(FuzzHome::bytes(data, size));
    if (!answer)
        return 0;
    // As on the screen, an answer with a non-zero code stops here with only its message read, so
    // the mapping below sees just the answers that pass the error table.
    const BaseNetworkUtil::ErrorCode error = BaseNetworkUtil::getErrorCode(answer);
    if (error.code != 0) {
        (void)error.message.size();
        return 0;
    }
    qsizetype n = 0;

    // The same answer goes through all three list models, one after another and not as
    // alternatives, so a single input can fill several of them.
    if (const auto schools = ModelMapper::map<SchoolBaseInfo>(answer)) {
        n += qsizetype(schools->count);
        // Each step of this chain tolerates a missing or wrongly typed value: without a "data"
        // object or a "year" in it, the result is 0.
        const qint64 year = answer->value(QStringLiteral("data")).toObject().value(QStringLiteral("year")).toVariant().toLongLong();
        // The remainder shortens the year: 2015 % 1000 gives 15. A negative year keeps its sign,
        // so -2015 gives -15.
        n += Strings::format(QStringLiteral("%ld%@%@"), {year % 1000, Strings::localized("year"), QStringLiteral("x")}).size();
        if (schools->schoolList) {
            for (const auto &school : *schools->schoolList) {
                n += school->schName.value_or(QString()).size() + school->url.value_or(QString()).size();
                // A negative ratio makes no text at all. Others are fractions shown as whole
                // percents: 0.756 becomes 75.6 and is formatted as 76%.
                if (school->safeRatio >= 0)
                    n += Strings::format(QStringLiteral("%.0f%%"), {school->safeRatio * 100}).size();
            }
        }
    }
    // The mapped model is tested before its list, since either may be absent; the order keeps an
    // empty result from being dereferenced.
    if (const auto majors = ModelMapper::map<MajorBaseInfo>(answer); majors && majors->selectMajorList) {
        for (const auto &major : *majors->selectMajorList)
            n += major->majorName.value_or(QString()).size() + salaryOf(major->salary5).size()
                 + major->jobWide.value_or(QString()).size() + major->url.value_or(QString()).size();
    }
    if (const auto wishes = ModelMapper::map<SchoolMajorBaseInfo>(answer); wishes && wishes->schMajorList) {
        // Absent names become empty strings, so a wish with neither still formats, leaving just
        // the separator.
        for (const auto &wish : *wishes->schMajorList)
            n += Strings::format(QStringLiteral("%@ - %@"), {wish->schName.value_or(QString()), wish->majorName.value_or(QString())}).size()
                 + Strings::format(QStringLiteral("%ld%@"), {wish->avgScore, Strings::localized("score")}).size()
                 + salaryOf(wish->salary5).size() + wish->url.value_or(QString()).size();
    }
    (void)n;
    return 0;
}
