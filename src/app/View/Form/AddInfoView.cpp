#include "AddInfoView.h"

#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QPainter>

namespace {
constexpr qreal kIconSide = 24;
constexpr qreal kCaptionGap = 4.5;
constexpr qreal kCaptionWidth = 100;
constexpr qreal kCaptionHeight = 12.5;
} // namespace

AddInfoView::AddInfoView(const QRect &frame, QWidget *parent)
    : BaseCustomView(frame, parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

QFont AddInfoView::captionFont()
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12);
}

void AddInfoView::loadSubviews()
{
    // The icon's top is fixed by the parent's height when the placeholder is built (41: icon 24,
    // gap 4.5, caption 12.5); it stays centred across the view's width.
    const qreal h = parentWidget() ? parentWidget()->height() : height();
    m_top = (h - startY - (kIconSide + kCaptionGap + kCaptionHeight)) / 2;
    m_loaded = true;
    layoutParts();
    setAccessibleName(title);
}

void AddInfoView::resizeEvent(QResizeEvent *event)
{
    BaseCustomView::resizeEvent(event);
    layoutParts();
}

void AddInfoView::layoutParts()
{
    if (!m_loaded)
        return;
    const qreal w = width();
    m_iconRect = QRectF((w - kIconSide) / 2, m_top, kIconSide, kIconSide);
    m_captionRect = QRectF((w - kCaptionWidth) / 2, m_iconRect.bottom() + kCaptionGap, kCaptionWidth, kCaptionHeight);
    update();
}

void AddInfoView::paintEvent(QPaintEvent *)
{
    if (!m_loaded)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(m_iconRect, Images::named(iconName()), QRectF());
    p.setFont(captionFont());
    p.setPen(QColor(158, 158, 174));
    // The caption's box is 12.5 high: its line may reach past it, as a label's text does.
    p.drawText(m_captionRect.adjusted(0, -4, 0, 4), Qt::AlignCenter | Qt::TextSingleLine, title);
}
