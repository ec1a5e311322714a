#include "SelectItemButton.h"

#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/TapGestureRecognizer.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kIconGap = 4;
constexpr qreal kBorderWidth = 0.5;

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}
} // namespace

const QColor SelectItemButton::kSelectedColor(0, 175, 240);
const QColor SelectItemButton::kIdleColor(202, 200, 212);

SelectItemButton::SelectItemButton(QWidget *parent) : BaseCustomView(parent) {}

QString SelectItemButton::text() const
{
    return m_text;
}

void SelectItemButton::setText(const QString &text)
{
    m_text = text;
    if (!m_textLabel) {
        m_textLabel = new QLabel(this);
        m_textLabel->setTextFormat(Qt::PlainText);
        m_textLabel->setFont(Fonts::systemFont(15));
        m_textLabel->setAlignment(Qt::AlignCenter);
        setTextColor(m_textLabel, kIdleColor);
        m_textLabel->show();
        m_borderWidth = kBorderWidth;
        m_borderColor = kIdleColor;
    }
    m_textLabel->setText(text);
    setAccessibleName(text);
    layoutContent();
    update();
}

QString SelectItemButton::iconName() const
{
    return m_iconName;
}

void SelectItemButton::setIconName(const QString &name)
{
    m_iconName = name;
    auto *icon = new QLabel(this);
    const QPixmap pix = Images::named(name);
    icon->setPixmap(pix);
    icon->resize(pix.deviceIndependentSize().toSize());
    icon->hide();
    m_iconImage = icon;
    layoutContent();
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
    if (m_textLabel)
        setTextColor(m_textLabel, color);
    if (m_iconImage)
        m_iconImage->setVisible(selected);
    TapGestureRecognizer::setAccessibleChecked(this, selected);
    update();
}

QLabel *SelectItemButton::textLabel() const
{
    return m_textLabel;
}

QLabel *SelectItemButton::iconImage() const
{
    return m_iconImage;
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

void SelectItemButton::resizeEvent(QResizeEvent *event)
{
    BaseCustomView::resizeEvent(event);
    layoutContent();
}

void SelectItemButton::layoutContent()
{
    if (!m_textLabel)
        return;
    // The label is as wide as its text and centred, so the icon can sit just left of the text.
    const QSize hint = m_textLabel->sizeHint();
    const int w = qMin(hint.width(), width());
    m_textLabel->setGeometry((width() - w) / 2, (height() - hint.height()) / 2, w, hint.height());
    for (QLabel *icon : findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (icon == m_textLabel)
            continue;
        icon->move(m_textLabel->x() - kIconGap - icon->width(),
                   m_textLabel->y() + (m_textLabel->height() - icon->height()) / 2);
    }
}

void SelectItemButton::paintEvent(QPaintEvent *)
{
    if (m_borderWidth <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_borderColor, m_borderWidth);
    p.setPen(pen);
    const qreal inset = m_borderWidth / 2;
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_cornerRadius, m_cornerRadius);
}
