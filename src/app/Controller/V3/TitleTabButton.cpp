#include "TitleTabButton.h"

#include <QPainter>

namespace {
const QColor kFocusRing(0, 175, 240);
constexpr int kRingWidth = 2;
} // namespace

TitleTabButton::TitleTabButton(const QString &title, const QColor &textColor, QWidget *parent)
    : QPushButton(title, parent)
    , m_textColor(textColor)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void TitleTabButton::setTextColor(const QColor &color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    update();
}

void TitleTabButton::setShowsFocusRing(bool shows)
{
    m_focusRing = shows;
    update();
}

void TitleTabButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    const bool ring = m_focusRing && hasFocus();
    if (ring)
        p.fillRect(r, kFocusRing);
    // The title is centred in the whole button, as a label laid out in it with no padding would be; the
    // ring lies evenly round it, so the title stays where it is with or without the focus.
    const QRect inside = ring ? r.adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth) : r;
    p.fillRect(inside, Qt::white);
    p.setFont(font());
    p.setPen(m_textColor);
    m_title.draw(p, inside, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
