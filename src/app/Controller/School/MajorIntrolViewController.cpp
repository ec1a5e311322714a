/*
 * Builds the introduction tab from two dictionaries its page hands over: the major's data and, for
 * a major at one school, the insight. The setters keep their value first; rebuild then goes
 * through show, and buildRows reads the kept dictionaries. Building renews m_insightCell and
 * m_firstSimilarRow, which tie later taps to the current table: the first picks out this tab's own
 * test notification, the second turns a table row into an index in the similar majors. A reload
 * leaves as a signal, because the page makes the request.
 */
#include "MajorIntrolViewController.h"

#include "MajorViewController.h"
#include "Controller/Test/TestMainViewController.h"
#include "View/InsightSectionTitleNode.h"
#include "View/IntroTextCellNode.h"
#include "View/MaleFemaleRatioCellNode.h"
#include "View/SchMajInsightCellNode.h"
#include "View/SchoolSectionTitleNode.h"
#include "View/SubTitleBarCellNode.h"
#include "View/TabListCellNode.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/NavigationController.h"
#include "ui/NodeTableView.h"

MajorIntrolViewController::MajorIntrolViewController(QObject *parent) : MajorTabViewController(parent) {}

void MajorIntrolViewController::configureData()
{
    observe(QStringLiteral("Notification_Test_Character"), [this](const QVariant &object) {
        // Only the tab whose own cell was tapped answers.
        if (m_insightCell && object.value<QObject *>() == m_insightCell.data())
            gotoTest();
    });
    observe(QStringLiteral("Notification_Home_Refresh_Data"), [this](const QVariant &) { handleTestedCharacter(); });
}

void MajorIntrolViewController::initUI()
{
    MajorTabViewController::initUI();
    connect(tableView(), &NodeTableView::didSelectRow, this, &MajorIntrolViewController::openSimilarMajorAtRow);
}

// Before the major's data has come there is nothing to rebuild: the insight is just kept, and the
// build started by setMajorInfoDict picks it up. A tab without isSchMaj keeps it too but has no
// insight rows to renew.
void MajorIntrolViewController::setInsightResultDict(const std::optional<QVariantMap> &dict)
{
    insightResultDict = dict;
    if (majorInfoDict && isSchMaj)
        rebuild();
}

void MajorIntrolViewController::setMajorInfoDict(const QVariantMap &dict)
{
    majorInfoDict = dict;
    rebuild();
}

// The kept dictionary is left as it was, and the answer itself goes to show, unlike in rebuild,
// which passes a stand-alone object with an empty "data".
void MajorIntrolViewController::showMajorInfoFailure(const std::optional<QJsonObject> &answer)
{
    show(answer);
}

void MajorIntrolViewController::rebuild()
{
    // The rows are built from the kept dictionary: the answer handed on only says there is data, so
    // the dictionary is not converted to JSON for nothing at every build.
    show(QJsonObject{{QStringLiteral("data"), QJsonObject()}});
}

void MajorIntrolViewController::sendRequest()
{
    emit majorInfoReloadRequested();
}

