/*
 * Turns presses, drags, keys and accessibility clicks on a vertical column of titles into one
 * signal, indexSelected, sent through select(). The titles are child buttons that let the pointer
 * through, so the strip receives mouse events itself and finds the title from the same
 * titleHeight() and titlesTop() that place the buttons. Two positions are kept apart: m_current
 * follows the keyboard, m_draggingIndex the pointer. m_titles and m_buttons run in parallel and
 * are rebuilt together in setTitles().
 */
#include "SectionIndexBar.h"

#include "PointerScroller.h"
#include "foundation/Strings.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kMaxTitleHeight = 16;
constexpr int kWidth = 18;
} // namespace

namespace {
QString spokenName(const QString &title)
{
    return Strings::localizedFormat(QStringLiteral("accessibility_section_index"), {title});
}
} // namespace

SectionIndexBar::SectionIndexBar(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    // One stop for Tab; the arrows then move from title to title.
    setFocusPolicy(Qt::TabFocus);
    // A drag along the titles picks them; it does not scroll the list.
    PointerScroller::setKeepsDrags(this);
}

SectionIndexBar::~SectionIndexBar() = default;

// An equal list returns early, so the buttons and the current title survive. A different list
// replaces all the buttons and puts the keyboard back on the first title.
void SectionIndexBar::setTitles(const QStringList &titles)
{
    if (titles == m_titles)
        return;
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_titles = titles;
    m_current = m_titles.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_titles.size(); ++i) {
        auto *button = new QPushButton(m_titles.at(i), this);
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        // The strip takes presses and drags itself; the buttons are there to be read and pressed
        // through accessibility.
        button->setAttribute(Qt::WA_TransparentForMouseEvents);
        button->setAccessibleName(spokenName(m_titles.at(i)));
        // The captured index stays right because a changed list rebuilds every button.
        connect(button, &QPushButton::clicked, this, [this, i] { select(i); });
        m_buttons << button;
        // A child added to a parent that is already visible stays hidden until it is shown.
        button->show();
    }
    restyle();
    layoutTitles();
    updateSpokenName();
    updateGeometry();
}

QStringList SectionIndexBar::titles() const
{
    return m_titles;
}

void SectionIndexBar::setTextColor(const QColor &color)
{
    m_textColor = color;
    restyle();
}

QColor SectionIndexBar::textColor() const
{
    return m_textColor;
}

// Titles shrink evenly when the strip is too short: 26 titles get 16 each in a height of 500, but
// 13 each in 338. The empty check avoids a division by zero.
qreal SectionIndexBar::titleHeight() const
{
    if (m_titles.isEmpty())
        return 0;
    return std::min(kMaxTitleHeight, qreal(height()) / m_titles.size());
}

// Half of what the titles leave over: 26 titles of 16 fill 416 of 500, so the first starts at 42.
// Shrunk titles fill the height and start at 0.
qreal SectionIndexBar::titlesTop() const
{
    return (height() - titleHeight() * m_titles.size()) / 2;
}

QRect SectionIndexBar::rectForIndex(int index) const
{
    if (index < 0 || index >= m_titles.size())
        return {};
    const qreal top = titlesTop() + index * titleHeight();
    // Both edges are rounded down from exact positions, so neighbours meet without gap or overlap.
    // Ten titles in a height of 155 are 15.5 each: the first covers 0 to 15, the second 15 to 31.
    const int y = int(std::floor(top));
    return QRect(0, y, width(), int(std::floor(top + titleHeight())) - y);
}

// The x coordinate is not looked at, so a drag that strays sideways still picks by height.
int SectionIndexBar::indexAt(const QPoint &pos) const
{
    if (m_titles.isEmpty() || titleHeight() <= 0)
        return -1;
    const qreal offset = pos.y() - titlesTop();
    if (offset < 0 || offset >= titleHeight() * m_titles.size())
        return -1;
    // The offset is already in range; the clamp keeps rounding in the division from giving one
    // past the last title.
    return std::clamp(int(offset / titleHeight()), 0, int(m_titles.size()) - 1);
}

QAbstractButton *SectionIndexBar::buttonForIndex(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

QSize SectionIndexBar::sizeHint() const
{
    return QSize(kWidth, int(std::ceil(kMaxTitleHeight * m_titles.size())));
}

void SectionIndexBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutTitles();
}

void SectionIndexBar::layoutTitles()
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setGeometry(rectForIndex(i));
}

// The result depends on the colour, the focus and m_current, so a change to any of them must be
// followed by a call here.
void SectionIndexBar::restyle()
{
    const QString sheet = QStringLiteral("QPushButton { border: none; padding: 0; margin: 0; background: transparent;"
                                         " font-size: 11px; font-weight: 600; color: %1; }")
                              .arg(m_textColor.name());
    // While the keyboard is on the strip, the title the arrows reached is drawn inverted.
    const QString current = QStringLiteral("QPushButton { border: none; padding: 0; margin: 0; border-radius: 3px;"
                                           " background: %1; font-size: 11px; font-weight: 600; color: white; }")
                                .arg(m_textColor.name());
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setStyleSheet(hasFocus() && i == m_current ? current : sheet);
}

int SectionIndexBar::currentIndex() const
{
    return m_current;
}

void SectionIndexBar::updateSpokenName()
{
    setAccessibleName(m_current >= 0 ? spokenName(m_titles.at(m_current)) : QString());
}

void SectionIndexBar::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    restyle();
}

void SectionIndexBar::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    restyle();
}

void SectionIndexBar::keyPressEvent(QKeyEvent *event)
{
    if (m_titles.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int last = int(m_titles.size()) - 1;
    int next = m_current;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        next = std::max(0, m_current - 1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        next = std::min(last, m_current + 1);
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = last;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        select(m_current);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // An arrow at either end is consumed too, though nothing moves and nothing is emitted.
    event->accept();
    // Moving is selecting, as a finger sliding over the strip: the list follows at once.
    if (next != m_current) {
        // Set before select(), so a slot that reads currentIndex() sees the new title.
        m_current = next;
        restyle();
        updateSpokenName();
        select(m_current);
    }
}

// Drops -1, so callers can pass on the result of indexAt() unchecked.
void SectionIndexBar::select(int index)
{
    if (index >= 0 && index < m_titles.size())
        emit indexSelected(index, m_titles.at(index));
}

void SectionIndexBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // A press above or below the titles stores -1 and selects nothing, but a following drag still
    // clamps to an end title.
    m_draggingIndex = indexAt(event->position().toPoint());
    select(m_draggingIndex);
}

void SectionIndexBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    // Dragging clamps to the first and last title, as a finger sliding off the strip's ends does.
    const QPoint pos = event->position().toPoint();
    // With 26 titles in a height of 500, the titles span 42 to 458: y 20 ends up at title 0 and y
    // 470 at title 25.
    int index = indexAt(pos);
    if (index < 0 && !m_titles.isEmpty())
        index = pos.y() < titlesTop() ? 0 : int(m_titles.size()) - 1;
    // Emits when the drag enters another title, not on each move event.
    if (index != m_draggingIndex) {
        m_draggingIndex = index;
        select(index);
    }
}

void SectionIndexBar::mouseReleaseEvent(QMouseEvent *event)
{
    m_draggingIndex = -1;
    event->accept();
}
