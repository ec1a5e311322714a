/*
 * Lays out one text and an optional accessory by hand. Placement uses the cell's size at the
 * moment of the call, so the cell should have its size before the text is set.
 */
#include "JSTableViewCell.h"

#include "StringSize.h"

#include "ui/Fonts.h"

#include <QLabel>

#include <cmath>

JSTableViewCell::JSTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    m_cellTextLabel = new QLabel(this);
    m_cellTextLabel->setTextFormat(Qt::PlainText);
    m_cellTextLabel->setAlignment(Qt::AlignCenter);
    m_cellTextLabel->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 14));
}

QLabel *JSTableViewCell::cellTextLabel() const
{
    return m_cellTextLabel;
}

QWidget *JSTableViewCell::cellAccessoryView() const
{
    return m_cellAccessoryView;
}

// Position is rounded and width rounded up: in a cell 320 wide, a text of 100.4 gets x 110 and
// width 101. The accessory follows, as it hangs on the label's right edge.
void JSTableViewCell::setCellText(const QString &text, const QString &align)
{
    m_cellTextLabel->setText(text);
    setAccessibleName(text);
    const qreal w = StringSize::textSizeWithFont(text, Fonts::systemFont(14), QSizeF(0, 0)).width();
    const qreal x = align == QLatin1String("left") ? 20 : (width() - w) / 2;
    m_cellTextLabel->setGeometry(int(std::lround(x)), 0, int(std::ceil(w)), height());
    placeAccessory();
}

void JSTableViewCell::setCellAccessoryView(QWidget *view)
{
    // Setting the same view again must not delete it. Passing null just removes the current
    // accessory.
    if (m_cellAccessoryView && m_cellAccessoryView != view) {
        m_cellAccessoryView->hide();
        m_cellAccessoryView->deleteLater();
    }
    m_cellAccessoryView = view;
    if (view) {
        view->setParent(this);
        placeAccessory();
        view->show();
    }
}

// A label at x 20 and 57 wide puts the accessory at 87; in a row 44 high its top is 16.
void JSTableViewCell::placeAccessory()
{
    if (!m_cellAccessoryView)
        return;
    const QRect label = m_cellTextLabel->geometry();
    m_cellAccessoryView->setGeometry(label.x() + label.width() + 10, (height() - 12) / 2, 16, 12);
}
