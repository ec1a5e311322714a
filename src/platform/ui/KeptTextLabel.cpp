#include "KeptTextLabel.h"

#include <QPainter>
#include <QStyle>

KeptTextLabel::KeptTextLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

int KeptTextLabel::shapings() const
{
    return m_line.shapings();
}

bool KeptTextLabel::drawsItself() const
{
    // A style sheet that reaches the label may draw its text its own way.
    return !testAttribute(Qt::WA_StyleSheet) && textFormat() == Qt::PlainText && !wordWrap() && frameWidth() == 0 &&
           margin() == 0 && indent() <= 0 &&
           isEnabled() && layoutDirection() == Qt::LeftToRight && pixmap().isNull() && !movie() &&
           !text().contains(QLatin1Char('&')) && textInteractionFlags() == Qt::LinksAccessibleByMouse;
}

void KeptTextLabel::paintEvent(QPaintEvent *event)
{
    if (!drawsItself()) {
        QLabel::paintEvent(event);
        return;
    }
    if (text().isEmpty())
        return;
    // As QLabel paints a line of plain text: in its contents rectangle, in its palette's colour of
    // its foreground role, at its alignment, left to right.
    QPainter painter(this);
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    const int flags = int(QStyle::visualAlignment(Qt::LeftToRight, alignment())) | Qt::TextForceLeftToRight;
    m_line.draw(painter, contentsRect(), flags, text());
}
