/*
 * Paints the whole button itself instead of leaving it to the style: the patch, then the caption
 * if there is one, then the focus frame. Pressed, hovered and disabled states therefore look the
 * same.
 */
#include "FilledButton.h"

#include "ListItem.h"

#include "ui/ExactPlacement.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

FilledButton::FilledButton(const QColor &colour, qreal cornerRadius, QWidget *parent)
    : QPushButton(parent), m_colour(colour), m_cornerRadius(cornerRadius)
{
    setFlat(true);
}

void FilledButton::setBadgeCaption(const QString &text, const QFont &font, const QColor &colour, int badgeSide)
{
    m_caption = text;
    m_captionFont = font;
    m_captionColour = colour;
    m_badgeSide = badgeSide;
    update();
}

void FilledButton::paintEvent(QPaintEvent *)
{
    const QRectF r = ExactPlacement::drawnRect(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_colour);
    p.drawRoundedRect(r, m_cornerRadius, m_cornerRadius);
    if (!m_caption.isEmpty()) {
        // In the whole points of the patch, as a label laid over it drew, with a label's plain painter.
        p.setRenderHint(QPainter::Antialiasing, false);
        // resolve() takes what the caption font leaves unset from the button's own font.
        ListItem::drawBadgeCaption(p, r.toRect(), m_caption, m_captionFont.resolve(font()), m_captionColour, m_badgeSide);
    }
    // The base paintEvent() is not called, so the focus frame has to be drawn here; it follows the
    // widget's whole rect, not the patch.
    if (hasFocus()) { // where the keyboard is
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
