/*
 * Runs the page of one major at one school, from its requests to its header and three tabs. The
 * base request and the insight request go out side by side, and the insight's answer starts the
 * info request. The base answer builds the header and the tabs; the other two are kept in
 * m_insight and m_infoAnswer, with flags that tell an answer that came from one still awaited.
 * applyToIntro hands over whatever is kept, so tabs and answers may be ready in either order.
 * Generation numbers drop answers that a newer request has replaced.
 */
#include "SchMajViewController.h"

#include "Network/SelectNetworkUtil.h"
#include "Util/RecommendFilter.h"
#include "Util/ToolsUtil.h"
#include "View/DetailHeaderTitles.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/AttributedString.h"
#include "ui/Fonts.h"

namespace {

// Numbers are shown as whole numbers whichever of the three numeric types they arrive as. Other
// values give their own text, and a missing one gives an empty string, which the callers check
// before marking a range.
QString textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return QString::number(NumberText::integerOf(value));
    return value.toString();
}

} // namespace

AttributedString SchMajViewController::touchInfoTitle(const TouchInfo &info)
{
    AttributedString title(info.text, Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12), Qt::white);
    const QFont large = Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 16);
    // The ranges are start and length within info.text, so they hold for that exact text: a pair
    // of 4 and 3 enlarges characters 4 to 6 from size 12 to 16.
    for (const auto &[start, length] : info.largeRanges)
        title.setFont(large, start, length);
    return title;
}

SchMajViewController::SchMajViewController(QObject *parent) : DetailPageViewController(parent) {}

SchMajViewController::~SchMajViewController() = default;

// Chooses among three texts, with -1 standing for an unknown value. Year and people both -1 give
// the no-data text; year -1 with 35 people gives the text with the people count alone; a known
// year gives year, score and people. With no major at all, text and ranges are empty.
SchMajViewController::TouchInfo SchMajViewController::touchInfoText(const std::optional<QVariantMap> &major)
{
    if (!major)
        return {};
    const qint64 year = NumberText::integerOf(major->value(QStringLiteral("avg_year")));
    const qint64 people = NumberText::integerOf(major->value(QStringLiteral("people_cnt")));
    const QString peopleText = textOf(major->value(QStringLiteral("people_cnt")));
    if (year == -1 && people == -1)
        return {Strings::localized(QStringLiteral("school_open_major_no_touch_enroll_data")), {}};
    TouchInfo info;
    if (year == -1) {
        info.text = Strings::localizedFormat(QStringLiteral("schmaj_touch_info_without_touch_data"), {peopleText});
        // The empty check matters because searching for an empty string succeeds at 0, which would
        // add a range of no length.
        if (const int at = int(info.text.indexOf(peopleText)); at >= 0 && !peopleText.isEmpty())
            info.largeRanges << qMakePair(at, int(peopleText.size()));
        return info;
    }
    const QString scoreText = textOf(major->value(QStringLiteral("avg_score")));
    info.text = Strings::localizedFormat(QStringLiteral("schmaj_touch_info"), {textOf(major->value(QStringLiteral("avg_year"))), scoreText, peopleText});
    if (const int at = int(info.text.indexOf(scoreText)); at >= 0 && !scoreText.isEmpty())
        info.largeRanges << qMakePair(at, int(scoreText.size()));
    // The people count sits just before the last two characters of the text.
    const int peopleAt = int(info.text.size()) - 2 - int(peopleText.size());
    // Counting from the end avoids a false match further left: a count of 20 would otherwise be
    // found inside the year 2020. With a text of 30 characters and the count 20, the start is 30 -
    // 2 - 2 = 26. A negative start means the text is too short, and no range is added.
    if (peopleAt >= 0 && !peopleText.isEmpty())
        info.largeRanges << qMakePair(peopleAt, int(peopleText.size()));
    return info;
}

