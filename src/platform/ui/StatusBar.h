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

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void draw(QPainter &p, const QString &time) const;

    mutable QString m_clock;     // the clock's text, valid from m_clockFrom until m_clockUntil (ms)
    mutable qint64 m_clockFrom = 0;
    mutable qint64 m_clockUntil = 0;

    QColor m_background = Qt::white;
    QColor m_foreground = Qt::black;
};
