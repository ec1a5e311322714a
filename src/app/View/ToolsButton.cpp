#include "ToolsButton.h"

#include "ui/PlainLabel.h"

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
    QLabel *label = PlainLabel::create(this, title, font(), m_titleColor);
    label->setObjectName(QStringLiteral("toolsButtonTitle"));
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The button's own style sheet (its white square) would give the label the sheet's text colour:
    // the label's sheet keeps the title's.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(m_titleColor.name(QColor::HexArgb)));
    label->setGeometry(QRectF(0, m_itemSize * 0.8 - 10, m_itemSize, 20).toAlignedRect());
    label->show();
    m_titleLabels.append(label);
    setAccessibleName(title);
}
