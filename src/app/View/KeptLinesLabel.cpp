#include "KeptLinesLabel.h"

#include "ui/KeptTextLabel.h"

#include <QPainter>
#include <QStyle>

KeptLinesLabel::KeptLinesLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
}

bool KeptLinesLabel::drawsItself() const
{
    return KeptTextLabel::paintsAsKeptText(*this);
}

void KeptLinesLabel::paintEvent(QPaintEvent *event)
{
    if (!drawsItself()) {
        QLabel::paintEvent(event);
        return;
    }
    if (text().isEmpty())
        return;
    // As QLabel paints plain text: in its contents rectangle, in its palette's colour of its
    // foreground role, at its alignment, tabs expanded, wrapped when it wraps.
    QPainter painter(this);
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    const int flags = int(QStyle::visualAlignment(Qt::LeftToRight, alignment())) | Qt::TextExpandTabs
                      | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    m_lines.draw(&painter, contentsRect(), flags, text());
}
