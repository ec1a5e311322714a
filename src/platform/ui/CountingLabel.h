#pragma once

#include <QLabel>
#include <QPointer>

class QVariantAnimation;

// A label that shows a number and counts from one value to another over a short animation, through
// a printf-like format holding one "%d". With animations off it shows the end value at once.
class CountingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CountingLabel(QWidget *parent = nullptr);

    QString format() const;
    void setFormat(const QString &format); // "%d" unless set

    // The value shown now (during a count: the value reached so far).
    qint64 currentValue() const;
    // The value the last count ends on.
    qint64 targetValue() const;

    void countFrom(qint64 from, qint64 to, int durationMs = 1500);
    void countFromCurrentValueTo(qint64 to, int durationMs = 1500);

private:
    void show(qint64 value);

    QString m_format = QStringLiteral("%d");
    qint64 m_current = 0;
    qint64 m_target = 0;
};
