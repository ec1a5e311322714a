#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

class QColor;
class QLabel;
class QPalette;
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// How the intent conditions read: the label of a condition row composed from the filter's stored
// list and the option tables, and the cells of the condition rows and of the option picker.
class TargetConditionLabels
{
public:
    // 工科、师范 for ["工科","师范",].
    static QString composeShowText(const QString &listString);
    // The names of the list's values in a pair table, joined by "、"; unknown values are left out.
    static QString composeShowTextWithDataArr(const QString &listString, const QVariantList &table);
    // The same names, each followed by "、".
    static QString composeLocation(const QString &listString, const QVariantList &table);
    // The hot cities of "loc_city", then the provinces of "loc_province", joined by "、".
    static QString composeShowLocation(const QVariantMap &filter, const QVariantList &areaList);

    // A list of condition rows on the screen's grey, without separators or frame, answered by the
    // screen; made without a parent, so that its parts take the palette once, before it is placed.
    static TableView *conditionTable(const QPalette &screen, TableViewDataSource *dataSource,
                                     TableViewDelegate *delegate);
    // A condition row: its icon, its label and a disclosure arrow.
    static TableViewCell *conditionCell(TableView *table, const QString &iconName, const QString &label);
    // A picker row: a heading (not focusable, not checkable) or an option, ticked or not.
    static TableViewCell *optionCell(TableView *table, const QVariant &option, int row, bool ticked);
    // A text colour that stays when the row takes the table's palette.
    static void setTextColor(QLabel *label, const QColor &color);
};
