/*
 * Turns horizontal drags on a list row into showing or hiding its delete button, and keeps those
 * drags from counting as taps. A press stores its position and arms m_tracking; a move past the
 * threshold flips m_swiped, runs the subclass's layoutCard() and disarms m_tracking. The release
 * then reads m_tracking to tell a tap from a swipe.
 */
#include "SwipeDeleteCell.h"

#include "foundation/Strings.h"

#include <QMouseEvent>
#include <QPushButton>

namespace {
constexpr int kSwipeDistance = 30;
} // namespace

SwipeDeleteCell::SwipeDeleteCell(const QString &reuseIdentifier, const QString &deleteKey, const QFont &deleteFont,
                                 QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setSeparatorInset(-1);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(246, 246, 246));
    setPalette(p);

    m_deleteTitle = Strings::localized(deleteKey);
    m_deleteFont = deleteFont;
}

bool SwipeDeleteCell::isDeleteButtonShown() const
{
    // isVisible() is also false while a parent widget is hidden, so this can be false on a swiped
    // card.
    return m_delete && m_delete->isVisible();
}

void SwipeDeleteCell::placeDeleteButton(const QRect &geometry, bool shown)
{
    if (!m_delete) {
        if (!shown)
            return;
        m_delete = new QPushButton(m_deleteTitle, this);
        m_delete->setFont(m_deleteFont);
        m_delete->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgb(255,59,48); border: none; }"));
        m_delete->setAccessibleName(m_deleteTitle);
        connect(m_delete, &QPushButton::clicked, this, [this] { deletePressed(); });
    }
    m_delete->setGeometry(geometry);
    m_delete->setVisible(shown);
}

void SwipeDeleteCell::setShowingDelete(bool show)
{
    // Set before layoutCard(), so that a subclass reading isSwiped() there gets the new state.
    m_swiped = show;
    layoutCard();
}

void SwipeDeleteCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    layoutCard();
}

void SwipeDeleteCell::mousePressEvent(QMouseEvent *event)
{
    m_pressAt = event->position();
    m_tracking = true;
    TableViewCell::mousePressEvent(event);
}

void SwipeDeleteCell::mouseMoveEvent(QMouseEvent *event)
{
    if (m_tracking && swipesEnabled()) {
        const qreal dx = event->position().x() - m_pressAt.x();
        // After a press at x = 200 the button shows once the pointer is left of 170. A further
        // leftward drag on a swiped card matches neither branch, so m_tracking stays set and the
        // release closes the card as a tap would.
        if (dx < -kSwipeDistance && !m_swiped) {
            setShowingDelete(true);
            m_tracking = false;
            setHighlighted(false);
        } else if (dx > kSwipeDistance && m_swiped) {
            setShowingDelete(false);
            m_tracking = false;
        }
    }
    TableViewCell::mouseMoveEvent(event);
}

void SwipeDeleteCell::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasTap = m_tracking;
    m_tracking = false;
    if (!wasTap) {
        // A swipe is no tap: the row is not opened.
        setHighlighted(false);
        event->accept();
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (m_swiped && swipesEnabled()) {
        // A tap on a swiped card closes its delete button first.
        setShowingDelete(false);
        event->accept();
        return;
    }
    TableViewCell::mouseReleaseEvent(event);
}
