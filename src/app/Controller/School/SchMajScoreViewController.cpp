/*
 * Shows a major's admission scores at one school, a row for each year received. getSchMajScoreData
 * sends the student's data with the school and major ids, and buildRows turns the answer into a
 * caption band, a title bar and the year rows. titleList must be filled by configureData before
 * the rows are built, and its order has to match that of rowTexts, since columns are paired by
 * position.
 */
#include "SchMajScoreViewController.h"

#include "Network/SelectNetworkUtil.h"
#include "View/SchoolSectionTitleNode.h"
#include "View/SubTitleBarCellNode.h"
#include "View/TabListCellNode.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/NodeTableView.h"

#include <QPointer>

SchMajScoreViewController::SchMajScoreViewController(QObject *parent) : MajorTabViewController(parent) {}

void SchMajScoreViewController::configureData()
{
    titleList = {QStringLiteral("年份"), QStringLiteral("平均分"), QStringLiteral("省控线"), QStringLiteral("录取人数")};
}

// The units are part of the texts: an avg_score of 612 becomes "612" followed by the localized
// score unit, and people_cnt gets the people unit. The year stands alone.
QStringList SchMajScoreViewController::rowTexts(const QVariantMap &entry)
{
    const QString score = Strings::localized(QStringLiteral("score"));
    return {QString::number(NumberText::integerOf(entry.value(QStringLiteral("year")))),
            QString::number(NumberText::integerOf(entry.value(QStringLiteral("avg_score")))) + score,
            QString::number(NumberText::integerOf(entry.value(QStringLiteral("toudang_score")))) + score,
            QString::number(NumberText::integerOf(entry.value(QStringLiteral("people_cnt")))) + Strings::localized(QStringLiteral("people"))};
}

void SchMajScoreViewController::sendRequest()
{
    getSchMajScoreData();
}

void SchMajScoreViewController::getSchMajScoreData()
{
    // Copied into the request here, so the ids and the profile must be in place before this call.
    const BaseRequestInfo info = schoolMajorRequestInfo();
    load([info](const PagedList::Done &done) { SelectNetworkUtil().getSchMajScore(info, done); });
}

void SchMajScoreViewController::buildRows(const QJsonObject &data)
{
    // A missing list reads as an empty one. scoreList is cleared before the early return, so
    // neither list keeps years from an earlier answer.
    dataList = data.value(QStringLiteral("sch_major_score_list")).toArray().toVariantList();
    scoreList.clear();
    if (dataList.isEmpty())
        return;
    NodeTableView *table = tableView();
    // A bordered white panel 45 high over the white list; this band carries no marker.
    SchoolSectionTitleNode::Look look;
    look.panelHeight = 45;
    look.grey = false;
    look.marker = SchoolSectionTitleNode::Look::Marker::None;
    table->appendNode(new SchoolSectionTitleNode(provinceTrackCaption(), look));
    SubTitleBarCellNode *titles = SubTitleBarCellNode::initWithParam(titleList);
    // The flag is set after the node was made, so a new layout is asked for; the year rows below
    // do the same.
    titles->isShouldNotShowArrow = true;
    titles->setNeedsLayout();
    table->appendNode(titles);
    for (const QVariant &entry : std::as_const(dataList)) {
        scoreList << rowTexts(entry.toMap());
        TabListCellNode *row = TabListCellNode::initWithParam(scoreList.last());
        row->isShouldNotShowArrow = true;
        row->setNeedsLayout();
        table->appendNode(row);
    }
}