QVariantMap SchMajViewController::insightParams(const QString &schId, const QString &majorId)
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    // The stored filter (without its request keys, so never a stale session), or the profile.
    QVariantMap params = RecommendFilter::storedOrDefaults(false);
    if (!ToolsUtil::checkIsNull(user.value(QStringLiteral("user_token"))))
        params.insert(QStringLiteral("token"), user.value(QStringLiteral("user_token")));
    // The ids go in after the filter, so this page's major and school replace values the filter
    // may hold under the same keys.
    params.insert(QStringLiteral("major_id"), majorId);
    params.insert(QStringLiteral("sch_id"), schId);
    return params;
}

void SchMajViewController::requestPageInfo()
{
    getMajorInfo();
}

BaseRequestInfo SchMajViewController::requestInfo() const
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    BaseRequestInfo info;
    info.wenli = user.value(QStringLiteral("user_wenli")).toString();
    info.majorId = majorId;
    info.schId = schId;
    // The score is filled in just when the profile has the key, so a profile without one leaves
    // the field at its default.
    if (user.contains(QStringLiteral("user_last_score")))
        info.score = user.value(QStringLiteral("user_last_score")).toString();
    if (!ToolsUtil::checkIsNull(user.value(QStringLiteral("user_token"))))
        info.token = user.value(QStringLiteral("user_token")).toString();
    return info;
}

void SchMajViewController::getMajorInfo()
{
    SelectNetworkUtil().getSchMajBaseInfo(requestInfo(), pageAnswer([this](const QVariantMap &data) {
        majorInfoDict = data;
        initHeaderView();
        setTitle(majorInfoDict.value(QStringLiteral("major")).toMap().value(QStringLiteral("major_name")).toString());
    }));
    // The insight goes out at once, beside the enrolment request; the info request follows it.
    if (!m_hasInsight)
        getInsight();
}

void SchMajViewController::getInsight()
{
    // Tied to the page request it went out with: a later one asks again.
    const int generation = pageGeneration();
    QPointer<SchMajViewController> self(this);
    SelectNetworkUtil().getSchMajZhiYuanKa(insightParams(schId, majorId), [self, generation](const std::optional<QJsonObject> &answer) {
        // The page may be gone when the answer comes, so the guarded pointer is checked before the
        // generation is read through it.
        if (!self || generation != self->pageGeneration())
            return;
        const QJsonValue data = answer ? answer->value(QStringLiteral("data")) : QJsonValue();
        // Set for a failed answer as well: the insight is then kept as absent, the intro is told
        // so, and the info request still goes out.
        self->m_hasInsight = true;
        self->m_insight = data.isObject() ? std::optional<QVariantMap>(data.toObject().toVariantMap()) : std::nullopt;
        self->applyToIntro();
        self->getSchMajInfo();
    });
}

void SchMajViewController::getSchMajInfo()
{
    // Each call takes a new number, so the last request wins. If a reload raises it from 1 to 2
    // while the first is under way, the answer carrying 1 is dropped.
    const int generation = ++m_infoGeneration;
    QPointer<SchMajViewController> self(this);
    SelectNetworkUtil().getSchMajInfo(requestInfo(), [self, generation](const std::optional<QJsonObject> &answer) {
        if (!self || generation != self->m_infoGeneration)
            return;
        // Only the flag is read here: the intro converts the data it shows, once.
        const QJsonObject data = answer ? answer->value(QStringLiteral("data")).toObject() : QJsonObject();
        // Converted through QVariant because QJsonValue::toBool accepts real booleans alone,
        // whereas this also reads a number such as 1 as true.
        self->isCollect = data.value(QStringLiteral("is_collected")).toVariant().toBool();
        self->setHeart();
        self->m_hasInfo = true;
        self->m_infoAnswer = answer;
        self->applyToIntro();
    });
}

