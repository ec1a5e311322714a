/*
 * Draws radio buttons as a state picture with a title beside it, and lays lists of them out in two
 * columns. The painting is a static function on QAbstractButton, so other button kinds can share
 * it. Layout places buttons through ExactPlacement and painting reads the same exact frame back,
 * which keeps fractional positions intact.
 */
#include "SelectRadioButton.h"

#include "ui/ExactPlacement.h"

#include "ui/Images.h"

#include <QPainter>

#include <cmath>

void SelectRadioButton::paintImageButton(QAbstractButton *button, const QPixmap &image, qreal inset)
{
    QPainter painter(button);
    painter.setRenderHint(QPainter::Antialiasing);
    // The columns start on half points (the screen's centre): drawn where the button was placed.
    const QRectF frame = ExactPlacement::drawnRect(button);
    // Without a picture a 16 by 16 space is still kept, so the title does not slide to the left
    // edge.
    const QSizeF size = image.isNull() ? QSizeF(16, 16) : image.deviceIndependentSize();
    const QRectF imageRect(QPointF(frame.left(), frame.top() + (frame.height() - size.height()) / 2), size);
    if (!image.isNull())
        painter.drawPixmap(imageRect, image, QRectF(image.rect()));
    if (!button->text().isEmpty()) {
        painter.setFont(button->font());
        painter.setPen(button->palette().color(QPalette::ButtonText));
        const QRectF textRect(imageRect.right() + inset, frame.top(), frame.right() - imageRect.right() - inset,
                              frame.height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, button->text());
    }
    if (button->hasFocus()) {
        painter.setPen(QPen(QColor(0, 170, 240), 1, Qt::DotLine));
        painter.drawRect(QRectF(button->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

SelectRadioButton::SelectRadioButton(const QString &normalImage, const QString &selectedImage, QWidget *parent)
    : QRadioButton(parent), m_normal(Images::named(normalImage)), m_selected(Images::named(selectedImage))
{
    // One chosen among the list's radio buttons; a tap on the chosen one keeps it.
    setAutoExclusive(true);
    setFocusPolicy(Qt::StrongFocus);
}

void SelectRadioButton::paintEvent(QPaintEvent *)
{
    paintImageButton(this, isChecked() ? m_selected : m_normal, titleInset);
}

bool SelectRadioButton::hitButton(const QPoint &pos) const
{
    // QRadioButton by itself takes presses only on the area its style gives to indicator and
    // label; this makes the full rectangle count.
    return rect().contains(pos);
}


qreal SelectRadioButton::layOutTwoColumns(const QList<SelectRadioButton *> &buttons, qreal width, qreal side, qreal rowHeight,
                                          qreal offset)
{
    const qreal centre = width / 2.0;
    qreal lastBottom = offset;
    for (int i = 0; i < buttons.size(); ++i) {
        const int row = i / 2;
        // Rounding down comes before the offset, so an offset on a half point survives. With rows
        // 15 high and no offset the tops are 17, 50 and 82.
        const qreal top = offset + std::floor(17.5 * (row + 1) + rowHeight * row);
        // At width 375 and side 20 the centre is 187.5: the left column runs from 20 to 167.5, the
        // right one from 207.5 to 355.
        const qreal left = i % 2 == 0 ? side : centre + 20;
        const qreal right = i % 2 == 0 ? centre - 20 : width - side;
        ExactPlacement::place(buttons.at(i), QRectF(left, top, qMax(0.0, right - left), rowHeight));
        lastBottom = top + rowHeight;
    }
    return lastBottom;
}
