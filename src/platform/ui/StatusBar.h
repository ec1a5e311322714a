#pragma once

#include <QColor>
#include <QWidget>

// The phone's status bar at the top of the window: clock, network and battery, 20 points high.
class StatusBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 20;

    explicit StatusBar(QWidget *parent = nullptr);

    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    QColor foregroundColor() const;
    void setForegroundColor(const QColor &color);
    QString timeText() const;

    // White content over a screen's coloured header, or the default dark content on white.
    void setLightContent(const QColor &background);
    void setDefaultContent();

    // Over a screen that extends under the bar: its background is not painted (the screen shows
    // through), the clock and icons are. The colours set stay for when it is over no such screen.
    bool isOverlaid() const;
    void setOverlaid(bool overlaid);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void draw(QPainter &p, const QString &time, const QColor &background) const;

    mutable QString m_clock;     // the clock's text, valid from m_clockFrom until m_clockUntil (ms)
    mutable qint64 m_clockFrom = 0;
    mutable qint64 m_clockUntil = 0;

    QColor m_background = Qt::white;
    QColor m_foreground = Qt::black;
    bool m_overlaid = false;
};
