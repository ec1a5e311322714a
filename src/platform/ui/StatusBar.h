#pragma once

#include "KeptTextLine.h"
#include "StatusBarStyle.h"

#include <QColor>
#include <QWidget>

// The phone's status bar at the top of the window: clock, network and battery, 20 points high. It
// lies over the screen in front, which runs from the window's top: the bar paints no ground of its
// own, only its content, dark or light as that screen prefers.
class StatusBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 20;

    explicit StatusBar(QWidget *parent = nullptr);

    StatusBarStyle style() const;
    // Animated: the content turns from one colour to the other over a screen transition's length.
    void setStyle(StatusBarStyle style, bool animated = false);
    // The colour the content is drawn in now (between the two while a change is animated).
    QColor foregroundColor() const;
    static QColor colorFor(StatusBarStyle style);
    QString timeText() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setLightness(qreal lightness);

    mutable QString m_clock;     // the clock's text, valid from m_clockFrom until m_clockUntil (ms)
    mutable qint64 m_clockFrom = 0;
    mutable qint64 m_clockUntil = 0;
    // The clock's line, shaped once per text: the bar is repainted whenever a screen beneath it
    // changes, and a minute's text is drawn many times.
    KeptTextLine m_clockLine;

    StatusBarStyle m_style = StatusBarStyle::Default;
    qreal m_lightness = 0.0; // 0 dark content, 1 light content
};
