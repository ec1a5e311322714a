/*
 * Turns scroll, drag, wheel, press and key input on a list into calls to beginRefreshing(), which
 * passes one and drops the rest until endRefreshing(). The input arrives by three routes: the
 * scroll bar's signal, the drag scroller's signal, and an event filter on both the list and its
 * viewport. m_refreshing decides the words and, with m_footerHidden, whether the strip shows, so a
 * change to either flag must be followed by place().
 */
#include "RefreshControl.h"

#include "Fonts.h"
#include "PointerScroller.h"
#include "foundation/Strings.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

// Its words in its own grey, never the list's text colour, centred in the whole control.
RefreshControl::RefreshControl(Kind kind, QAbstractScrollArea *list, std::function<void()> action)
    : PaintedTextView(QString(), QColor(158, 158, 174), list)
    , m_kind(kind)
    , m_list(list)
    , m_action(std::move(action))
{
    setFont(Fonts::systemFont(12));
    setFocusPolicy(kind == Kind::Footer ? Qt::TabFocus : Qt::NoFocus);
    setAccessibleName(Strings::localized(kind == Kind::Footer ? QStringLiteral("refresh_footer_idle")
                                                              : QStringLiteral("refresh_header_loading")));
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    // The value > 0 test keeps a list too short to scroll, whose maximum is 0, from loading when
    // its bar returns to 0. With a maximum of 900, reaching 900 starts a load.
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (m_kind == Kind::Footer && !m_onRelease && !m_footerHidden && m_list && value > 0
            && value >= m_list->verticalScrollBar()->maximum())
            beginRefreshing();
    });
    // A drag let go: a header refreshes when the list was pulled far enough past its top, a footer that
    // loads on release when the list showed its end or was pulled past it.
    connect(PointerScroller::attach(list), &PointerScroller::didEndDragging, this, [this](const QPoint &beyond) {
        if (!m_list)
            return;
        // Past the top, beyond.y() is negative: -60 starts a refresh, -59 does not.
        if (m_kind == Kind::Header && beyond.y() <= -kPullToRefresh)
            beginRefreshing();
        else if (m_kind == Kind::Footer && m_onRelease && (beyond.y() > 0 || atEnd()))
            beginRefreshing();
    });
    updateText();
    place();
}

RefreshControl::Kind RefreshControl::kind() const
{
    return m_kind;
}

bool RefreshControl::isRefreshing() const
{
    return m_refreshing;
}

bool RefreshControl::beginRefreshing()
{
    if (m_refreshing || (m_kind == Kind::Footer && m_footerHidden))
        return false;
    // The flag is set before the action runs, so a nested start is refused and an action that
    // calls endRefreshing() at once leaves the control idle. Running the action first would let
    // this line overwrite that end.
    m_refreshing = true;
    updateText();
    place();
    if (m_action)
        m_action();
    return true;
}

void RefreshControl::endRefreshing()
{
    m_refreshing = false;
    updateText();
    place();
}

void RefreshControl::setFooterHidden(bool hidden)
{
    // A refresh already running goes on: only its strip is hidden, and it comes back if the footer
    // is unhidden before the end.
    m_footerHidden = hidden;
    place();
}

bool RefreshControl::isFooterHidden() const
{
    return m_footerHidden;
}

void RefreshControl::setLoadsOnRelease(bool onRelease)
{
    m_onRelease = onRelease;
}

bool RefreshControl::loadsOnRelease() const
{
    return m_onRelease;
}

// Reads m_list unchecked, so callers test it first. A list that cannot scroll counts as at its end
// (0 >= 0).
bool RefreshControl::atEnd() const
{
    const QScrollBar *bar = m_list->verticalScrollBar();
    return bar->value() >= bar->maximum();
}

bool RefreshControl::eventFilter(QObject *watched, QEvent *event)
{
    if (m_list && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        place();
    if (m_kind == Kind::Header && m_list && watched == m_list->viewport() && event->type() == QEvent::Wheel) {
        // A pull down at the top of the list: wheel or touchpad drag upwards past the start.
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (m_list->verticalScrollBar()->value() == 0 && wheel->angleDelta().y() > 0) {
            // Two notches of 120 reach 240 and start a refresh; a wheel event that is not upwards
            // at the top clears the sum. The event still goes on to the list.
            m_pull += wheel->angleDelta().y();
            if (m_pull >= 240) {
                m_pull = 0;
                beginRefreshing();
            }
        } else {
            m_pull = 0;
        }
    }
    if (m_kind == Kind::Footer && m_onRelease && m_list && watched == m_list->viewport()) {
        if (event->type() == QEvent::Wheel) {
            // Pulling on past the end with the wheel or a touchpad, the desktop's drag and let go.
            auto *wheel = static_cast<QWheelEvent *>(event);
            if (atEnd() && wheel->angleDelta().y() < 0) {
                // The delta is negative here, so subtracting it grows the sum: -120 twice gives
                // 240.
                m_pull -= wheel->angleDelta().y();
                if (m_pull >= 240) {
                    m_pull = 0;
                    beginRefreshing();
                }
            } else {
                m_pull = 0;
            }
        }
    }
    return PaintedTextView::eventFilter(watched, event);
}

void RefreshControl::mouseReleaseEvent(QMouseEvent *event)
{
    PaintedTextView::mouseReleaseEvent(event);
    if (m_kind == Kind::Footer)
        beginRefreshing();
}

void RefreshControl::keyPressEvent(QKeyEvent *event)
{
    if (m_kind == Kind::Footer && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)) {
        beginRefreshing();
        return;
    }
    PaintedTextView::keyPressEvent(event);
}

void RefreshControl::place()
{
    if (!m_list)
        return;
    const int h = 30;
    const QRect area = m_list->viewport()->geometry();
    if (m_kind == Kind::Header) {
        setGeometry(area.x(), area.y(), area.width(), h);
        setVisible(m_refreshing);
    } else {
        // QRect::bottom() is y + height - 1, hence the + 1: a viewport at y 0, 600 high, puts the
        // strip at 570 to 599.
        setGeometry(area.x(), area.bottom() - h + 1, area.width(), h);
        setVisible(!m_footerHidden && m_refreshing);
    }
    raise();
}

void RefreshControl::updateText()
{
    const QString key = m_refreshing ? QStringLiteral("refresh_header_loading") : QStringLiteral("refresh_footer_idle");
    setText(Strings::localized(key));
}
