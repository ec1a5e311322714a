/*
 * Plays both partners of a JSDropDownMenu, answering its questions from plain column data and
 * recording its calls for a test to check. A test fills columns, or takes finderColumns, before
 * the menu starts asking. Questions about right-table rows, selections and confirmations share one
 * log, so their relative order can be checked, while heard and confirmed keep the details.
 */
#pragma once

#include "View/JSDropDownMenu.h"
#include "View/JSDropDownMenuDataSource.h"
#include "View/JSDropDownMenuDelegate.h"
#include "foundation/Strings.h"
#include "ui/CollectionView.h"
#include "ui/TableView.h"

#include <QStringList>

#include <map>
#include <string>
#include <vector>

// A host screen scripted for the filter menu: its columns are described by data, and it records in
// order what it is asked and told, with a snapshot of the menu at each delegate call.
class ScriptedMenuHost : public JSDropDownMenuDataSource, public JSDropDownMenuDelegate
{
public:
    struct ColumnSpec
    {
        QString title;
        QStringList left;               // rows of the left table (or grid items)
        // right[i] belongs to left[i]; a left row beyond its end has no right rows.
        std::vector<QStringList> right; // values per left row; empty: no right table
        double ratio = 1.0;
        bool grid = false;
        std::optional<qint64> currentLeft;
    };

    // Taken inside the delegate call, because the menu may have moved on by the time the test
    // looks.
    struct Heard
    {
        JSIndexPath path;
        QString titleThen;          // the column's title when the delegate heard of it
        bool isShowThen = false;
        int rightRowsThen = -1;     // rows the right table held then
        QList<qint64> choicesThen;  // the compound filter's choices then
    };

    std::vector<ColumnSpec> columns;
    // When false, the column count is answered with nullopt although columns stays filled.
    bool answerColumnCount = true;
    // This flag and the next only change what the respondsTo methods answer; a call that arrives
    // all the same is still recorded.
    bool implementsSelect = true;
    bool implementsConfirm = true;
    std::vector<std::string> log; // "select ...", "confirm ...", "rows c lr leftRow"
    std::vector<Heard> heard;
    std::vector<QList<qint64>> confirmed;

    // Only right-table questions are logged. With finderColumns, column 1, side 1, left row 0
    // answers 4 and logs "rows 1 1 0". A column or left row out of range counts 0 rows.
    qint64 menuNumberOfRowsInColumn(JSDropDownMenu *, qint64 column, qint64 leftOrRight, qint64 leftRow) override
    {
        if (column < 0 || column >= qint64(columns.size()))
            return 0;
        const ColumnSpec &c = columns[size_t(column)];
        if (leftOrRight == 1) {
            // Logged before the left row is checked, so a question about a row that does not exist
            // shows up too.
            log.push_back("rows " + std::to_string(column) + " 1 " + std::to_string(leftRow));
            if (leftRow < 0 || leftRow >= qint64(c.right.size()))
                return 0;
            return c.right[size_t(leftRow)].size();
        }
        return c.left.size();
    }

    // p.row indexes the right list of p.leftRow when leftOrRight is 1, otherwise the left list. In
    // finderColumns, column 1, side 1, left row 2, row 1 is "临床医学类". An index out of range gives
    // an empty title.
    QString menuTitleForRowAtIndexPath(JSDropDownMenu *, const JSIndexPath &p) override
    {
        if (p.column < 0 || p.column >= qint64(columns.size()))
            return {};
        const ColumnSpec &c = columns[size_t(p.column)];
        if (p.leftOrRight == 1) {
            if (p.leftRow < 0 || p.leftRow >= qint64(c.right.size()) || p.row < 0
                || p.row >= c.right[size_t(p.leftRow)].size())
                return {};
            return c.right[size_t(p.leftRow)].at(p.row);
        }
        return p.row >= 0 && p.row < c.left.size() ? c.left.at(p.row) : QString();
    }

    QString menuTitleForColumn(JSDropDownMenu *, qint64 column) override
    {
        return column >= 0 && column < qint64(columns.size()) ? columns[size_t(column)].title : QString();
    }
    // Unlike the row and title answers, at() throws for an unknown column, so a wrong column here
    // ends the test loudly.
    double widthRatioOfLeftColumn(qint64 column) override { return columns.at(size_t(column)).ratio; }
    bool haveRightTableViewInColumn(qint64 column) override { return !columns.at(size_t(column)).right.empty(); }
    std::optional<qint64> currentLeftSelectedRow(qint64 column) override
    {
        return columns.at(size_t(column)).currentLeft;
    }
    std::optional<qint64> numberOfColumnsInMenu(JSDropDownMenu *) override
    {
        if (!answerColumnCount)
            return std::nullopt;
        return qint64(columns.size());
    }
    std::optional<bool> displayByCollectionViewInColumn(qint64 column) override
    {
        return columns.at(size_t(column)).grid;
    }

    void menuDidSelectRowAtIndexPath(JSDropDownMenu *menu, const JSIndexPath &p) override
    {
        // The order is column, side, left row, row: "select 1 1 0 2" is the third value under the
        // first left row of column 1.
        log.push_back("select " + std::to_string(p.column) + " " + std::to_string(p.leftOrRight) + " "
                      + std::to_string(p.leftRow) + " " + std::to_string(p.row));
        // The right table is read for every column, grids included, so the menu must have created
        // it before it reports a selection.
        heard.push_back(Heard{p, menu->columnTitle(p.column), menu->isShow(), menu->rightTableView()->numberOfRows(0),
                              menu->selectedIndexes()});
    }
    void menuDidConfirmFilter(JSDropDownMenu *, const QList<qint64> &choices) override
    {
        log.push_back("confirm");
        // One list per confirmation, so the n-th list belongs to the n-th "confirm" in the log.
        confirmed.push_back(choices);
    }
    bool respondsToDidSelectRowAtIndexPath() const override { return implementsSelect; }
    bool respondsToDidConfirmFilter() const override { return implementsConfirm; }

    // The school finder's shape: a one-table column, a two-table column, a grid and a compound
    // filter of five categories.
    static std::vector<ColumnSpec> finderColumns()
    {
        const QString any = Strings::localized(QStringLiteral("any"));
        ColumnSpec province{QStringLiteral("省份"), {any, "北京", "上海", "江苏", "浙江", "广东", "四川"}, {}, 1.0, false, {}};
        ColumnSpec subject{QStringLiteral("学科"),
                           {"工学", "理学", "医学"},
                           {{any, "计算机类", "电子信息类", "机械类"}, {any, "数学类", "物理学类"}, {any, "临床医学类"}},
                           0.3,
                           false,
                           qint64(0)};
        ColumnSpec level{QStringLiteral("层次"), {any, "985", "211", "双一流"}, {}, 1.0, true, {}};
        // Five left rows pair with five right lists by position, so a category added to one needs
        // its partner in the other. The last list opens with its own default instead of the shared
        // "any" entry.
        ColumnSpec filter{QStringLiteral("更多"),
                          {"办学性质", "院校类型", "学历层次", "招生类型", "排序"},
                          {{any, "公办", "民办"},
                           {any, "综合", "理工", "师范"},
                           {any, "本科", "专科"},
                           {any, "普通类", "中外合作"},
                           {"默认", "排名"}},
                          0.3,
                          false,
                          qint64(0)};
        return {province, subject, level, filter};
    }
};
