#pragma once

#include "ClearButton.h"

#include <QFont>
#include <QRectF>

// A category header of the major catalogue: a white band with a hairline edge, the arrow that turns
// down in half a second when the header is built for an open category (and stays right for a closed
// one) and the category's name, all painted by the header, which is itself the button over the whole
// band that opens or closes the category (read by its name).
class MajorCatalogueHeaderView : public ClearButton
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 55;

    MajorCatalogueHeaderView(const QString &title, bool open, int width, QWidget *parent = nullptr);

    QPushButton *button() { return this; }
    QString title() const { return m_title; }

    // The arrow's picture, its place (before turning) and its turn in degrees, as drawn.
    static QString arrowName() { return QStringLiteral("right_grey"); }
    QRectF arrowRect() const;
    qreal arrowAngle() const { return m_arrowAngle; }
    // Where the name is drawn: from 32 in, as high as the band, left-aligned and centred on its height.
    QRect titleRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QFont m_titleFont;
    qreal m_arrowAngle = 0;
};
