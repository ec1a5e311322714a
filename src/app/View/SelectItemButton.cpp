#include "SelectItemButton.h"

#include "MeasuredLabelText.h"
#include "RoundedHairline.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/TapGestureRecognizer.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace {
constexpr int kIconGap = 4;
constexpr qreal kBorderWidth = 0.5;
} // namespace

const QColor SelectItemButton::kSelectedColor(0, 175, 240);
const QColor SelectItemButton::kIdleColor(202, 200, 212);

SelectItemButton::SelectItemButton(QWidget *parent) : BaseCustomView(parent) {}

QFont SelectItemButton::textFont()
{
    return Fonts::systemFont(15);
}

QString SelectItemButton::text() const
{
    return m_text;
}

void SelectItemButton::setText(const QString &text)
{
    m_text = text;
    if (!m_hasText) {
        m_hasText = true;
        m_borderWidth = kBorderWidth;
        m_borderColor = kIdleColor;
        m_textColor = kIdleColor;
    }
    // One line, measured as a label measures its size hint, once for the program: the chips are made
    // again with the same texts at every open.
    m_textSize = MeasuredLabelText::size(textFont(), text, Qt::TextExpandTabs);
    setAccessibleName(text);
    update();
}

QString SelectItemButton::iconName() const
{
    return m_iconName;
}

void SelectItemButton::setIconName(const QString &name)
{
    m_iconName = name;
    m_icon = Images::named(name);
    update();
}

bool SelectItemButton::isSelected() const
{
    return m_selected;
}

void SelectItemButton::setSelected(bool selected)
{
    m_selected = selected;
    const QColor color = selected ? kSelectedColor : kIdleColor;
    m_borderWidth = kBorderWidth;
    m_borderColor = color;
    if (m_hasText)
        m_textColor = color;
    TapGestureRecognizer::setAccessibleChecked(this, selected);
    update();
}

QSize SelectItemButton::faceSize() const
{
    return ExactPlacement::drawnRect(this).size().toSize();
}

QPointF SelectItemButton::faceShift(const QPainter &painter) const
{
    // Where its frame lies inside the whole points it covers, in whole device pixels, as a picture put
    // there would land: a half point is a whole device pixel at ratio 2, so nothing is smoothed.
    // The painter's own scale, not the widget's ratio: a picture taken of the window may be drawn
    // at another ratio than the screen's.
    const QPointF at = ExactPlacement::drawnRect(this).topLeft();
    const QTransform toDevice = painter.deviceTransform();
    const qreal sx = toDevice.m11() > 0 ? toDevice.m11() : 1.0;
    const qreal sy = toDevice.m22() > 0 ? toDevice.m22() : 1.0;
    return QPointF(std::floor(at.x() * sx + 0.5) / sx, std::floor(at.y() * sy + 0.5) / sy);
}

QRect SelectItemButton::textRect() const
{
    if (!m_hasText)
        return QRect();
    // As wide as the text and centred, so the icon can sit just left of it.
    const QSize face = faceSize();
    const int w = qMin(m_textSize.width(), face.width());
    return QRect((face.width() - w) / 2, (face.height() - m_textSize.height()) / 2, w, m_textSize.height());
}

QRect SelectItemButton::iconRect() const
{
    if (!m_hasText || !m_selected || m_icon.isNull())
        return QRect();
    const QSize side = m_icon.deviceIndependentSize().toSize();
    const QRect text = textRect();
    return QRect(QPoint(text.x() - kIconGap - side.width(), text.y() + (text.height() - side.height()) / 2), side);
}

QColor SelectItemButton::borderColor() const
{
    return m_borderColor;
}

qreal SelectItemButton::borderWidth() const
{
    return m_borderWidth;
}

void SelectItemButton::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void SelectItemButton::paintEvent(QPaintEvent *)
{
    if (m_borderWidth <= 0)
        return;
    QPainter p(this);
    // Placed between pixels, it covers the whole points around its frame and draws at the frame.
    p.translate(faceShift(p));
    RoundedHairline::paint(p, QRectF(QPointF(), QSizeF(faceSize())), m_borderColor, m_borderWidth, m_cornerRadius, RoundedHairline::groundUnder(this));
    if (!m_hasText)
        return;
    // The text centred in its box and the icon at its own size, as labels of them draw them.
    const QRect text = textRect();
    p.save();
    p.setClipRect(text);
    p.setFont(textFont());
    p.setPen(m_textColor);
    // Tabs expanded as a label expands them; a text without one is drawn the same without the flag.
    const int tabs = m_text.contains(QLatin1Char('\t')) ? int(Qt::TextExpandTabs) : 0;
    m_textLine.draw(p, text, Qt::AlignCenter | Qt::TextForceLeftToRight | tabs, m_text);
    p.restore();
    const QRect icon = iconRect();
    if (!icon.isNull())
        p.drawPixmap(icon.topLeft(), m_icon);
}
