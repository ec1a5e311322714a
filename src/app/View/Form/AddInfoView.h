#pragma once

#include "View/BaseCustomView.h"
#include "ui/KeptTextLine.h"

#include <QRectF>

// The placeholder of an empty slot or major area: a grey add icon over a caption, painted at their
// half-point places. It has no action of its own; an owner that wants one attaches a tap (the view
// then answers screen readers as a button named by its caption).
class AddInfoView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit AddInfoView(const QRect &frame, QWidget *parent = nullptr);

    QString title;   // the caption
    qreal startY = 0; // points of the parent's height above the placeholder's area
    // The parent's height in points where it lies between pixels (a slot 152.5 high); 0: the
    // parent widget's own height.
    qreal parentHeight = 0;

    // Places the placeholder at a frame of its parent that may lie on half points: it paints its
    // white and its parts from there.
    void setFrame(const QRectF &frame);

    // Centres icon and caption in the parent's height less startY, as the parent is now; named by
    // the caption unless already named.
    void loadSubviews() override;

    static QString iconName() { return QStringLiteral("volunteer_add_gray"); }
    // In the view's points (the placeholder's frame starts at drawnRect's corner).
    QRectF iconRect() const { return m_iconRect; }
    QRectF captionRect() const { return m_captionRect; }
    static QFont captionFont();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();

    qreal m_top = 0;
    bool m_loaded = false;
    QRectF m_iconRect;
    QRectF m_captionRect;
    // Shaped once for every placeholder of its caption: a slot's six positions all say "添加专业".
    KeptTextLine m_caption;
};
