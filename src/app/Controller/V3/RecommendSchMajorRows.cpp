// The recommended lists' rows: how many each list shows, their heights and cells, and the schools
// held back while the major tab shows.
#include "RecommendSchMajorViewController.h"

#include "Controller/V3/RecommendCardCells.h"
#include "Model/MajorInfo.h"
#include "Model/SchoolBaseInfo.h"
#include "Model/SchoolInfo.h"
#include "Util/ToolsUtil.h"
#include "View/RecommendCellText.h"
#include "foundation/ModelMapper.h"
#include "ui/PagingScrollView.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

namespace {

// Once a list has its rows, this much of the grey background lies above the first card.
constexpr qreal kListTopGap = 8;

} // namespace

bool RecommendSchMajorViewController::hasPersonalityType() const
{
    const QVariant type = ToolsUtil::getUserConfig().value(QStringLiteral("cp_result"));
    return !ToolsUtil::checkIsNull(type) && !type.toString().isEmpty();
}

bool RecommendSchMajorViewController::schoolPageComingIntoView() const
{
    return m_pagesTowardSchools && m_mainScrollView && m_mainScrollView->contentOffset() < m_mainScrollView->width();
}

bool RecommendSchMajorViewController::schoolRowsStayHeld() const
{
    return m_schoolRowsHeld || (!isSelectLeftOrRight && !schoolPageComingIntoView());
}

void RecommendSchMajorViewController::takeHeldSchoolAnswer()
{
    if (!m_heldSchoolAnswer)
        return;
    const auto page = ModelMapper::map<SchoolBaseInfo>(m_heldSchoolAnswer);
    m_heldSchoolAnswer.reset();
    m_heldSchools = 0;
    leftDataList = page && page->schoolList ? *page->schoolList : QList<std::shared_ptr<SchoolInfo>>();
}

void RecommendSchMajorViewController::showHeldSchoolRows()
{
    takeHeldSchoolAnswer();
    m_schoolRowsHeld = false;
    m_leftTableView->reloadData();
    m_leftTableView->setContentOffset(0);
}

// Whether a school's name takes two lines, measured once for each school at a list width: every
// reload asks the height of every row, and a measure shapes the whole name again.
bool RecommendSchMajorViewController::isWideSchoolRow(int row, int listWidth)
{
    if (listWidth != m_wideNamesWidth) {
        m_wideNames.clear();
        m_wideNamesWidth = listWidth;
    }
    const std::shared_ptr<SchoolInfo> &school = leftDataList->at(row);
    // An entry whose school has gone is stale, even when a new school took its address.
    auto known = m_wideNames.constFind(school.get());
    if (known != m_wideNames.constEnd() && !known->first.expired())
        return known->second;
    const bool wide = RecommendCardCells::isWideSchoolName(*school, listWidth);
    m_wideNames.insert(school.get(), {school, wide});
    return wide;
}

bool RecommendSchMajorViewController::schoolRowsHeld() const
{
    return m_schoolRowsHeld;
}

int RecommendSchMajorViewController::numberOfRows(TableView *table, int)
{
    if (table == m_leftTableView)
        return leftDataList && !m_schoolRowsHeld ? int(leftDataList->size()) : 0;
    return rightDataList ? RecommendCellText::majorRowCount(int(rightDataList->size())) : 0;
}

qreal RecommendSchMajorViewController::heightForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    if (table == m_leftTableView) {
        if (!leftDataList || indexPath.row >= leftDataList->size())
            return 151;
        return isWideSchoolRow(indexPath.row, table->viewport()->width()) ? 171 : 151;
    }
    const int majors = rightDataList ? int(rightDataList->size()) : 0;
    if (RecommendCellText::isBannerSlot(majors, indexPath.row)) {
        if (hasPersonalityType())
            return 0.01;
        if (m_banner.isNull() || m_banner.width() == 0)
            return 5;
        return m_banner.height() * (table->viewport()->width() / qreal(m_banner.width())) + 5;
    }
    return 151;
}

qreal RecommendSchMajorViewController::heightForHeader(TableView *table, int)
{
    // Once a list has its rows, 8 points of the grey background lie above the first card and scroll
    // away with it.
    const bool answered = table == m_leftTableView ? leftDataList.has_value() && !m_schoolRowsHeld : rightDataList.has_value();
    return answered ? kListTopGap : 0;
}

TableViewCell *RecommendSchMajorViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    if (table == m_leftTableView)
        return configureSchoolCell(table, indexPath.row);
    const int majors = rightDataList ? int(rightDataList->size()) : 0;
    if (RecommendCellText::isBannerSlot(majors, indexPath.row) && !hasPersonalityType())
        return configureTestCell(table);
    return configureMajorCell(table, indexPath.row);
}

TableViewCell *RecommendSchMajorViewController::configureSchoolCell(TableView *table, int row)
{
    // Whether the name takes two lines was measured for the row's height: the card takes it from there.
    return RecommendCardCells::schoolCell(table, *leftDataList->at(row), isWideSchoolRow(row, table->viewport()->width()));
}

TableViewCell *RecommendSchMajorViewController::configureMajorCell(TableView *table, int row)
{
    const int majors = int(rightDataList->size());
    const MajorInfo &major = *rightDataList->at(RecommendCellText::majorIndexForRow(majors, row));
    // The collapsed banner slot is not a row a person can see.
    return RecommendCardCells::majorCell(table, major, hasPersonalityType() && RecommendCellText::isBannerSlot(majors, row));
}

TableViewCell *RecommendSchMajorViewController::configureTestCell(TableView *table)
{
    return RecommendCardCells::bannerCell(table, m_banner);
}