// Called when the insight comes, when the info comes and when the tabs are made. It may run
// repeatedly, as it passes on kept values and changes none of them.
void SchMajViewController::applyToIntro()
{
    if (!m_introVC)
        return; // kept until the tabs are made
    // The insight goes first: while the intro has no major data it is just stored, so the
    // setMajorInfoDict call below builds the table once with both.
    if (m_hasInsight)
        m_introVC->setInsightResultDict(m_insight);
    // An absent m_infoAnswer can mean a failed request or one still under way. The flag separates
    // them, so the intro does not show a failure while the answer is awaited.
    if (!m_hasInfo)
        return;
    const QJsonValue data = m_infoAnswer ? m_infoAnswer->value(QStringLiteral("data")) : QJsonValue();
    if (data.isObject())
        m_introVC->setMajorInfoDict(data.toObject().toVariantMap());
    else
        m_introVC->showMajorInfoFailure(m_infoAnswer);
}

void SchMajViewController::initHeaderView()
{
    // The type check tells a missing major from an empty one, since toMap gives an empty map for
    // both. A missing one leads to an empty summary.
    const std::optional<QVariantMap> major = majorInfoDict.value(QStringLiteral("major")).typeId() == QMetaType::QVariantMap
                                                 ? std::optional<QVariantMap>(majorInfoDict.value(QStringLiteral("major")).toMap())
                                                 : std::nullopt;
    const TouchInfo touch = touchInfoText(major);
    const QString school = majorInfoDict.value(QStringLiteral("sch_name")).toString();
    const QString majorName = major ? major->value(QStringLiteral("major_name")).toString() : QString();
    if (hasTabs()) {
        m_titles->setTexts(school, majorName);
        m_titles->setSummary(touchInfoTitle(touch));
        dismissProgressHud();
        return; // built once: a second answer refreshes the texts
    }
    m_titles = addHeaderTitles();
    m_titles->setTexts(school, majorName);
    m_titles->setSummary(touchInfoTitle(touch));
    showHeaderChildren();

    m_introVC = new MajorIntrolViewController;
    // Set before the intro gets its data, because the flag decides whether buildRows adds the
    // insight section and whether a later insight rebuilds the table.
    m_introVC->isSchMaj = true;
    m_employmentVC = new MajorEmploymentViewController;
    m_scoreVC = new SchMajScoreViewController;
    installTabs({Strings::localized(QStringLiteral("schmaj_tab_intro")), Strings::localized(QStringLiteral("schmaj_tab_employment")),
                 Strings::localized(QStringLiteral("schmaj_tab_score"))},
                {QStringLiteral("sch_maj_intro"), QStringLiteral("sch_maj_employment"), QStringLiteral("sch_maj_score")},
                {m_introVC, m_employmentVC, m_scoreVC}, 0);
    // A reload repeats the info request alone; the kept insight is handed over again with its
    // answer.
    connect(m_introVC, &MajorIntrolViewController::majorInfoReloadRequested, this, [this] { getSchMajInfo(); });
    // Each asks for its data once its school is set, after the major.
    m_employmentVC->setMajorId(majorId);
    m_employmentVC->setSchId(schId);
    m_scoreVC->setMajorId(majorId);
    m_scoreVC->setSchId(schId);
    // Whatever came before the tabs reaches the intro now.
    applyToIntro();
    showFirstTab();
    dismissProgressHud();
}

DetailPageViewController::CollectTarget SchMajViewController::collectTarget() const
{
    // A major at a school is identified by both ids, school first: school 12 and major 34 give
    // "12:34".
    return {QStringLiteral("sch_major"), QStringLiteral("%1:%2").arg(schId, majorId), QStringLiteral("user_collect_scjmaj_count"),
            QStringLiteral("collect_alert_add_schmaj_success")};
}

QPointF SchMajViewController::backImageOffset() const
{
    // The picture is inset by 15 on its left only, and so centred in room 15 wider on that side:
    // it stands 7.5 further left.
    return {-7.5, 0};
}
