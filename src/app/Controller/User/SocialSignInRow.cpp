/*
 * Paints several pictures in one widget and makes each act as a button. addButton collects them,
 * then placeButtons gives each a frame in the parent's coordinates and stretches the widget over
 * them all; painting and hit testing subtract the widget's position to get back to its own
 * coordinates. Presses from the input helper and from screen readers both end in pressButton.
 */
#include "SocialSignInRow.h"

#include "ui/PaintedItemInput.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

#include <cmath>

SocialSignInRow::SocialSignInRow(QWidget *parent) : QWidget(parent)
{
    // The pointing hand only over a picture, as over the buttons they were.
    setMouseTracking(true);
    m_input = new PaintedItemInput(this, this, [this](int index) { pressButton(index); });
}

void SocialSignInRow::addButton(const QPixmap &picture, const QString &name, std::function<void()> press)
{
    // The frame and hit box start empty, so the pointer finds no button here until placeButtons
    // has run.
    m_buttons.append({picture, name, std::move(press), QRectF(), QRect()});
    setFocusPolicy(Qt::StrongFocus);
    m_input->reset(-1);
    paintedItemsChanged(this);
}

QSizeF SocialSignInRow::buttonSize(int index) const
{
    return index >= 0 && index < buttonCount() ? m_buttons.at(index).picture.deviceIndependentSize() : QSizeF();
}

void SocialSignInRow::placeButtons(const QList<QPointF> &origins)
{
    QRect covered;
    // The shorter list decides: a button without an origin keeps its earlier frame and is left out
    // of the covered area.
    for (int i = 0; i < buttonCount() && i < origins.size(); ++i) {
        Button &b = m_buttons[i];
        b.frame = QRectF(origins.at(i), b.picture.deviceIndependentSize());
        // The nearest whole point, a half point going to the one before: where a button moved by a
        // half point took its taps.
        const QPoint whole(int(std::ceil(b.frame.left() - 0.5)), int(std::ceil(b.frame.top() - 0.5)));
        // A left edge of 10.5 gives ceil(10.0) = 10, while 10.75 gives ceil(10.25) = 11.
        b.hit = QRect(whole, b.frame.size().toSize());
        // Both boxes are joined because the drawing can reach past the hit box: a 30-point picture
        // at 10.5 is hit over 10 to 40 but drawn up to 40.5, and would lose its edge without the
        // aligned box.
        covered |= b.hit | b.frame.toAlignedRect();
    }
    // Moves pos(), from which buttonRect counts, so it comes before the keyboard ring is placed.
    setGeometry(covered);
    update();
    m_input->placeKeyboardRing();
}

QRectF SocialSignInRow::buttonFrame(int index) const
{
    return index >= 0 && index < buttonCount() ? m_buttons.at(index).frame : QRectF();
}

QRect SocialSignInRow::buttonRect(int index) const
{
    return index >= 0 && index < buttonCount() ? m_buttons.at(index).hit.translated(-pos()) : QRect();
}

void SocialSignInRow::pressButton(int index)
{
    if (index < 0 || index >= buttonCount())
        return;
    // Copied: the press may close the screen and the row with it.
    const std::function<void()> press = m_buttons.at(index).press;
    if (press)
        press();
}

int SocialSignInRow::keyboardButton() const
{
    return m_input->focusItem();
}

QString SocialSignInRow::paintedItemName(int index) const
{
    return index >= 0 && index < buttonCount() ? m_buttons.at(index).name : QString();
}

QStringList SocialSignInRow::paintedItemActions(int) const
{
    return {QAccessibleActionInterface::pressAction()};
}

void SocialSignInRow::doPaintedItemAction(int index, const QString &action)
{
    if (action == QAccessibleActionInterface::pressAction())
        pressButton(index);
}

int SocialSignInRow::buttonAt(const QPoint &point) const
{
    // Where two hit boxes overlap, the button added first wins.
    for (int i = 0; i < buttonCount(); ++i)
        if (buttonRect(i).contains(point))
            return i;
    return -1;
}

bool SocialSignInRow::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = buttonAt(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(), m_buttons.at(index).name, this, buttonRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    // No more moves arrive once the pointer is outside, so the hand is taken off here.
    if (event->type() == QEvent::Leave)
        unsetCursor();
    return QWidget::event(event);
}

void SocialSignInRow::mouseMoveEvent(QMouseEvent *event)
{
    if (buttonAt(event->position().toPoint()) >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void SocialSignInRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPointF origin = pos();
    // Subtracting the whole-point origin keeps the half point: a frame at 10.5 in a row at 10 is
    // drawn at 0.5. The source box is in the pixmap's own pixels, so a 60-pixel picture at ratio 2
    // fills its 30 points.
    for (const Button &b : std::as_const(m_buttons))
        painter.drawPixmap(b.frame.translated(-origin), b.picture, QRectF(b.picture.rect()));
    const int keyboard = keyboardButton();
    if (hasFocus() && keyboard >= 0 && keyboard < buttonCount()) {
        // Around the picture's drawing, as the button drew it around itself.
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = buttonRect(keyboard);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
