/*
 * A checkable push button that paints itself whole: a white rounded card, the tick picture for its
 * checked state, then the title. The places of picture and title are worked out from cardRect
 * whenever they are asked for, so a new frame or a toggle needs nothing but a repaint.
 */
#include "ChoiceDetailAdjustButton.h"

#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
constexpr qreal kRadius = 5;
constexpr qreal kTitleInset = 11;
} // namespace

ChoiceDetailAdjustButton::ChoiceDetailAdjustButton(QWidget *parent)
    : QPushButton(title(), parent)
{
    setCheckable(true);
    setFlat(true);
    setFont(titleFont());
    setAccessibleName(title());
    // Checking flips the picture.
    connect(this, &QPushButton::toggled, this, qOverload<>(&QWidget::update));
}

QFont ChoiceDetailAdjustButton::titleFont()
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 18);
}

void ChoiceDetailAdjustButton::setFrame(const QRectF &frame)
{
    ExactPlacement::place(this, frame);
}

QRectF ChoiceDetailAdjustButton::cardRect() const
{
    return ExactPlacement::drawnRect(this);
}

QString ChoiceDetailAdjustButton::imageName() const
{
    return isChecked() ? QStringLiteral("volunteer_right_green") : QStringLiteral("volunteer_right_gray");
}

// Picture and title sit side by side in the middle of the card, the title 11 after the picture.
QRectF ChoiceDetailAdjustButton::imageRect() const
{
    // Measured in points, not pixels, so a picture made for a dense screen is placed at its
    // intended size.
    const QSizeF image = Images::named(imageName()).deviceIndependentSize();
    // With a picture 20 wide and a title 72 wide the group is 20 + 11 + 72 = 103, so it starts
    // 51.5 left of the card's centre.
    const qreal group = image.width() + kTitleInset + titleWidth();
    return QRectF(QPointF(cardRect().center().x() - group / 2, cardRect().center().y() - image.height() / 2), image);
}

QRectF ChoiceDetailAdjustButton::titleRect() const
{
    const QRectF image = imageRect();
    const qreal height = QFontMetricsF(titleFont()).height();
    return QRectF(image.right() + kTitleInset, cardRect().center().y() - height / 2, titleWidth(), height);
}

qreal ChoiceDetailAdjustButton::titleWidth() const
{
    // A negative width marks it as not yet measured. The kept value stays right because title and
    // font are fixed.
    if (m_titleWidth < 0)
        m_titleWidth = QFontMetricsF(titleFont()).horizontalAdvance(title());
    return m_titleWidth;
}

void ChoiceDetailAdjustButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(cardRect(), kRadius, kRadius);
    // Pressing does not dim the picture.
    p.drawPixmap(imageRect(), Images::named(imageName()), QRectF());
    p.setFont(titleFont());
    p.setPen(QColor(57, 57, 74));
    m_titleLine.draw(p, titleRect(), Qt::AlignLeft | Qt::AlignVCenter, title());
}
