#pragma once

#include <QColor>
#include <QPushButton>

// A button drawn as a rounded patch of one colour, in its exact frame when placed on half points
// (ExactPlacement); its title is whatever the owner puts over it (a label of runs and images).
class FilledButton : public QPushButton
{
    Q_OBJECT

public:
    FilledButton(const QColor &colour, qreal cornerRadius, QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    qreal cornerRadius() const { return m_cornerRadius; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    qreal m_cornerRadius;
};
