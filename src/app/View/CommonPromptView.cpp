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
    p.drawText(textRect(size), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, promptText);
}
