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

bool KeptTextLabel::paintsAsKeptText(const QLabel &label)
{
    // A style sheet that reaches the label may draw its text its own way.
    return !label.testAttribute(Qt::WA_StyleSheet) && label.textFormat() == Qt::PlainText && label.frameWidth() == 0
           && label.margin() == 0 && label.indent() <= 0 && label.isEnabled()
           && label.layoutDirection() == Qt::LeftToRight && label.pixmap().isNull() && !label.movie()
           && !label.text().contains(QLatin1Char('&')) && label.textInteractionFlags() == Qt::LinksAccessibleByMouse;
}

bool KeptTextLabel::drawsItself() const
{
    return !wordWrap() && paintsAsKeptText(*this);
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
