#pragma once

#include "ui/AttributedString.h"

#include <QPixmap>
#include <QPushButton>

// A white row button of the score home: an icon at the left, its title, and an arrow after the
// title. The owner sets the title and the icon, places the button and then calls loadSubviews; the
// title's width is measured there once, so a longer title set later keeps that width (and is cut at
// its end). The accessible name is always the current title.
//
// The button paints its rounded ground, icon, title and arrow itself: a view for each part, and a
// style sheet for the ground, cost their making, polishing and moved drawing on every row at each
// open of the screen.
class HomeIconTextButton : public QPushButton
{
    Q_OBJECT

public:
    static const QColor kGroundColor;      // white
    static const QColor kFocusGroundColor; // RGB(235, 246, 253), while the keyboard is on it
    static const QColor kTitleColor;       // RGB(30, 30, 30)
    static constexpr qreal kCornerRadius = 4;

    explicit HomeIconTextButton(QWidget *parent = nullptr);

    QString labelTitle() const { return m_labelTitle; }
    void setLabelTitle(const QString &title);
    QPixmap icon() const { return m_icon; }
    void setIcon(const QPixmap &icon);

    void loadSubviews();

    // Where the button's drawing starts at the device pixel ratio, in its own points: the origin of
    // the frame it was placed at (ExactPlacement::place) on the nearest device pixel, or its corner.
    QPointF drawingOrigin(qreal ratio) const;
    // A hairline down its left edge, 20 long and centred (the divider between two halves of a row).
    void setLeadingRule(const QColor &color);
    QColor leadingRule() const { return m_leadingRule; }
    // Where the parts are drawn, from the drawing's origin (null until loadSubviews).
    QRectF iconFrame() const { return m_iconFrame; }
    QRectF titleFrame() const { return m_titleFrame; }
    QRectF arrowFrame() const { return m_arrowFrame; }
    QPixmap arrowImage() const { return m_arrow; }
    // The title as drawn: its text in its font and colour.
    AttributedString titleRuns() const { return m_runs; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutSubviews();
    void measureLabelHeight();

    QString m_labelTitle;
    QPixmap m_icon;
    QPixmap m_arrow;
    QFont m_font;
    AttributedString m_runs;
    bool m_loaded = false;
    qreal m_labelWidth = 0;
    // The title's line height, measured once per title: each placement of the row (every resize)
    // laid the title out again to measure it.
    qreal m_labelHeight = 0;
    QRectF m_iconFrame;
    QRectF m_titleFrame;
    QRectF m_arrowFrame;
    QColor m_leadingRule;
};
