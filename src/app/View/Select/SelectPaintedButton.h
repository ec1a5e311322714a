#pragma once

#include "ui/KeptTextLine.h"

#include <QColor>
#include <QPixmap>
#include <QPushButton>

// A button of the select screen and its filter panels that paints itself in its exact frame (placed
// on half or quarter points through ExactPlacement): a fill, a hairline border (one device pixel at
// ratio 2, which a style sheet cannot draw), and its title, with an image before it when it has one.
// Fill and title take their checked colours while the button is checked.
class SelectPaintedButton : public QPushButton
{
    Q_OBJECT

public:
    explicit SelectPaintedButton(const QString &title, QWidget *parent = nullptr);

    void setFill(const QColor &normal, const QColor &checked = QColor());
    void setTitleColors(const QColor &normal, const QColor &checked = QColor());
    // No border while the colour is invalid.
    void setBorderColor(const QColor &color);
    void setCornerRadius(qreal radius);
    // Left-aligned titles stand `inset` points in; centred ones ignore it.
    void setTitleAlignment(Qt::Alignment alignment, qreal inset = 0);
    // An image before the title: the two are centred together, touching, then the image alone moves
    // `shift` points (to the left when negative), as an image's edge inset moves it.
    void setImage(const QPixmap &image, qreal shift = 0);
    // Moves the title alone, as a title's edge inset moves it.
    void setTitleShift(qreal shift);

    QColor fillColor() const;
    QColor titleColor() const;
    QColor borderColor() const { return m_border; }
    qreal cornerRadius() const { return m_radius; }
    // Where the image and the title are drawn, in the view's own points.
    QRectF imageRect() const;
    QRectF titleRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal titleWidth() const;
    qreal pairLeft() const;

    QColor m_fill, m_checkedFill;
    QColor m_title = Qt::black, m_checkedTitle;
    QColor m_border;
    qreal m_radius = 0;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    qreal m_inset = 0;
    QPixmap m_image;
    qreal m_shift = 0;
    qreal m_titleShift = 0;
    KeptTextLine m_titleLine; // shaped once, not at every paint of every frame
};
