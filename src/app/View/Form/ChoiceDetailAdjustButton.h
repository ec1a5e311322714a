#pragma once

#include "ui/KeptTextLine.h"

#include <QPushButton>
#include <QRectF>

// The slot detail's adjustment row: a white rounded card with the green tick while adjustment is
// accepted (the button checked), the grey one while it is not, and the title "服从调剂" beside it.
// The card keeps its half-point place in the list: the button covers the points around it and
// paints the card where it lies.
class ChoiceDetailAdjustButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ChoiceDetailAdjustButton(QWidget *parent = nullptr);

    // The card's place in the parent, in points (kept by ExactPlacement).
    void setFrame(const QRectF &frame);
    // The card, the picture and the title, in points of the button.
    QRectF cardRect() const;
    QRectF imageRect() const;
    QRectF titleRect() const;
    // The picture the current state draws.
    QString imageName() const;

    static QString title() { return QStringLiteral("服从调剂"); }
    static QFont titleFont();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The title's width, measured once: the card is painted at every frame of the page.
    qreal titleWidth() const;

    mutable qreal m_titleWidth = -1;
    KeptTextLine m_titleLine;
};
