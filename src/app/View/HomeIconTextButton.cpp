#include "HomeIconTextButton.h"

#include "MeasuredLabelText.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kIconLeft = 8.5;
constexpr qreal kIconSide = 20;
constexpr qreal kLabelGap = 6;
constexpr qreal kArrowGap = 5;
constexpr qreal kRuleWidth = 0.5;
constexpr qreal kRuleLength = 20;

// A picture smoothed into its frame, which may fall between pixels.
void drawInto(QPainter &painter, const QRectF &frame, const QPixmap &image)
{
    if (image.isNull() || frame.isEmpty())
        return;
    painter.drawPixmap(frame, image, QRectF(image.rect()));
}
} // namespace

const QColor HomeIconTextButton::kGroundColor(Qt::white);
const QColor HomeIconTextButton::kFocusGroundColor(235, 246, 253);
const QColor HomeIconTextButton::kTitleColor(30, 30, 30);

HomeIconTextButton::HomeIconTextButton(QWidget *parent) : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void HomeIconTextButton::setLabelTitle(const QString &title)
{
    m_labelTitle = title;
    if (m_loaded) {
        m_runs = AttributedString(title, m_font, kTitleColor);
        measureLabelHeight();
        layoutSubviews();
        update();
    }
    setAccessibleName(title);
}

void HomeIconTextButton::setIcon(const QPixmap &icon)
{
    m_icon = icon;
    update();
}

void HomeIconTextButton::loadSubviews()
{
    // The icon, the title and the arrow are placed in points that may fall between pixels (the icon
    // 8.5 from the edge), and drawn there.
    m_font = Fonts::systemFont(12);
    m_runs = AttributedString(m_labelTitle, m_font, kTitleColor);
    // Measured once: a title set later keeps this width.
    m_labelWidth = MeasuredLabelText::textRectWidth(m_font, m_labelTitle, 320) + 5;
    measureLabelHeight();
    m_arrow = Images::named(QStringLiteral("right_grey"));
    m_loaded = true;
    layoutSubviews();
    update();
}

void HomeIconTextButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    layoutSubviews();
}

void HomeIconTextButton::measureLabelHeight()
{
    // The title's line is as high as a label of it measures itself.
    m_labelHeight = MeasuredLabelText::size(m_font, m_labelTitle, Qt::AlignLeft).height();
}

void HomeIconTextButton::layoutSubviews()
{
    if (!m_loaded)
        return;
    const qreal mid = height() / 2.0;
    m_iconFrame = QRectF(kIconLeft, mid - kIconSide / 2, kIconSide, kIconSide);
    const qreal labelHeight = m_labelHeight;
    m_titleFrame = QRectF(kIconLeft + kIconSide + kLabelGap, mid - labelHeight / 2, m_labelWidth, labelHeight);
    const QSizeF arrow = m_arrow.deviceIndependentSize();
    m_arrowFrame = QRectF(m_titleFrame.right() + kArrowGap, mid - arrow.height() / 2, arrow.width(), arrow.height());
}

QPointF HomeIconTextButton::drawingOrigin(qreal ratio) const
{
    // Placed on a frame between pixels (a half of a row of odd width), the button draws from the
    // device pixel nearest the frame's origin, as a drawing of it moved there would lie; the view
    // holding it then draws straight through instead of as a picture of itself.
    const QPointF at = ExactPlacement::drawnRect(this).topLeft();
    ratio = std::max<qreal>(1.0, ratio);
    return QPointF(std::floor(at.x() * ratio + 0.5) / ratio, std::floor(at.y() * ratio + 0.5) / ratio);
}

void HomeIconTextButton::setLeadingRule(const QColor &color)
{
    m_leadingRule = color;
    update();
}

void HomeIconTextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // At the ratio of what is painted into (a picture of the window may be taken at another than the
    // window's own).
    const QPaintDevice *target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : painter.device();
    painter.translate(drawingOrigin(target->devicePixelRatioF()));
    painter.setRenderHint(QPainter::Antialiasing);
    // The ground: rounded at its corners, filled smoothed.
    QPainterPath ground;
    ground.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(ground, hasFocus() ? kFocusGroundColor : kGroundColor);
    if (!m_loaded)
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawInto(painter, m_iconFrame, m_icon);
    painter.restore();
    // The title, cut at the whole points around its measured width when a longer one came later.
    painter.save();
    painter.setClipRect(m_titleFrame.toAlignedRect(), Qt::IntersectClip);
    m_runs.draw(&painter, m_titleFrame, Qt::AlignLeft | Qt::AlignVCenter, 1);
    painter.restore();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawInto(painter, m_arrowFrame, m_arrow);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    if (m_leadingRule.isValid())
        painter.fillRect(QRectF(0, (height() - kRuleLength) / 2.0, kRuleWidth, kRuleLength), m_leadingRule);
}
