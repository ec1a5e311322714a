#include "CommonPromptView.h"

#include "ui/Fonts.h"
#include "ui/Screen.h"

#include <QAccessible>
#include <QPainter>

CommonPromptView::CommonPromptView(QWidget *parent)
    : BaseCustomView(parent)
{
}

QPointF CommonPromptView::imageOrigin(const QSizeF &imageSize)
{
    return QPointF(Screen::width() / 3.0 - imageSize.width(), Screen::height() / 2.0 - imageSize.height());
}

QRectF CommonPromptView::textRect(const QSizeF &imageSize)
{
    const QPointF at = imageOrigin(imageSize);
    return QRectF(1.5 * at.x() + imageSize.width(), at.y() + 30,
                  Screen::width() - 3 * at.x() - imageSize.width(), 50);
}

void CommonPromptView::paintEvent(QPaintEvent *)
{
    // It paints its own text: screen readers hear it through the accessible name.
    if (accessibleName() != promptText)
        setAccessibleName(promptText);
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QSizeF size = promptImage.deviceIndependentSize();
    if (!promptImage.isNull())
        p.drawPixmap(imageOrigin(size), promptImage);
    p.setFont(Fonts::systemFont(15));
    p.setPen(QColor(128, 128, 128));
    const QRectF box = textRect(size);
    // Wrapped in its box; a text that fits is the one line drawText would wrap it to, drawn from the
    // line kept for it rather than laid out again at every paint.
    const bool plainLine = !promptText.contains(QLatin1Char('\n')) && !promptText.contains(QLatin1Char('\t'))
                           && !promptText.contains(QChar::LineSeparator);
    if (plainLine && m_line.naturalWidth(p, promptText) <= box.width())
        m_line.draw(p, box, Qt::AlignLeft | Qt::AlignTop, promptText);
    else
        p.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, promptText);
}
