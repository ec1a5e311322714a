#include "TintedBarButton.h"

#include <QPainter>
#include <QStyleOptionButton>

TintedBarButton::TintedBarButton(const QColor &color, int padding, QWidget *parent)
    : QPushButton(parent), m_color(color), m_padding(padding)
{
    setFlat(true);
}

QSize TintedBarButton::sizeHint() const
{
    // A push button's content (the icon at the style's icon size and 4 points apart from the title;
    // an empty title measures nothing but the icon), the padding at either side.
    ensurePolished();
    QStyleOptionButton option;
    initStyleOption(&option);
    int w = 0, h = 0;
    if (!icon().isNull()) {
        w += option.iconSize.width() + 4;
        h = qMax(h, option.iconSize.height());
    }
    const bool empty = text().isEmpty();
    const QSize words = fontMetrics().size(Qt::TextShowMnemonic, empty ? QStringLiteral("XXXX") : text());
    if (!empty || w == 0)
        w += words.width();
    if (!empty || h == 0)
        h = qMax(h, words.height());
    return QSize(w + 2 * m_padding, h);
}

void TintedBarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The icon scaled smoothly to the style's icon size.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = rect().adjusted(m_padding, 0, -m_padding, 0);
    option.palette.setColor(QPalette::ButtonText, m_color);
    style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, this);
}
