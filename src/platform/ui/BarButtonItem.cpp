#include "BarButtonItem.h"

#include "Appearance.h"
#include "Fonts.h"
#include "Images.h"

BarButtonItem::BarButtonItem(const QString &title, QWidget *parent)
    : QPushButton(title, parent)
    , m_tint(Appearance::navigationBarTintColor())
{
    setAccessibleName(title);
    applyStyle();
}

BarButtonItem::BarButtonItem(const QString &imageName, const QString &accessibleName, QWidget *parent)
    : QPushButton(parent)
    , m_tint(Appearance::navigationBarTintColor())
{
    const QPixmap pix = Images::named(imageName);
    setIcon(QIcon(pix));
    if (!pix.isNull())
        setIconSize(pix.deviceIndependentSize().toSize());
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    applyStyle();
}

void BarButtonItem::setTintColor(const QColor &color)
{
    m_tint = color;
    applyStyle();
}

void BarButtonItem::applyStyle()
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFont(Fonts::systemFont(15));
    setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; padding: 0 4px; }"
                                 "QPushButton:disabled { color: #c8c8cc; }")
                      .arg(m_tint.name()));
    setMinimumHeight(30);
}
