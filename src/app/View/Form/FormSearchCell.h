#pragma once

#include <QString>

class MajorInfo;
class SchoolInfo;
class TableView;
class TableViewCell;

// The result rows of the keyword search pickers: 80 points high, on white. Names and the job width
// come from the server and go in as plain or escaped text.
class FormSearchCell
{
public:
    FormSearchCell() = delete;

    static constexpr qreal kRowHeight = 80;

    static TableViewCell *schoolCell(TableView *table, const SchoolInfo &school);
    static TableViewCell *majorCell(TableView *table, const MajorInfo &major);

    static QString schoolScoreMarkup(const SchoolInfo &school);
    static QString schoolRankText(const SchoolInfo &school);
    static QString majorDetailMarkup(const MajorInfo &major);
    // The salary as a whole number when it is 1 or more, else "-".
    static QString salaryBadgeText(qint64 salary);
};
