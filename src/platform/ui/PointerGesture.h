#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>

class PointerScroller;
class QMouseEvent;
class QWidget;

// The one pointer gesture of the application, watching the mouse for every scroll area that has a
// PointerScroller: it decides at the first move past the threshold which area, if any, the drag
// moves, and from then on hands the area the pointer's travel and keeps the moves and the release
// from what lies under the pointer. Made by the first scroller; lives as long as the application.
class PointerGesture : public QObject
{
    Q_OBJECT

public:
    static void ensureInstalled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PointerGesture(QObject *parent);

    bool press(QWidget *receiver, const QMouseEvent *mouse);
    bool move(const QMouseEvent *mouse);
    bool release(const QMouseEvent *mouse);
    // The widget that took the press lets it go away from itself: no tap, no pressed look.
    void cancelPress();
    void reset();

    QList<QPointer<PointerScroller>> m_candidates; // innermost first
    QPointer<QWidget> m_pressed;
    QPointer<PointerScroller> m_active;
    QPointF m_pressAt;
    quint64 m_pressTime = 0;
    bool m_pressOpen = false; // pressed and not yet let go
    QPoint m_offsetAtStart;
    bool m_tracking = false;
    bool m_declined = false;                    // moved past the threshold along a way no area scrolls
    bool m_caught = false;                      // the press stopped a moving area: it is no tap
    QList<QPointer<PointerScroller>> m_stopped; // the areas it stopped
    bool m_sending = false;
};
