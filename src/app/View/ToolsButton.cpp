#include "ToolsButton.h"

#include <QLabel>

ToolsButton::ToolsButton(QWidget *parent)
    : QPushButton(parent)
{
}

void ToolsButton::setTitleColor(const QColor &color)
{
    m_titleColor = color;
}

void ToolsButton::setTitle(const QString &title, int state)
{
    Q_UNUSED(state)
    auto *label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("toolsButtonTitle"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font());
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(m_titleColor.name()));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setGeometry(QRectF(0, m_itemSize * 0.8 - 10, m_itemSize, 20).toAlignedRect());
    label->show();
    m_titleLabels.append(label);
    setAccessibleName(title);
}
