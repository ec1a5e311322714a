#include "ToolsButton.h"

#include "ui/ExactPlacement.h"
#include "ui/KeptTextLine.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

ToolsButton::ToolsButton(QWidget *parent)
    : QPushButton(parent)
{
    setFlat(true);
    // It paints its own square: no system ground under it.
    setAttribute(Qt::WA_NoSystemBackground);
}

void ToolsButton::setTitleColor(const QColor &color)
{
    m_titleColor = color;
}

void ToolsButton::setTitle(const QString &title, int state)
{
    Q_UNUSED(state)
    m_titles.append({title, font(), m_titleColor, std::make_shared<KeptTextLine>()});
    setAccessibleName(title);
    update();
}

QStringList ToolsButton::titles() const
{
    QStringList out;
    for (const Title &t : m_titles)
        out << t.text;
    return out;
}

QRect ToolsButton::titleRect() const
{
    return QRectF(0, m_itemSize * 0.8 - 10, m_itemSize, 20).toAlignedRect();
}

QFont ToolsButton::titleFont() const
{
    return m_titles.isEmpty() ? font() : m_titles.last().font;
}

int ToolsButton::titleShapings() const
{
    int shapings = 0;
    for (const Title &t : m_titles)
        shapings += t.line->shapings();
    return shapings;
}

void ToolsButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The white square at the frame it was placed at (ExactPlacement), which may fall between pixels;
    // the whole points around it outside the frame stay clear.
    painter.fillRect(ExactPlacement::drawnRect(this), Qt::white);
    // The image centred in the button's whole points, at its icon size.
    if (!icon().isNull()) {
        QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        if (mode == QIcon::Normal && hasFocus())
            mode = QIcon::Active;
        const QPixmap pixmap = icon().pixmap(iconSize(), painter.device()->devicePixelRatio(), mode,
                                             isChecked() ? QIcon::On : QIcon::Off);
        const int w = int(pixmap.width() / pixmap.devicePixelRatio());
        const int h = int(pixmap.height() / pixmap.devicePixelRatio());
        painter.drawPixmap(QRect((width() - w) / 2, (height() - h) / 2, w, h), pixmap);
    }
    const QRect box = titleRect();
    for (const Title &t : std::as_const(m_titles)) {
        painter.setFont(t.font);
        painter.setPen(t.color);
        t.line->draw(painter, box, Qt::AlignCenter | Qt::TextForceLeftToRight, t.text);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
