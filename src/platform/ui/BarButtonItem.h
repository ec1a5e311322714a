#pragma once

#include "KeptTextLine.h"

#include <QMargins>
#include <QPointF>
#include <QPushButton>
#include <QRectF>

class QPainter;

// A button for the navigation bar: a title or an image, drawn flat in the bar's tint colour.
// It paints itself rather than through a style sheet: a sheet is parsed again for every button,
// and every page's bar makes one. A caller that gives it a sheet of its own gets that sheet's look.
class BarButtonItem : public QPushButton
{
    Q_OBJECT

public:
    explicit BarButtonItem(const QString &title, QWidget *parent = nullptr);
    // imageName: an image of the app's resources (see Images::named); accessibleName names it.
    BarButtonItem(const QString &imageName, const QString &accessibleName, QWidget *parent = nullptr);

    void setTintColor(const QColor &color);

    // Moves the picture from its place by offset (points, may be half points). The button's face,
    // where it can be tapped and where its focus shows, stays where it is: the widget reaches out by
    // overhang() on the side the picture moved to, and the bar places the face, not the widget.
    QPointF imageOffset() const { return m_imageOffset; }
    void setImageOffset(const QPointF &offset);
    QMargins overhang() const;
    // The face in the widget's points.
    QRect faceRect() const { return rect().marginsRemoved(overhang()); }
    // Where the picture is drawn, in the widget's points (empty without a picture).
    QRectF imageRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void applyStyle();
    int titleWidth(QPainter &painter, const QRect &box);
    bool drawsItself() const { return styleSheet().isEmpty(); }
    QColor m_tint;
    QPointF m_imageOffset;
    // The title, shaped once: the bar's buttons are painted again with every frame of a screen's open.
    KeptTextLine m_titleLine;
};
