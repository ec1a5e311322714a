#pragma once

#include "PaintedTextView.h"

#include <QPointer>

#include <functional>

class QAbstractScrollArea;

// Pull-to-refresh header or load-more footer of a scrolling list. A header refreshes when a drag that
// pulled the list down past its top is let go (or the wheel pulls on there, or it is told to begin); a footer sits under the list's last row and
// refreshes when the list is scrolled to its end or the footer is pressed. Either runs its action once
// per refresh and ignores further starts until its owner calls endRefreshing(): one refresh at a time.
// It paints its words itself (a label for them cost its making at every open of every list that has
// one, though the control shows only while it refreshes); a screen reader meets them as its one text.
class RefreshControl : public PaintedTextView
{
    Q_OBJECT

public:
    enum class Kind { Header, Footer };
    // How far past the top a drag pulls the list before its release refreshes.
    static constexpr int kPullToRefresh = 60;

    RefreshControl(Kind kind, QAbstractScrollArea *list, std::function<void()> action);

    Kind kind() const;
    bool isRefreshing() const;
    // Starts a refresh (runs the action) unless one is running; true when it started one.
    bool beginRefreshing();
    void endRefreshing();

    // A footer hidden by its owner (no more rows, or an empty list) never starts.
    void setFooterHidden(bool hidden);
    bool isFooterHidden() const;

    // A footer that loads only when a pull at the end of the list is let go: a drag on the list that
    // ends there, or a wheel pulling on past the end; merely scrolling to the end does not load.
    void setLoadsOnRelease(bool onRelease);
    bool loadsOnRelease() const;

    // The words it shows (text()): loading while it refreshes, the idle prompt otherwise.

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void place();
    void updateText();
    bool atEnd() const;

    Kind m_kind;
    QPointer<QAbstractScrollArea> m_list;
    std::function<void()> m_action;
    bool m_refreshing = false;
    bool m_footerHidden = false;
    bool m_onRelease = false;
    int m_pull = 0;
};
