/*
 * Builds plain-text labels: sized() goes through create(), which colours through setColor(), so a
 * label gets the same setup whichever way it is made.
 */
#include "PlainLabel.h"

#include "KeptTextLabel.h"

#include <QLabel>
#include <QPalette>

QLabel *PlainLabel::create(QWidget *parent, const QString &text, const QFont &font, const QColor &color)
{
    auto *label = new KeptTextLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setColor(label, color);
    label->setText(text);
    return label;
}

void PlainLabel::setColor(QLabel *label, const QColor &color)
{
    // Starts from the label's current palette, so roles other than these two keep their colours.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    label->setPalette(palette);
    label->setAutoFillBackground(false);
}

QLabel *PlainLabel::sized(QWidget *parent, const QString &text, const QFont &font, const QColor &color)
{
    QLabel *label = create(parent, text, font, color);
    label->adjustSize();
    return label;
}
