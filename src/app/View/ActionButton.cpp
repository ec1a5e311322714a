#include "ActionButton.h"

#include "ui/ExactPlacement.h"
#include "ui/ViewRepaint.h"
#include "HairlineBorder.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

const QColor ActionButton::kEnabledColor(0, 175, 240);
const QColor ActionButton::kDisabledColor(238, 238, 238);

ActionButton::ActionButton(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ActionButton::setEnabled(bool enabled)
{
    QPushButton::setEnabled(enabled);
    setBackgroundColor(enabled ? kEnabledColor : kDisabledColor);
}

QColor ActionButton::backgroundColor() const
{
    return m_background;
}

void ActionButton::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

QColor ActionButton::titleColor() const
{
    return m_titleColor;
}

void ActionButton::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    update();
}

qreal ActionButton::cornerRadius() const
{
    return m_cornerRadius;
}

void ActionButton::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void ActionButton::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void ActionButton::setFocusColor(const QColor &color)
{
    m_focusColor = color;
    update();
}

void ActionButton::setFocusEdgeWidth(qreal width)
{
    m_focusEdgeWidth = width;
    update();
}

void ActionButton::setContentAlignment(Qt::Alignment alignment)
{
    m_contentAlignment = alignment;
    update();
}

void ActionButton::changeEvent(QEvent *event)
{
    // Enabling through the base class (a container disabling its children) keeps the look in step.
    // A background of its own (a white button) is kept.
    if (event->type() == QEvent::EnabledChange && (m_background == kEnabledColor || m_background == kDisabledColor))
        m_background = isEnabled() ? kEnabledColor : kDisabledColor;
    QPushButton::changeEvent(event);
}

void ActionButton::mousePressEvent(QMouseEvent *event)
{
    ViewRepaint::pressWithoutRepaintAtOnce(this, ViewRepaint::HeldFace::Changes,
                                           [this, event] { QPushButton::mousePressEvent(event); });
}

void ActionButton::mouseReleaseEvent(QMouseEvent *event)
{
    ViewRepaint::pressWithoutRepaintAtOnce(this, ViewRepaint::HeldFace::Changes,
                                           [this, event] { QPushButton::mouseReleaseEvent(event); });
}

void ActionButton::drawTitle(QPainter &painter, const QRectF &rect, int flags)
{
    m_title.draw(painter, rect, flags, text());
}

qreal ActionButton::titleWidth(QPainter &painter)
{
    return m_title.naturalWidth(painter, text());
}

void ActionButton::paintEvent(QPaintEvent *)
{
    // Its exact frame when placed on half points (ExactPlacement), else its rectangle.
    const QRectF r = ExactPlacement::drawnRect(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(r, m_cornerRadius, m_cornerRadius);
    p.fillPath(clip, isDown() ? m_background.darker(110) : m_background);
    const bool focusShown = m_focusColor.isValid() && hasFocus();
    // Only an edge needs the face's clip: the title and icon lie well inside it, and a clip to a
    // rounded path costs a mask of the whole face at every paint.
    if ((focusShown && m_focusEdgeWidth > 0) || m_borderColor.isValid())
        p.setClipPath(clip);
    if (focusShown && m_focusEdgeWidth > 0) {
        QPainterPath inner;
        const qreal w = m_focusEdgeWidth;
        inner.addRoundedRect(r.adjusted(w, w, -w, -w), std::max<qreal>(0, m_cornerRadius - w), std::max<qreal>(0, m_cornerRadius - w));
        p.fillPath(clip.subtracted(inner), m_focusColor);
    } else if (m_borderColor.isValid()) {
        HairlineBorder::paint(p, r, focusShown ? m_focusColor : m_borderColor, m_cornerRadius);
    }
    p.setFont(font());
    p.setPen(focusShown ? m_focusColor : m_titleColor);
    // The title (and icon) in what the contents margins leave of the face.
    const QMarginsF margins(contentsMargins());
    const QRectF content = r.marginsRemoved(margins);
    const bool fromLeft = m_contentAlignment & Qt::AlignLeft;
    if (icon().isNull()) {
        drawTitle(p, content, (fromLeft ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
        return;
    }
    // An icon and the title centred together, the icon before the title (after it right to left),
    // 4 apart; its picture follows the state: pressed or with the keyboard, checked, disabled.
    const QSizeF iconSize(this->iconSize());
    const qreal gap = text().isEmpty() ? 0 : 4;
    const qreal textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
    const qreal left = fromLeft ? content.left() : content.left() + (content.width() - iconSize.width() - gap - textWidth) / 2;
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const qreal iconLeft = rightToLeft ? left + textWidth + gap : left;
    const QRectF iconRect(QPointF(iconLeft, content.top() + (content.height() - iconSize.height()) / 2), iconSize);
    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : (isDown() || hasFocus()) ? QIcon::Active : QIcon::Normal;
    const QPixmap picture = icon().pixmap(this->iconSize(), std::max<qreal>(2.0, devicePixelRatioF()), mode,
                                          isChecked() ? QIcon::On : QIcon::Off);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(iconRect, picture, QRectF(picture.rect()));
    const QRectF textRect(rightToLeft ? left : iconRect.right() + gap, content.top(), textWidth, content.height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text());
}
