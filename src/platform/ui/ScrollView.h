#pragma once

#include <QScrollArea>

class PointerScroller;

// The plain scroll view of a screen: one content widget that scrolls as the phone's lists do (see
// AccessibleScrollArea::setUpListScrolling), with no frame, no desktop scroll bar and the thin
// indicator while it moves. Screens make this in place of a bare QScrollArea. With its scroller's
// scrolling switched off, the person moves it neither by the pointer nor by the wheel or the keys.
class ScrollView : public QScrollArea
{
    Q_OBJECT

public:
    explicit ScrollView(QWidget *parent = nullptr);

    PointerScroller *scroller() const;
    // Where the content's top-left is drawn, in the view's own coordinates: the scroll offset and a
    // pull beyond an end both move it. A view laid over the area (a header that stretches into what a
    // pull uncovers) places itself from here.
    QPoint contentOrigin() const;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    PointerScroller *m_scroller = nullptr;
};
