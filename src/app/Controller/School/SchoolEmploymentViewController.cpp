/*
 * Turns a school's employment answer into table rows and opens a major's page when its ranked row
 * is tapped. A request goes out through the base class's load(), and the base class hands the
 * answer's "data" object to buildRows() on a cleared table. buildRows() keeps that object in
 * employmentDict and records where the ranked majors start. The tap handler reads both later, so
 * the two must come from the same answer. The sample count decides whether the table or the grey
 * panel is visible.
 */
#include "SchoolEmploymentViewController.h"

#include "Network/SelectNetworkUtil.h"
#include "Util/ToolsUtil.h"
#include "View/EmploymentSalaryCellNode.h"
#include "View/SchoolSectionTitleNode.h"
#include "View/SubTitleBarCellNode.h"
#include "View/TabHeaderNode.h"
#include "View/TabListBarCellNode.h"
#include "View/TabListCellNode.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/NavigationController.h"
#include "ui/NodeTableView.h"

#include <QPointer>

SchoolEmploymentViewController::SchoolEmploymentViewController(QObject *parent) : SchoolTabViewController(parent) {}

void SchoolEmploymentViewController::initUI()
{
    // The base class creates the table here, so this call comes before the connection and before
    // the panel that will lie over the table. showNoDataPanel() uses both without checking them.
    SchoolTabViewController::initUI();
    makeNoDataPanel(QStringLiteral("emp_alert_no_data"));
    connect(tableView(), &NodeTableView::didSelectRow, this, [this](int row) {
        const QVariantList ranked = employmentDict.value(QStringLiteral("salary_major_list")).toList();
        // Rows above the ranking give a negative n and the industry and city rows give one past
        // the list's end, so taps there do nothing. Before the first answer m_firstRankRow is -1,
        // which is ruled out as well.
        const int n = row - m_firstRankRow;
        if (m_firstRankRow >= 0 && n >= 0 && n < ranked.size())
            openSchoolMajor(ranked.at(n).toMap());
    });
}

void SchoolEmploymentViewController::sendRequest()
{
    getSchoolEmploymentData();
}

void SchoolEmploymentViewController::getSchoolEmploymentData()
{
    const BaseRequestInfo info = profileRequestInfo();
    // The loader keeps this closure after the method returns, so the request info is captured by
    // value.
    load([info](const PagedList::Done &done) { SelectNetworkUtil().getSchoolEmployment(info, done); });
}

void SchoolEmploymentViewController::buildRows(const QJsonObject &data)
{
    employmentDict = data.toVariantMap();
    const qint64 sample = NumberText::integerOf(employmentDict.value(QStringLiteral("stat_item")).toMap().value(QStringLiteral("sample_count")));
    // The panel follows the thresholds themselves, not a word of a translated text.
    const bool tooFew = sample < kLowestCredibleSample;
    // The limit itself is credible: 299 samples show the panel, 300 the table. The rows are built
    // in both cases, but while the panel is visible the tab reports the panel's height instead of
    // the table's.
    showNoDataPanel(tooFew);

    NodeTableView *table = tableView();
    table->appendNode(TabHeaderNode::initWithParam(Strings::localized(QStringLiteral("data_credibility")) + QStringLiteral("  ")
                                                   + ToolsUtil::getDataCredibilityParam(sample)));
    table->appendNode(new SchoolSectionTitleNode(Strings::localized(QStringLiteral("school_emp_salary")), 0, false));
    table->appendNode(EmploymentSalaryCellNode::initWithParamDict(employmentDict, 0));

    const QVariantList ranked = employmentDict.value(QStringLiteral("salary_major_list")).toList();
    if (!ranked.isEmpty())
        table->appendNode(new SchoolSectionTitleNode(Strings::localized(QStringLiteral("school_emp_major_ranking")), 0, true));
    table->appendNode(SubTitleBarCellNode::initWithParam({Strings::localized(QStringLiteral("school_emp_ranking")),
                                                          Strings::localized(QStringLiteral("school_emp_major_name")),
                                                          Strings::localized(QStringLiteral("school_emp_salary5"))}));
    // Taken after the column titles are appended, so it is the index of the first major. With a
    // ranking present, five rows come before it and it is 5; a tap on row 7 then gives n = 2, the
    // third major.
    m_firstRankRow = table->count();
    // Built as they come into view; each opens the school-major page.
    for (int i = 0; i < ranked.size(); ++i) {
        const QVariantMap m = ranked.at(i).toMap();
        const QVariant salary = m.value(QStringLiteral("salary"));
        // The rank is just the position in the answer: nothing is sorted here, and the tap handler
        // relies on the same order. A major without a salary key gets an empty text instead of a
        // number.
        table->appendLazyNode(TabListCellNode::lazyRow(
            {m.value(QStringLiteral("major_name")).toString(), salary.isValid() ? QString::number(NumberText::integerOf(salary)) : QString()},
            i + 1, true, true));
    }
    // Adds a titled block of bars for one list. An empty or missing list adds nothing, not even
    // the title; an entry without a name gets an empty text and one without a ratio gets 0. These
    // rows must stay below the ranking, whose first index is already fixed.
    const auto addBars = [&](const QString &listKey, const QString &nameKey, const QString &titleKey) {
        const QVariantList list = employmentDict.value(listKey).toList();
        if (list.isEmpty())
            return;
        table->appendNode(new SchoolSectionTitleNode(Strings::localized(titleKey), 0, true));
        for (const QVariant &item : list) {
            const QVariantMap m = item.toMap();
            table->appendNode(TabListBarCellNode::initWithParam(
                {{QStringLiteral("text"), m.value(nameKey, QString())}, {QStringLiteral("value"), m.value(QStringLiteral("ratio"), 0)}}));
        }
    };
    addBars(QStringLiteral("ind_info_list"), QStringLiteral("industry_name"), QStringLiteral("school_emp_graduate_industry"));
    addBars(QStringLiteral("city_list"), QStringLiteral("city_name"), QStringLiteral("school_emp_graduate_city"));
}

QList<QFont> SchoolEmploymentViewController::rowFonts() const
{
    const QString light = QStringLiteral("STHeitiSC-Light");
    const QString medium = QStringLiteral("STHeitiSC-Medium");
    return {Fonts::fontWithName(light, 13), Fonts::fontWithName(light, 14), Fonts::fontWithName(light, 16), Fonts::fontWithName(light, 12),
            Fonts::fontWithName(medium, 14), Fonts::fontWithName(medium, 18), Fonts::fontWithName(QStringLiteral("HelveticaNeue-Thin"), 36),
            Fonts::fontWithName(QStringLiteral("HelveticaNeue-Thin"), 18), Fonts::fontWithName(QStringLiteral("HelveticaNeue"), 20),
            Fonts::fontWithName(QStringLiteral("HelveticaNeue"), 12), Fonts::fontWithName(QStringLiteral("HelveticaNeue-Light"), 15),
            Fonts::boldSystemFont(12), Fonts::systemFont(10)};
}
