#include "SignInGround.h"

#include <QEvent>
#include <QPainter>

void SignInGround::setCaption(const QString &text, const QFont &font, const QColor &color)
{
    // Laid out once here, for its size and for every paint.
    m_captionFont = font;
    m_caption = AttributedString(text, font.resolve(this->font()), color);
    update(m_captionFrame.toAlignedRect());
    paintedItemsChanged(this);
}

QString SignInGround::captionText() const
{
    return m_caption ? m_caption->string() : QString();
}

QFont SignInGround::captionFont() const
{
    return m_caption ? m_caption->baseFont() : font();
}

QColor SignInGround::captionColor() const
{
    return m_caption ? m_caption->baseColor() : QColor();
}

QSizeF SignInGround::captionSize() const
{
    return m_caption ? m_caption->sizeForWidth(0, 1) : QSizeF();
}

void SignInGround::setCaptionFrame(const QRectF &frame)
{
    if (frame == m_captionFrame)
        return;
    update(m_captionFrame.toAlignedRect());
    m_captionFrame = frame;
    update(m_captionFrame.toAlignedRect());
}

int SignInGround::paintedItemWidgetsBefore(int) const
{
    int before = 0;
    for (const QObject *child : children()) {
        if (child == m_captionBefore)
            return before;
        if (child->isWidgetType() && !static_cast<const QWidget *>(child)->isWindow())
            ++before;
    }
    return before;
}

void SignInGround::changeEvent(QEvent *event)
{
    // The caption's font is filled in from the view's, as a label's from its parent's.
    if (event->type() == QEvent::FontChange && m_caption)
        setCaption(m_caption->string(), m_captionFont, m_caption->baseColor());
    PaintedGroundView::changeEvent(event);
}

void SignInGround::paintEvent(QPaintEvent *event)
{
    PaintedGroundView::paintEvent(event);
    if (!m_caption)
        return;
    // As the placed label drew it: one line centred in its box.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    m_caption->draw(&p, m_captionFrame, Qt::AlignCenter, 1);
}
