/*
 * Counts by rewriting the label's text at each animation step. Steps, format changes and the final
 * value go through show(), which records what it displays, so a new count can start from the value
 * a running one has reached.
 */
#include "CountingLabel.h"

#include "Animations.h"

#include <QAccessible>

CountingLabel::CountingLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    show(0);
}

QString CountingLabel::format() const
{
    return m_format;
}

void CountingLabel::setFormat(const QString &format)
{
    m_format = format;
    show(m_current);
}

qint64 CountingLabel::currentValue() const
{
    return m_current;
}

qint64 CountingLabel::targetValue() const
{
    return m_target;
}

void CountingLabel::countFrom(qint64 from, qint64 to, int durationMs)
{
    m_target = to;
    show(from);
    // The callbacks are handed to the animation, so they check that the label still exists before
    // touching it.
    QPointer<CountingLabel> self(this);
    Animations::run(
        this, QStringLiteral("count"), durationMs,
        [self, from, to](qreal t) {
            // From 100 to 200 at t = 0.25 this shows 100 + 25 = 125.
            if (self)
                self->show(from + qint64(qRound64(double(to - from) * t)));
        },
        [self, to] {
            // Ends on the exact integer, since the steps go through double, which cannot hold
            // every qint64.
            if (self)
                self->show(to);
        },
        QEasingCurve::OutQuad);
}

void CountingLabel::countFromCurrentValueTo(qint64 to, int durationMs)
{
    countFrom(m_current, to, durationMs);
}

void CountingLabel::show(qint64 value)
{
    m_current = value;
    QString text = m_format;
    // Each "%d" in the format is replaced; a format without one is shown unchanged.
    text.replace(QStringLiteral("%d"), QString::number(value));
    setText(text);
}
