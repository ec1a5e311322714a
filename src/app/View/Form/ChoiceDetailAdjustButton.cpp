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
    const QSizeF image = Images::named(imageName()).deviceIndependentSize();
    const qreal group = image.width() + kTitleInset + QFontMetricsF(titleFont()).horizontalAdvance(title());
    return QRectF(QPointF(cardRect().center().x() - group / 2, cardRect().center().y() - image.height() / 2), image);
}

QRectF ChoiceDetailAdjustButton::titleRect() const
{
    const QRectF image = imageRect();
    const QFontMetricsF metrics(titleFont());
    return QRectF(image.right() + kTitleInset, cardRect().center().y() - metrics.height() / 2,
                  metrics.horizontalAdvance(title()), metrics.height());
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
    p.drawText(titleRect(), Qt::AlignLeft | Qt::AlignVCenter, title());
}
