#pragma once

#include "ui/KeptTextLine.h"

#include <QColor>
#include <QPushButton>

// A text button drawn as its title in one colour inside a rounded border of that colour, a hairline
// (one device pixel at the phone's ratio 2), in its exact frame when placed on half points
// (ExactPlacement). Style sheets draw a border no thinner than a point, so this one paints itself.
class OutlineButton : public QPushButton
{
    Q_OBJECT

public:
    OutlineButton(const QString &title, const QColor &colour, qreal cornerRadius, QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    qreal m_cornerRadius;
    KeptTextLine m_titleLine; // the same few words on every page that shows the button
};
