/*
 * Shows a school's introduction text and its male to female ratio. The request runs through the
 * base class's load(), and buildRows() lays out the answer's "data" object. The controller is also
 * the text cell's delegate: when the cell's visible area changes, the table is laid out again and
 * the tab's new height goes to the page.
 */
#include "SchoolIntroViewController.h"

#include "Network/SelectNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/IntroTextCellNode.h"
#include "View/MaleFemaleRatioCellNode.h"
#include "View/SchoolSectionTitleNode.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Screen.h"
#include "ui/NodeTableView.h"

#include <QPointer>

SchoolIntroViewController::SchoolIntroViewController(QObject *parent) : SchoolTabViewController(parent) {}

void SchoolIntroViewController::sendRequest()
{
    getSchoolIntro();
}

void SchoolIntroViewController::getSchoolIntro()
{
    // Filled here and not by profileRequestInfo(), so the user's score is not set on this request.
    BaseRequestInfo info;
    info.wenli = ToolsUtil::getUserConfig().value(QStringLiteral("user_wenli")).toString();
    info.schId = schId();
    load([info](const PagedList::Done &done) { SelectNetworkUtil().getSchoolIntro(info, done); });
}

void SchoolIntroViewController::buildRows(const QJsonObject &data)
{
    schInfoDict = data.toVariantMap();
    NodeTableView *table = tableView();
    // 50 high like the other bands; its bordered panel starts 5 down.
    SchoolSectionTitleNode::Look introBand;
    introBand.panelTop = 5;
    table->appendNode(new SchoolSectionTitleNode(Strings::localized(QStringLiteral("school_intro")), introBand));
    auto *intro = IntroTextCellNode::initWithParamDict(
        {{QStringLiteral("text"), schInfoDict.value(QStringLiteral("sch_intro"), QString())}});
    // Connects the cell to didChangeShowArea(); without it a change of the text's area would not
    // be counted or laid out from here.
    intro->delegate = this;
    table->appendNode(intro);
    table->appendNode(new SchoolSectionTitleNode(Strings::localized(QStringLiteral("fm_ratio")), 0, true));
    // A missing ratio or sample count is passed as 0.
    table->appendNode(MaleFemaleRatioCellNode::initWithParamDict(
        {{QStringLiteral("maleRatio"), schInfoDict.value(QStringLiteral("male_ratio"), 0)},
         {QStringLiteral("femaleRatio"), schInfoDict.value(QStringLiteral("female_ratio"), 0)},
         {QStringLiteral("sampleCount"), schInfoDict.value(QStringLiteral("sample_cnt"), 0)}}));
}

void SchoolIntroViewController::didChangeShowArea(double delta)
{
    // A delta of zero counts as showing the whole text too; only a negative one leaves the event
    // out.
    if (delta >= 0)
        addAnalyticsEvent(QStringLiteral("sch_intro_show_all"));
    // The table measures the cell again and reports its new height itself.
    tableView()->reloadData();
    // Comes after the reload, because reportHeight() reads the table's content height at that
    // moment.
    reportHeight();
}

QList<QFont> SchoolIntroViewController::rowFonts() const
{
    // The last size scales with the screen: 30 at a width of 375, 60 at 750.
    return {Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14), Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13),
            Fonts::fontWithName(QStringLiteral("HelveticaNeue-Light"), 30 * Screen::width() / 375.0)};
}
