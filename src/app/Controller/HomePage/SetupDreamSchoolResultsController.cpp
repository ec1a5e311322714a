/*
 * Searches schools by keyword and shows the matches in a table whose buttons choose the dream
 * school. The owner passes each text to setFilterString, which sends a request; handleAnswer fills
 * resultList, from which the table's rows are drawn. A click stores the choice first and then
 * sends schoolChosen, leaving the closing of the search to the owner.
 */
#include "SetupDreamSchoolResultsController.h"

#include "DreamSchoolChoice.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "Network/BaseRequestInfo.h"
#include "Network/SearchNetworkUtil.h"
#include "View/DreamSchoolCell.h"
#include "foundation/ModelMapper.h"
#include "foundation/Strings.h"
#include "ui/TableView.h"

#include <QPointer>
#include <QVBoxLayout>

SetupDreamSchoolResultsController::SetupDreamSchoolResultsController(QObject *parent) : BaseViewController(parent) {}

SetupDreamSchoolResultsController::~SetupDreamSchoolResultsController()
{
    // The table holds plain pointers to this object as its data source and delegate, so they are
    // cleared in case it outlives the controller; the QPointer is null if it went first.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void SetupDreamSchoolResultsController::initUI()
{
    m_tableView = new TableView(TableView::Style::Plain, view());
    m_tableView->setObjectName(QStringLiteral("dreamSchoolResults"));
    m_tableView->setAccessibleName(Strings::localized(QStringLiteral("set_dream_school_results")));
    m_tableView->setRowHeight(DreamSchoolCell::kRowHeight);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
}

void SetupDreamSchoolResultsController::setFilterString(const QString &text)
{
    // Stored before the request goes out, because handleAnswer compares the answer's keyword with
    // it.
    m_filterString = text;
    BaseRequestInfo info;
    info.keyword = text;
    info.pageCount = kPageCount;
    info.pageStart = 0;
    QPointer<SetupDreamSchoolResultsController> self(this);
    SearchNetworkUtil().searchSchool(info, [self, text](const std::optional<QJsonObject> &answer) {
        if (self)
            self->handleAnswer(text, answer);
    });
}

void SetupDreamSchoolResultsController::handleAnswer(const QString &keyword, const std::optional<QJsonObject> &answer)
{
    // The answer of a text the person has typed past.
    if (keyword != m_filterString)
        return;
    // No answer empties the list, so schools of an earlier text are not left under the new one.
    resultList = answer ? ModelMapper::map<SchoolBaseInfo>(answer)->listSchools() : QList<std::shared_ptr<SchoolInfo>>{};
    if (resultList.size() > kPageCount)
        resultList.resize(kPageCount);
    if (m_tableView)
        m_tableView->reloadData();
    emit resultsChanged();
}

void SetupDreamSchoolResultsController::clickSetDreamSchool(int buttonTag)
{
    // Tags start at 10, so tag 12 means row 2. The range check covers a button whose row is gone
    // since the list was replaced.
    const int index = buttonTag - DreamSchoolCell::kFirstButtonTag;
    if (index < 0 || index >= resultList.size() || !resultList.at(index))
        return;
    const SchoolInfo &school = *resultList.at(index);
    // The average comes from averageForTrack here, while the suggestions screen takes the school's
    // avgScore; the stored and the announced value are the same.
    const qint64 average = DreamSchoolChoice::averageForTrack(school);
    DreamSchoolChoice::store(school, average);
    emit schoolChosen(school.schName.value_or(QString()), average);
}

int SetupDreamSchoolResultsController::numberOfRows(TableView *, int)
{
    return int(resultList.size());
}

TableViewCell *SetupDreamSchoolResultsController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    auto *cell = new DreamSchoolCell;
    if (indexPath.row >= 0 && indexPath.row < resultList.size() && resultList.at(indexPath.row))
        cell->setSchool(*resultList.at(indexPath.row), indexPath.row, false, table->viewport()->width());
    connect(cell, &DreamSchoolCell::setDreamSchoolClicked, this, &SetupDreamSchoolResultsController::clickSetDreamSchool);
    return cell;
}
