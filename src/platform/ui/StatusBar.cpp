#include "StatusBar.h"

#include "foundation/Strings.h"

#include "Fonts.h"
#include "Animations.h"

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

StatusBarStyle StatusBar::style() const
{
    return m_style;
}

QColor StatusBar::colorFor(StatusBarStyle style)
{
    return style == StatusBarStyle::LightContent ? QColor(Qt::white) : QColor(Qt::black);
}

void StatusBar::setStyle(StatusBarStyle style, bool animated)
{
    const qreal to = style == StatusBarStyle::LightContent ? 1.0 : 0.0;
    if (m_style == style && !Animations::running(this, QStringLiteral("style")))
        return;
    m_style = style;
    if (!animated) {
        // A change made at once also ends one still on its way.
        Animations::run(this, QStringLiteral("style"), 0, nullptr, nullptr);
        setLightness(to);
        return;
    }
    const qreal from = m_lightness;
    Animations::run(
        this, QStringLiteral("style"), Animations::kTransitionMs,
        [this, from, to](qreal p) { setLightness(from + (to - from) * p); }, nullptr);
}

void StatusBar::setLightness(qreal lightness)
{
    if (qFuzzyCompare(m_lightness + 1.0, lightness + 1.0))
        return;
    m_lightness = lightness;
    update();
}

QColor StatusBar::foregroundColor() const
{
    const int v = qRound(255 * m_lightness);
    return QColor(v, v, v);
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
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = foregroundColor();
    p.setPen(ink);
    p.setFont(Fonts::boldSystemFont(12));
    m_clockLine.draw(p, rect(), Qt::AlignCenter, timeText());

    // Signal bars on the left.
    for (int i = 0; i < 4; ++i) {
        const int h = 3 + i * 2;
        p.fillRect(QRectF(6 + i * 4, 14 - h, 3, h), ink);
    }
    // Battery on the right.
    const QRectF body(width() - 30, 6, 22, 10);
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, 2, 2);
    p.fillRect(body.adjusted(2, 2, -6, -2), ink);
    p.fillRect(QRectF(body.right() + 1, 9, 2, 4), ink);
}
