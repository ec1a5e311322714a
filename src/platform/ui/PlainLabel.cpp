#include "PlainLabel.h"

#include <QLabel>

QLabel *PlainLabel::create(QWidget *parent, const QString &text, const QFont &font, const QColor &color)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    label->setText(text);
    return label;
}

QLabel *PlainLabel::sized(QWidget *parent, const QString &text, const QFont &font, const QColor &color)
{
    QLabel *label = create(parent, text, font, color);
    label->adjustSize();
    return label;
}
