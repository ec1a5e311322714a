#include "StatusBar.h"

#include "foundation/Strings.h"

#include "Fonts.h"
#include "PaintCache.h"

#include <QEvent>
#include <QPainter>
#include <QDateTime>
#include <QTime>

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
}

bool StatusBar::event(QEvent *event)
{
    // Named when first polished (before it is shown or drawn), not when made: the window is made
    // before the launch pause, and the name's lookup loads the whole string table, which the
    // screens built during the pause need anyway.
    if (event->type() == QEvent::Polish && accessibleName().isEmpty())
        setAccessibleName(Strings::localized(QStringLiteral("accessibility_status_bar")));
    return QWidget::event(event);
}

QColor StatusBar::backgroundColor() const
{
    return m_background;
}

void StatusBar::setBackgroundColor(const QColor &color)
{
    if (m_background == color)
        return;
    m_background = color;
    update();
}

QColor StatusBar::foregroundColor() const
{
    return m_foreground;
}

void StatusBar::setForegroundColor(const QColor &color)
{
    if (m_foreground == color)
        return;
    m_foreground = color;
    update();
}

void StatusBar::setLightContent(const QColor &background)
{
    setBackgroundColor(background);
    setForegroundColor(Qt::white);
}

void StatusBar::setDefaultContent()
{
    setBackgroundColor(Qt::white);
    setForegroundColor(Qt::black);
}

bool StatusBar::isOverlaid() const
{
    return m_overlaid;
}

void StatusBar::setOverlaid(bool overlaid)
{
    if (m_overlaid == overlaid)
        return;
    m_overlaid = overlaid;
    update();
}

QString StatusBar::timeText() const
{
    // Worked out once a minute: the local time costs a look at the time zone, and the bar is
    // repainted whenever a page beneath it changes.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (m_clock.isEmpty() || now < m_clockFrom || now >= m_clockUntil) {
        m_clock = QTime::currentTime().toString(QStringLiteral("HH:mm"));
        m_clockFrom = now - now % 60000;
        m_clockUntil = m_clockFrom + 60000; // zones differ from UTC by whole minutes
    }
    return m_clock;
}

void StatusBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QString time = timeText();
    if (m_overlaid || m_background.alpha() < 255) {
        // What shows through changes with the page: nothing to keep.
        draw(p, time, m_overlaid ? QColor(Qt::transparent) : m_background);
        return;
    }
    // Kept while the clock, the colours and the size stay: the bar is repainted whenever a page
    // beneath it changes, and its text and battery cost more than a copy.
    const QString key = QStringLiteral("status-bar:%1:%2:%3").arg(time).arg(m_background.rgba(), 0, 16).arg(m_foreground.rgba(), 0, 16);
    PaintCache::draw(p, rect(), key, [this, &time](QPainter &onto) { draw(onto, time, m_background); }, m_background);
}

void StatusBar::draw(QPainter &p, const QString &time, const QColor &background) const
{
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), background);
    p.setPen(m_foreground);
    p.setFont(Fonts::boldSystemFont(12));
    p.drawText(rect(), Qt::AlignCenter, time);

    // Signal bars on the left.
    for (int i = 0; i < 4; ++i) {
        const int h = 3 + i * 2;
        p.fillRect(QRectF(6 + i * 4, 14 - h, 3, h), m_foreground);
    }
    // Battery on the right.
    const QRectF body(width() - 30, 6, 22, 10);
    p.setPen(QPen(m_foreground, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, 2, 2);
    p.fillRect(body.adjusted(2, 2, -6, -2), m_foreground);
    p.fillRect(QRectF(body.right() + 1, 9, 2, 4), m_foreground);
}
