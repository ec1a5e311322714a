#include "ChoiceDetailAdjustButton.h"

#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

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
    const QRect around(int(std::floor(frame.left())), int(std::floor(frame.top())),
                       int(std::ceil(frame.right())) - int(std::floor(frame.left())),
                       int(std::ceil(frame.bottom())) - int(std::floor(frame.top())));
    setGeometry(around);
    m_card = frame.translated(-QPointF(around.topLeft()));
    update();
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
    return QRectF(QPointF(m_card.center().x() - group / 2, m_card.center().y() - image.height() / 2), image);
}

QRectF ChoiceDetailAdjustButton::titleRect() const
{
    const QRectF image = imageRect();
    const QFontMetricsF metrics(titleFont());
    return QRectF(image.right() + kTitleInset, m_card.center().y() - metrics.height() / 2,
                  metrics.horizontalAdvance(title()), metrics.height());
}

void ChoiceDetailAdjustButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(m_card, kRadius, kRadius);
    // Pressing does not dim the picture.
    p.drawPixmap(imageRect(), Images::named(imageName()), QRectF());
    p.setFont(titleFont());
    p.setPen(QColor(57, 57, 74));
    p.drawText(titleRect(), Qt::AlignLeft | Qt::AlignVCenter, title());
}
