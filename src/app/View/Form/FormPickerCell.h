#pragma once

#include <QString>

class MajorInfo;
class QWidget;
class SchoolInfo;
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// The rows of the pickers that fill a form slot: the entry row to the collected items, and the
// school and major cards (white, rounded, on the screen's grey), with the texts they show. Every text
// from the server goes in as plain text; the one markup line is built from numbers and our own texts.
class FormPickerCell
{
public:
    FormPickerCell() = delete;

    // Gives a screen's view or a list the pickers' grey background (without touching its children).
    static void setGreyBackground(QWidget *widget);
    // Fills a picker screen's view with one grey list without separators (its top `topMargin` points
    // down), answered by the screen.
    static TableView *addGreyList(QWidget *view, bool grouped, int topMargin, TableViewDataSource *dataSource,
                                  TableViewDelegate *delegate);

    // Row heights in points, scaled with the screen width.
    static qreal entryRowHeight();
    static qreal schoolRowHeight();
    static qreal majorRowHeight();

    // "form_select_collect" with the grey arrow at the right.
    static TableViewCell *entryCell(TableView *table);
    // A school card. The collected-school list marks its first rows whatever the server says and
    // lets the name run without a width limit.
    struct SchoolStyle
    {
        bool forceBadge = false;
        bool unboundedName = false;
    };
    static TableViewCell *schoolCell(TableView *table, const SchoolInfo &school, SchoolStyle style);
    static TableViewCell *majorCell(TableView *table, const MajorInfo &major);

    // School card texts.
    static qreal schoolNameFontSize(const QString &name); // 18s below 13 characters, else 15s
    static QString admissionMarkup(const SchoolInfo &school);
    static QString rankingText(qint64 schRankIndex);
    static QString salaryText(double salaryRatio);

    // Major card texts.
    static QString majorSalaryText(qint64 salary);
    static QString peopleCountText(qint64 peopleCnt);
    static QString averageYearText(qint64 avgScore, qint64 avgYear);
    static QString averageScoreText(qint64 avgScore);
    static QString averageText(qint64 avgScore, qint64 avgYear);
};
