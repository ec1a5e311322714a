#pragma once

#include <QFont>
#include <QPixmap>
#include <QSizeF>
#include <QString>

class MajorInfo;
class SchoolInfo;
class TableView;
class TableViewCell;

// The white cards of the recommended lists: a school with its chance badge, score line, ranking,
// salary and matching majors; a major with its salary, career tag and matching schools; and the
// personality test banner that stands in one slot of the major list.
class RecommendCardCells
{
public:
    // `wideName`: the school's name takes two lines (isWideSchoolName at the list's width), as the list
    // measured it for the row's height.
    static TableViewCell *schoolCell(TableView *table, const SchoolInfo &school, bool wideName);
    // A collapsed major row (the banner slot when the banner is not shown) has no accessible name.
    static TableViewCell *majorCell(TableView *table, const MajorInfo &major, bool collapsed);
    static TableViewCell *bannerCell(TableView *table, const QPixmap &image);
    // A school name too wide for one line makes its card taller.
    static bool isWideSchoolName(const SchoolInfo &school, qreal listWidth);

    // How a plain-text label lays out its text when a card paints it: its alignment and direction.
    static constexpr int kLabelFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextForceLeftToRight;
    // The natural size a plain-text label in that font gives its text on one line.
    static QSizeF labelTextSize(const QFont &font, const QString &text);
};
