#pragma once

#include "ui/KeptTextLine.h"

#include <QColor>
#include <QFont>
#include <QWidget>

// A small pie: a thin circle and, from 12 o'clock clockwise, a filled wedge of `percentage` of the
// circle (0 to 1; nothing below 0, the whole circle above 1), with its figure centred inside, painted
// as a label of that font and colour would draw it. Screen readers see static text named by the figure.
class CommonPieView : public QWidget
{
    Q_OBJECT

public:
    explicit CommonPieView(QWidget *parent = nullptr);

    double percentage() const { return m_percentage; }
    void setPercentage(double percentage);

    // The wedge's sweep in degrees, clockwise from 12 o'clock.
    double sweepDegrees() const;

    QString text() const { return m_text; }
    void setText(const QString &text, const QFont &font, const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_percentage = 0;
    QString m_text;
    QFont m_font;
    QColor m_textColor;
    KeptTextLine m_textLine; // the figure, shaped once for the program rather than at every paint
};
