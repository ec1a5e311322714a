#include "AddInfoView.h"

#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr qreal kIconSide = 24;
constexpr qreal kCaptionGap = 4.5;
constexpr qreal kCaptionWidth = 100;
constexpr qreal kCaptionHeight = 12.5;
} // namespace

AddInfoView::AddInfoView(const QRect &frame, QWidget *parent)
    : BaseCustomView(frame, parent)
{
    // The white is painted in the exact frame: around a half-point frame the parent shows.
    setAutoFillBackground(false);
}

void AddInfoView::setFrame(const QRectF &frame)
{
    ExactPlacement::place(this, frame);
    layoutParts();
}

QFont AddInfoView::captionFont()
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12);
}

void AddInfoView::loadSubviews()
{
    // The icon's top is fixed by the parent's height when the placeholder is built (41: icon 24,
    // gap 4.5, caption 12.5); it stays centred across the view's width.
    const qreal h = parentHeight > 0 ? parentHeight : parentWidget() ? parentWidget()->height() : height();
    m_top = (h - startY - (kIconSide + kCaptionGap + kCaptionHeight)) / 2;
    m_loaded = true;
    layoutParts();
    // Named by its caption, unless its owner named it already (by the place it fills).
    if (accessibleName().isEmpty())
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
    const QRectF drawn = ExactPlacement::drawnRect(this);
    // A quarter point (a slot 152.5 high centres the icon 55.75 down) has no device pixel at ratio
    // 2: the icon takes the nearest one, so it stays sharp.
    const qreal top = std::round((drawn.top() + m_top) * 2) / 2;
    m_iconRect = QRectF(drawn.left() + (drawn.width() - kIconSide) / 2, top, kIconSide, kIconSide);
    m_captionRect = QRectF(drawn.left() + (drawn.width() - kCaptionWidth) / 2, m_iconRect.bottom() + kCaptionGap, kCaptionWidth, kCaptionHeight);
    update();
}

void AddInfoView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(ExactPlacement::drawnRect(this), Qt::white);
    if (!m_loaded)
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(m_iconRect, Images::named(iconName()), QRectF());
    p.setFont(captionFont());
    p.setPen(QColor(158, 158, 174));
    // The caption's box is 12.5 high: its line may reach past it, as a label's text does.
    m_caption.draw(p, m_captionRect.adjusted(0, -4, 0, 4), Qt::AlignCenter | Qt::TextSingleLine, title);
}
