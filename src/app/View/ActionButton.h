#pragma once

#include "ui/KeptTextLine.h"

#include <QColor>
#include <QPushButton>

// The full-width confirm button of the score screens. Its background follows its enabled state:
// blue while it can be pressed, light grey while it cannot, whatever background was set before.
// Placed on half points (ExactPlacement) it paints in its exact frame. An icon, when it has one, stands
// before the title, both centred together.
class ActionButton : public QPushButton
{
    Q_OBJECT

public:
    static const QColor kEnabledColor;
    static const QColor kDisabledColor;

    explicit ActionButton(QWidget *parent = nullptr);

    // Enables or disables the button, then sets the background of that state.
    void setEnabled(bool enabled);

    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    QColor titleColor() const;
    void setTitleColor(const QColor &color);
    qreal cornerRadius() const;
    void setCornerRadius(qreal radius);
    // A hairline edge inside the frame (none by default).
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    // The title and the edge while the keyboard is on the button (none by default: unchanged).
    QColor focusColor() const { return m_focusColor; }
    void setFocusColor(const QColor &color);
    // How wide the edge is drawn in the focus colour while the keyboard is on the button, inside the
    // frame, with or without a resting edge (0 by default: the resting hairline, if any, changes colour).
    qreal focusEdgeWidth() const { return m_focusEdgeWidth; }
    void setFocusEdgeWidth(qreal width);
    // Where the title (and icon) stand across the face: centred by default, or from the left.
    Qt::Alignment contentAlignment() const { return m_contentAlignment; }
    void setContentAlignment(Qt::Alignment alignment);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Held and let go, it paints with the next frame rather than at once.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The title as painter.drawText(rect, flags, text()) draws it, from a line kept until the title or
    // the font change: shaping it again at each paint cost more than drawing it.
    void drawTitle(QPainter &painter, const QRectF &rect, int flags);
    // The title's natural width in the painter's font, from the same kept line.
    qreal titleWidth(QPainter &painter);

private:
    QColor m_background = kEnabledColor;
    QColor m_titleColor = Qt::white;
    qreal m_cornerRadius = 0;
    QColor m_borderColor;
    QColor m_focusColor;
    qreal m_focusEdgeWidth = 0;
    Qt::Alignment m_contentAlignment = Qt::AlignHCenter;
    KeptTextLine m_title;
};