// The argument is ignored, since rebuild passes an empty object; what is shown comes from
// majorInfoDict and insightResultDict, which must be set before show is called.
void MajorIntrolViewController::buildRows(const QJsonObject &)
{
    const QVariantMap info = majorInfoDict.value_or(QVariantMap());
    NodeTableView *table = tableView();
    // Both are cleared before the rows are made. On a tab without the insight section, or when the
    // list of similar majors is empty and the method returns early, they stay cleared, so a test
    // notification or a row tap finds no target from an earlier build.
    m_insightCell = nullptr;
    m_firstSimilarRow = -1;
    if (isSchMaj) {
        table->appendNode(new InsightSectionTitleNode(insightResultDict ? insightResultDict->value(QStringLiteral("analyse_level")).toString() : QString()));
        m_insightCell = SchMajInsightCellNode::initWithParamDict(insightResultDict);
        table->appendNode(m_insightCell);
    }
    table->appendNode(sectionBand(Strings::localized(QStringLiteral("major_intro")), isSchMaj ? 0 : 5, true));
    auto *intro = IntroTextCellNode::initWithParamDict({{QStringLiteral("text"), info.value(QStringLiteral("major_intro"), QString()).toString()}});
    intro->delegate = this;
    table->appendNode(intro);

    const QVariantMap gender = info.value(QStringLiteral("gender_info")).toMap();
    table->appendNode(sectionBand(Strings::localized(QStringLiteral("fm_ratio")), 0, true));
    // The sample is the sum of both counts, so 120 men and 80 women give a sampleCount of 200; the
    // two ratios are passed on as received and not worked out from the counts.
    table->appendNode(MaleFemaleRatioCellNode::initWithParamDict(
        {{QStringLiteral("maleRatio"), NumberText::doubleOf(gender.value(QStringLiteral("male_ratio")))},
         {QStringLiteral("femaleRatio"), NumberText::doubleOf(gender.value(QStringLiteral("female_ratio")))},
         {QStringLiteral("sampleCount"), NumberText::integerOf(gender.value(QStringLiteral("male_count")))
                                             + NumberText::integerOf(gender.value(QStringLiteral("female_count")))}}));

    const QVariantList similar = info.value(QStringLiteral("similar_major_list")).toList();
    if (similar.isEmpty())
        return;
    // The similar majors lie below the intro and the ratio: their band, titles and rows are built as
    // they come into view; each row opens that major's page.
    table->appendLazyNode(sectionBandRow(Strings::localized(QStringLiteral("major_recommend_major")), 0, true));
    table->appendLazyNode(SubTitleBarCellNode::lazyRow({Strings::localized(QStringLiteral("major_name")), Strings::localized(QStringLiteral("major_category"))}));
    // Taken after the band and the titles are appended, so it is the row of the first major. In a
    // table that starts empty, six rows come before it on the major page and eight with the
    // insight section, which gives 6 or 8. A row added above the list moves it along without
    // further change.
    m_firstSimilarRow = table->count();
    for (const QVariant &item : similar) {
        const QVariantMap m = item.toMap();
        table->appendLazyNode(TabListCellNode::lazyRow({m.value(QStringLiteral("major_name")).toString(),
                                                        m.value(QStringLiteral("major_second_cate")).toString()},
                                                       0, false, true));
    }
}

void MajorIntrolViewController::openSimilarMajorAtRow(int row)
{
    const QVariantList similar = majorInfoDict.value_or(QVariantMap()).value(QStringLiteral("similar_major_list")).toList();
    // With the first similar major at row 8, a tap on row 9 gives n = 1, the second entry. Rows
    // above the list give a negative n and are ignored, as are taps when no list was built.
    const int n = row - m_firstSimilarRow;
    if (m_firstSimilarRow < 0 || n < 0 || n >= similar.size() || !navigationController())
        return;
    const QVariantMap major = similar.at(n).toMap();
    addAnalyticsEvent(QStringLiteral("maj_intro_similar_major"));
    auto *page = new MajorViewController;
    page->majorId = major.value(QStringLiteral("major_id")).toString();
    page->diplomaType = major.value(QStringLiteral("diploma_type")).toString();
    navigationController()->pushViewController(page, true);
}

// The reported change in height is not used: the reload comes first, so that reportHeight runs
// after the table was told to measure its rows again.
void MajorIntrolViewController::didChangeShowArea(double)
{
    addAnalyticsEvent(QStringLiteral("maj_intro_show_all"));
    // The table measures the cell again and reports its new height itself.
    tableView()->reloadData();
    reportHeight();
}

void MajorIntrolViewController::gotoTest()
{
    if (!navigationController())
        return;
    addAnalyticsEvent(QStringLiteral("sch_maj_test"));
    auto *test = new TestMainViewController;
    test->setHidesBottomBarWhenPushed(true);
    navigationController()->pushViewController(test, true);
}

// Without the major's data no table has been built from it, so there is nothing to renew.
void MajorIntrolViewController::handleTestedCharacter()
{
    // The insight cell reads the filter and the personality type again.
    if (majorInfoDict)
        rebuild();
}
