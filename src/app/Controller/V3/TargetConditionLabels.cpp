/*
 * Turns the stored filter lists into readable text and sets up the table and cells that show them.
 * The text methods parse a list string with RecommendFilter and, where stored values differ from
 * shown names, look each one up through TargetOptionTables. The cell methods share one reuse
 * identifier, so a cell may arrive with settings from an earlier row and has to be set again.
 */
#include "TargetConditionLabels.h"

#include "Controller/V3/TargetOptionTables.h"
#include "Util/RecommendFilter.h"
#include "View/TargetTableViewCell.h"
#include "ui/Fonts.h"
#include "ui/TableView.h"

#include <QLabel>
#include <QPalette>

namespace {

const QColor kBlue(0, 175, 240);
const QColor kRowText(57, 57, 74);
const QColor kPickerText(102, 102, 118);
const QColor kHeadingText(198, 162, 174);
const QColor kBackground(246, 246, 246);
const QString kCellId = QStringLiteral("CellId");

// The static_cast holds because cells under this identifier are created here as
// TargetTableViewCell. When the table has none to reuse, a new one is made.
TargetTableViewCell *dequeue(TableView *table)
{
    auto *cell = static_cast<TargetTableViewCell *>(table->dequeueReusableCell(kCellId));
    return cell ? cell : new TargetTableViewCell(kCellId);
}

} // namespace

TableView *TargetConditionLabels::conditionTable(const QPalette &screen, TableViewDataSource *dataSource,
                                                 TableViewDelegate *delegate)
{
    // The table has no parent yet, so the caller must place it or delete it. It keeps plain
    // pointers to nothing of the palette: grey is a copy, and the screen's own palette stays as it
    // was.
    auto *table = new TableView;
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    QPalette grey = screen;
    grey.setColor(QPalette::Base, kBackground);
    table->setPalette(grey);
    table->viewport()->setAutoFillBackground(true);
    table->viewport()->setPalette(grey);
    table->setFrameShape(QFrame::NoFrame);
    table->setDelegate(delegate);
    table->setDataSource(dataSource);
    return table;
}

QString TargetConditionLabels::composeShowText(const QString &listString)
{
    return RecommendFilter::readListString(listString).join(QStringLiteral("、"));
}

// Keeps the order of the stored list, not of the table. With the level table, the values "211" and
// "normal" give "211、普通院校、". Headings are skipped so that a stored "no" cannot print one.
QString TargetConditionLabels::composeLocation(const QString &listString, const QVariantList &table)
{
    QString text;
    for (const QString &value : RecommendFilter::readListString(listString)) {
        for (const QVariant &option : table) {
            if (TargetOptionTables::isHeading(option) || TargetOptionTables::optionValue(option) != value)
                continue;
            text += TargetOptionTables::optionName(option) + QStringLiteral("、");
            // Stops at the first match, so a place listed both as a hot city and as a province is
            // named once, by its hot city entry.
            break;
        }
    }
    return text;
}

QString TargetConditionLabels::composeShowTextWithDataArr(const QString &listString, const QVariantList &table)
{
    QString text = composeLocation(listString, table);
    if (text.endsWith(QStringLiteral("、")))
        text.chop(1);
    return text;
}

QString TargetConditionLabels::composeShowLocation(const QVariantMap &filter, const QVariantList &areaList)
{
    // Each part ends in "、" when it is not empty, so the two join without a further separator and
    // only one last mark needs removing.
    QString text = composeLocation(filter.value(QStringLiteral("loc_city")).toString(), areaList) +
                   composeLocation(filter.value(QStringLiteral("loc_province")).toString(), areaList);
    if (text.endsWith(QStringLiteral("、")))
        text.chop(1);
    return text;
}

TableViewCell *TargetConditionLabels::conditionCell(TableView *table, const QString &iconName, const QString &label)
{
    TargetTableViewCell *cell = dequeue(table);
    cell->setAccessibleCheckable(false);
    cell->setIconName(iconName);
    cell->setRowText(label, Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 15), kRowText);
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
}

// Sets focus policy, checkability and accessory for headings and options alike, since a reused
// cell may have been the other kind. Row 0, the "any" option, gets the larger 18 point font.
TableViewCell *TargetConditionLabels::optionCell(TableView *table, const QVariant &option, int row, bool ticked)
{
    TargetTableViewCell *cell = dequeue(table);
    const QString name = TargetOptionTables::optionName(option);
    if (TargetOptionTables::isHeading(option)) {
        cell->setRowText(name, Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14), kHeadingText);
        cell->setFocusPolicy(Qt::NoFocus);
    } else {
        cell->setRowText(name, Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), row == 0 ? 18 : 16), kPickerText);
        cell->setFocusPolicy(Qt::TabFocus);
    }
    cell->setAccessibleCheckable(!TargetOptionTables::isHeading(option));
    cell->setAccessoryTintColor(kBlue);
    cell->setAccessoryType(ticked ? TableViewCell::AccessoryType::Checkmark : TableViewCell::AccessoryType::None);
    return cell;
}

void TargetConditionLabels::setTextColor(QLabel *label, const QColor &color)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    // Inside a list a label takes the viewport's Base background role and so would draw in the Text
    // colour: it names its own role, and the colour set above stays when the row is placed.
    label->setForegroundRole(QPalette::WindowText);
}
